// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "windows/tallylistwindow.h"

#include "tally/tallytable.h"
#include "widgets/tiledbackground.h"
#include "windows/plaintext.h"
#include "windows/windowfont.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Questions name players, and names come from peers and from the tally file.
bool askYesNo(QWidget* parent, const QString& question) {
    // exec waits for an answer in a nested event loop; only Yes counts as agreement, and any other
    // result counts as no.
    QMessageBox* box = plainMessageBox(QMessageBox::Question, QStringLiteral("Zorbles"), question,
                                       parent, QMessageBox::Yes | QMessageBox::No);
    return box->exec() == QMessageBox::Yes;
}

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel* value(const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The minimum width keeps numbers of different lengths lined up in their column.
    label->setMinimumWidth(44);
    return label;
}

QWidget* panel(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

QListWidget* checkList(const QString& objectName, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(objectName);
    return list;
}

// The new item is placed in the list before its check state is set, so setting the state already
// emits itemChanged; the callers raise m_updating around this.
QListWidgetItem* checkItem(const QString& name, bool checked, QListWidget* list) {
    auto* item = new QListWidgetItem(name, list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

} // namespace

// Every question goes through m_confirm, which starts out as askYesNo.
TallyListWindow::TallyListWindow(TallyTable& table, QWidget* parent)
    : QDialog(parent), m_table(table), m_confirm(askYesNo) {
    setObjectName(QStringLiteral("Ttallylist"));
    setWindowTitle(QStringLiteral("Zorbles - Tally List"));
    setFixedSize(475, 347);
    tileBackground(this);
    setFont(windowFont());

    m_current = checkList(QStringLiteral("checklist_current"), this);
    m_tallied = checkList(QStringLiteral("checklist_tallied"), this);
    // itemChanged also fires for check states set by code, so both handlers return at once while
    // m_updating is set.
    connect(m_current, &QListWidget::itemChanged, this, &TallyListWindow::currentItemChanged);
    connect(m_tallied, &QListWidget::itemChanged, this, &TallyListWindow::talliedItemChanged);
    // Clearing the list reports a null current item, which is ignored, so the player panel keeps
    // the last player it showed.
    connect(m_tallied, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item) {
            showPlayer(item->text());
        }
    });

    auto* reset = new QPushButton(QStringLiteral("Reset Tally"), this);
    reset->setObjectName(QStringLiteral("button_reset"));
    connect(reset, &QPushButton::clicked, this, &TallyListWindow::resetTally);
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setObjectName(QStringLiteral("button_done"));
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &QDialog::close);
    m_current->setAccessibleName(QStringLiteral("Players In Current Game"));
    m_tallied->setAccessibleName(QStringLiteral("Players Being Tallied"));

    auto* left = new QVBoxLayout;
    left->addWidget(makeTotalsPanel());
    left->addWidget(makePlayerPanel());
    left->addWidget(heading(QStringLiteral("Players In Current Game"), this));
    left->addWidget(m_current, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(reset);
    buttons->addStretch();
    buttons->addWidget(done);
    auto* right = new QVBoxLayout;
    right->addWidget(heading(QStringLiteral("Players Being Tallied"), this));
    right->addWidget(m_tallied, 1);
    right->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
    // Names and counts come from peers and from the tally file.
    showLabelsAsPlainText(this);

    // The order matters: fillTallied has to run before pickFirstFollowed so that row 0 exists;
    // selecting it emits currentItemChanged, which fills the player panel.
    showTotals();
    fillTallied();
    pickFirstFollowed();
}

