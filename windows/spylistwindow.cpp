// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "windows/spylistwindow.h"

#include "widgets/tiledbackground.h"
#include "windows/windowfont.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

SpyListWindow::SpyListWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Tspylist"));
    setWindowTitle(QStringLiteral("Zorbles - Spys"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(162, 168);
    tileBackground(this);
    setFont(windowFont());

    auto* caption = new QLabel(QStringLiteral("Spy List"), this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("listbox_spys"));
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("popup_kickhim"));
    m_remove = menu->addAction(QStringLiteral("Remove From Game"));
    m_remove->setEnabled(false);
    // The entry is taken where the menu was asked for, not where the pointer last moved: while
    // the menu is open the pointer moves over the menu, and the choice must act on the entry
    // that was right-clicked. Over empty space there is none, and the choice does nothing.
    connect(m_list, &QListWidget::customContextMenuRequested, this, [this, menu](const QPoint& at) {
        const QListWidgetItem* item = m_list->itemAt(at);
        m_menuRow = item ? m_list->row(item) : -1;
        menu->popup(m_list->viewport()->mapToGlobal(at));
    });
    connect(m_remove, &QAction::triggered, this, [this] {
        if (const int number = playerNumberAt(m_menuRow); number != 0) {
            emit removeRequested(number);
        }
    });
    // From the keyboard, Delete on the selected entry does what the menu's item does.
    m_remove->setShortcut(QKeySequence::Delete);
    auto* removeKey = new QShortcut(QKeySequence::Delete, m_list);
    removeKey->setContext(Qt::WidgetShortcut);
    connect(removeKey, &QShortcut::activated, this, [this] {
        if (const int number = playerNumberAt(m_list->currentRow());
            number != 0 && m_remove->isEnabled()) {
            emit removeRequested(number);
        }
    });
    caption->setBuddy(m_list);
    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(caption);
    layout->addWidget(m_list);
    layout->addWidget(done, 0, Qt::AlignHCenter);
}

void SpyListWindow::setEntries(const QStringList& entries) {
    m_list->clear();
    m_list->addItems(entries);
    m_menuRow = -1;
}

QStringList SpyListWindow::entries() const {
    QStringList texts;
    for (int row = 0; row < m_list->count(); ++row) {
        texts << m_list->item(row)->text();
    }
    return texts;
}

void SpyListWindow::setRemoveEnabled(bool enabled) {
    m_remove->setEnabled(enabled);
}

int SpyListWindow::playerNumberAt(int row) const {
    if (row < 0 || row >= m_list->count()) {
        return 0;
    }
    const QString text = m_list->item(row)->text();
    bool ok = false;
    const int number = text.left(text.indexOf(QLatin1Char(':'))).toInt(&ok);
    return ok ? number : 0;
}
