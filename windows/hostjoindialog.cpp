// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "windows/hostjoindialog.h"

#include "lobby/joincommand.h"
#include "lobby/lobbysettings.h"
#include "protocol/playername.h"
#include "settings/profilefile.h"
#include "widgets/tiledbackground.h"
#include "windows/windowfont.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

// The settings are read only here, to prefill the name and the list of recent addresses; they are
// written back only in accept.
HostJoinDialog::HostJoinDialog(QString settingsPath, std::optional<quint16> port,
                               std::optional<QString> dataFolder, QWidget* parent)
    : QDialog(parent), m_settingsPath(std::move(settingsPath)), m_port(port),
      m_dataFolder(std::move(dataFolder)) {
    setObjectName(QStringLiteral("HostJoinDialog"));
    setWindowTitle(QStringLiteral("Host or Join a Game"));
    tileBackground(this);
    setFont(windowFont());
    const LobbySettings settings = LobbySettings::read(ProfileFile(m_settingsPath));

    m_name = new QLineEdit(settings.playerName, this);
    m_name->setObjectName(QStringLiteral("edit_name"));
    // The cast is needed because setMaxLength takes an int.
    m_name->setMaxLength(int(maxPlayerNameLength));

    m_host = new QRadioButton(QStringLiteral("Host a game"), this);
    m_host->setObjectName(QStringLiteral("radio_host"));
    m_join = new QRadioButton(QStringLiteral("Join a game"), this);
    m_join->setObjectName(QStringLiteral("radio_join"));
    // A player who has joined before most likely joins again.
    (settings.recentHosts.isEmpty() ? m_host : m_join)->setChecked(true);

    m_address = new QComboBox(this);
    m_address->setObjectName(QStringLiteral("combo_address"));
    // The address box is editable so a new host can be typed; NoInsert keeps a typed address out
    // of the drop-down list, which only ever shows what the settings file held.
    m_address->setEditable(true);
    m_address->setInsertPolicy(QComboBox::NoInsert);
    // Recent hosts keep their stored order; when there are any, the first one becomes the box's
    // current text.
    m_address->addItems(settings.recentHosts);
    m_address->setMinimumWidth(220);

    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("label_problem"));
    // It quotes the address as typed or as kept in the settings file.
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->setWordWrap(true);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Accepting goes through this class's accept override, so OK cannot close the dialog with an
    // invalid choice; Cancel uses the plain reject.
    connect(m_buttons, &QDialogButtonBox::accepted, this, &HostJoinDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* choice = new QHBoxLayout;
    choice->addWidget(m_host);
    choice->addWidget(m_join);
    choice->addStretch();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Your name:"), m_name);
    form->addRow(QString(), choice);
    form->addRow(QStringLiteral("Host address:"), m_address);

    auto* layout = new QVBoxLayout(this);
    // The fixed size constraint makes the dialog fit its contents and grow when the problem line
    // wraps, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(form);
    layout->addWidget(m_problem);
    layout->addWidget(m_buttons);

    // Radio buttons that share a parent are exclusive, so watching the Join button alone also
    // catches a switch to Host.
    connect(m_name, &QLineEdit::textChanged, this, &HostJoinDialog::updateState);
    connect(m_join, &QRadioButton::toggled, this, &HostJoinDialog::updateState);
    connect(m_address, &QComboBox::editTextChanged, this, &HostJoinDialog::updateState);
    // The first call sets the address box, the problem line and OK before the dialog is shown.
    updateState();
}

JoinCommand HostJoinDialog::command() const {
    // The typed address text is passed for both choices; the choice tells joinCommand whether to
    // use it.
    return joinCommand(m_join->isChecked() ? JoinChoice::Join : JoinChoice::Host, m_name->text(),
                       m_address->currentText(), m_port, m_dataFolder);
}

// OK is offered only for a choice that gives a command line; otherwise the line under the fields
// says what is missing.
void HostJoinDialog::updateState() {
    // The address box is active only when Join is chosen.
    m_address->setEnabled(m_join->isChecked());
    const JoinCommand current = command();
    m_problem->setText(current.error);
    // An empty error both clears the problem line and enables OK.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(current.error.isEmpty());
}

void HostJoinDialog::accept() {
    const JoinCommand chosen = command();
    // The choice is checked again here instead of relying on the OK button's state.
    if (!chosen.error.isEmpty()) {
        return;
    }
    // A settings file that cannot be written costs only the prefill next time; the game still
    // starts.
    LobbySettings::storeChoice(ProfileFile(m_settingsPath), m_name->text(),
                               m_join->isChecked() ? m_address->currentText() : QString());
    // The arguments are stored before QDialog::accept, so code reacting to the dialog being
    // accepted can already read arguments().
    m_arguments = chosen.arguments;
    QDialog::accept();
    emit launchRequested(m_arguments);
}