QWidget* TallyListWindow::makeTotalsPanel() {
    QWidget* frame = panel(this);
    m_totalGames = value(QStringLiteral("label_totalgames"), frame);
    m_yourWins = value(QStringLiteral("label_totalwins"), frame);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(1);
    grid->addWidget(heading(QStringLiteral("Your Total Tally"), frame), 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Total Games:"), frame), 1, 0);
    grid->addWidget(m_totalGames, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Your Wins"), frame), 2, 0);
    grid->addWidget(m_yourWins, 2, 1);
    return frame;
}

QWidget* TallyListWindow::makePlayerPanel() {
    QWidget* frame = panel(this);
    m_playerHeading = heading(QString(), frame);
    m_playerHeading->setObjectName(QStringLiteral("label_playertally"));
    m_playerWinsCaption = new QLabel(frame);
    m_playerWinsCaption->setObjectName(QStringLiteral("label_playerwins"));
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(1);
    grid->addWidget(m_playerHeading, 0, 0);
    grid->addWidget(heading(QStringLiteral("Total"), frame), 0, 1, Qt::AlignRight);
    grid->addWidget(heading(QStringLiteral("Session"), frame), 0, 2, Qt::AlignRight);
    // The captions are in row order, and the wins caption is renamed for each player in
    // showPlayer.
    const std::array<QLabel*, 4> captions = {new QLabel(QStringLiteral("Number of Games"), frame),
                                             m_playerWinsCaption,
                                             new QLabel(QStringLiteral("Your Wins:"), frame),
                                             new QLabel(QStringLiteral("Neither Won:"), frame)};
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(captions[row], row + 1, 0);
        for (int column = 0; column < 2; ++column) {
            // Totals take indexes 0 to 3 and session values 4 to 7; for example, session Neither
            // Won (row 3, column 1) is index 7, with the object name label_value8.
            QLabel*& field = m_playerValues[size_t(column * 4 + row)];
            field = value(QStringLiteral("label_value%1").arg(column * 4 + row + 1), frame);
            grid->addWidget(field, row + 1, column + 1);
        }
    }
    return frame;
}

void TallyListWindow::showTotals() {
    m_totalGames->setText(QString::number(m_table.gamesPlayed()));
    m_yourWins->setText(QString::number(m_table.gamesWon()));
}

void TallyListWindow::showPlayer(const QString& name) {
    const std::optional<TallyTable::Row> row = m_table.row(name);
    // A name with no row in the table leaves the panel as it was.
    if (!row) {
        return;
    }
    m_playerHeading->setText(name + QStringLiteral("'s Tally"));
    m_playerWinsCaption->setText(name + QStringLiteral(" Wins:"));
    for (size_t i = 0; i < m_playerValues.size(); ++i) {
        // Cells 1 to 8 of the row fill the eight fields in index order, so the row's column order
        // must match how the fields are laid out.
        m_playerValues[i]->setText((*row)[i + 1]);
    }
}

// Until the user picks a followed player, the panel shows the first one; with nobody followed it
// stays blank.
void TallyListWindow::pickFirstFollowed() {
    if (!m_tallied->currentItem() && m_tallied->count() > 0) {
        m_tallied->setCurrentRow(0);
    }
}

void TallyListWindow::fillTallied() {
    // The guard stops talliedItemChanged from reacting to items added already ticked.
    m_updating = true;
    m_tallied->clear();
    for (const QString& name : m_table.followed()) {
        checkItem(name, true, m_tallied);
    }
    m_updating = false;
}

void TallyListWindow::loadCheckList(const QStringList& opponents) {
    const QStringList followed = m_table.followed();
    m_updating = true;
    m_current->clear();
    for (const QString& name : opponents) {
        // An opponent who is already followed is ticked when the list is loaded.
        checkItem(name, followed.contains(name), m_current);
    }
    m_updating = false;
}

void TallyListWindow::addGame(bool userWon, const QString& winner, const QStringList& opponents) {
    // The current-game list is reloaded before the game is counted, so it shows this game's
    // opponents.
    loadCheckList(opponents);
    const std::optional<QString> badCell =
        m_table.addGame(userWon ? std::nullopt : std::optional<QString>(winner), opponents);
    showTotals();
    // The player panel is refreshed because the game just added may have changed that player's
    // counts.
    if (const QListWidgetItem* item = m_tallied->currentItem()) {
        showPlayer(item->text());
    }
    if (badCell) {
        emit countFailed(*badCell);
    }
}

void TallyListWindow::setChecked(QListWidgetItem* item, bool checked) {
    m_updating = true;
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    m_updating = false;
}

// Ticking a player of the game follows him; a player already followed stays as he is.
void TallyListWindow::currentItemChanged(QListWidgetItem* item) {
    if (m_updating || item->checkState() != Qt::Checked) {
        return;
    }
    const QString name = item->text();
    // The table having a row for the name is the test for "already followed".
    if (m_table.row(name)) {
        return;
    }
    m_table.follow(name);
    // He is listed only if follow actually gave him a row, and he is taken to be the last name in
    // followed().
    if (m_table.row(name)) {
        m_updating = true;
        checkItem(m_table.followed().last(), true, m_tallied);
        m_updating = false;
        // When he is the first player followed, the panel now shows him.
        pickFirstFollowed();
    }
}

// Unticking a followed player drops him and his counts once the user agrees. The question waits
// until the click that unticked him is over, so the entry is not removed while the list still
// handles it.
void TallyListWindow::talliedItemChanged(QListWidgetItem* item) {
    if (m_updating || item->checkState() == Qt::Checked) {
        return;
    }
    // Only the name is captured, because the item may have been deleted before the queued call
    // runs.
    QMetaObject::invokeMethod(
        this, [this, name = item->text()] { confirmDrop(name); }, Qt::QueuedConnection);
}

void TallyListWindow::confirmDrop(const QString& name) {
    const QList<QListWidgetItem*> entries = m_tallied->findItems(name, Qt::MatchExactly);
    // By the time the queued call runs, the entry may be gone or ticked again; in either case
    // nothing is asked.
    if (entries.isEmpty() || entries.first()->checkState() == Qt::Checked) {
        return;
    }
    if (!m_confirm(this, QStringLiteral("This will delete ") + name +
                             QStringLiteral("'s Tally, Are you want to delete it?"))) {
        // Saying no restores the tick; the guard in setChecked keeps that from starting another
        // drop.
        setChecked(entries.first(), true);
        return;
    }
    m_table.drop(name);
    m_updating = true;
    // Deleting the entry removes it from the list, and the guard covers the unticks that follow in
    // the current-game list.
    delete entries.first();
    for (QListWidgetItem* entry : m_current->findItems(name, Qt::MatchExactly)) {
        entry->setCheckState(Qt::Unchecked);
    }
    m_updating = false;
}

void TallyListWindow::resetTally() {
    if (!m_confirm(this, QStringLiteral("Are you sure you want to reset the Tally?"))) {
        return;
    }
    m_table.reset();
    showTotals();
    fillTallied();
    // The fields are zeroed directly instead of being read back, and the heading keeps the last
    // player's name.
    for (QLabel* field : m_playerValues) {
        field->setText(QStringLiteral("0"));
    }
    m_updating = true;
    // After a reset nobody is followed, so every player of the current game is unticked, under the
    // guard.
    for (int row = 0; row < m_current->count(); ++row) {
        m_current->item(row)->setCheckState(Qt::Unchecked);
    }
    m_updating = false;
}
