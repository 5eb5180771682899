// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/ui/mainmenus.h"

#include "chat/ui/chatpane.h"
#include "client/clientstate.h"
#include "client/gamemodel.h"
#include "client/ui/optionscontroller.h"
#include "windows/aboutwindow.h"
#include "windows/helpwindow.h"
#include "windows/hostjoindialog.h"
#include "windows/phraseeditor.h"
#include "windows/spylistwindow.h"
#include "windows/tallylistwindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

MainMenus::MainMenus(QMenuBar& bar, const Parts& parts, QObject* parent)
    : QObject(parent), m_parts(parts) {
    // The calls set the menu order File, Options, View, Help. addOptionsMenu must run before the
    // connect below, because it creates m_justWatch.
    addFileMenu(bar);
    addOptionsMenu(bar);
    addViewMenu(bar);
    addHelpMenu(bar);
    // The Just Watch check mark follows the state's signal, not the user's click.
    connect(&m_parts.state, &ClientState::justWatchCheckedChanged, m_justWatch,
            &QAction::setChecked);
}

void MainMenus::enableStartGame() {
    // Start Game is created disabled, and this is the only code shown that enables it.
    m_startGame->setEnabled(true);
}

void MainMenus::addFileMenu(QMenuBar& bar) {
    QMenu* file = bar.addMenu(QStringLiteral("&File"));
    m_startGame = file->addAction(QStringLiteral("Start Game"));
    m_startGame->setObjectName(QStringLiteral("StartGame1"));
    m_startGame->setEnabled(false);
    // The action calls GameModel::startClick directly, with no check here.
    connect(m_startGame, &QAction::triggered, &m_parts.game, &GameModel::startClick);
    // Any player can go on to another game without the lobby.
    QAction* hostOrJoin = file->addAction(QStringLiteral("Host or Join a Game..."), this,
                                          &MainMenus::hostOrJoinRequested);
    hostOrJoin->setObjectName(QStringLiteral("HostOrJoin1"));
    file->addSeparator();
    // Exit closes the menu bar's top-level window, just as its close button would.
    file->addAction(QStringLiteral("Exit"), bar.window(), &QWidget::close);
}

void MainMenus::addOptionsMenu(QMenuBar& bar) {
    QMenu* options = bar.addMenu(QStringLiteral("&Options"));
    ChatPane& chat = m_parts.chat;
    // OptionsController adds its settings items first, then the chat items follow, then its
    // placement item.
    m_parts.options.addSettingsItems(*options);
    QAction* scrollOff = options->addAction(QStringLiteral("Scroll Chat Off"));
    scrollOff->setCheckable(true);
    scrollOff->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // These two connections keep the action and the pane in step both ways. QAction emits toggled
    // only on a real change, so they do not loop.
    connect(scrollOff, &QAction::toggled, &chat, &ChatPane::setScrollChatOff);
    connect(&chat, &ChatPane::scrollChatOffChanged, scrollOff, &QAction::setChecked);
    options->addAction(QStringLiteral("Clear Main Chat"), &chat, &ChatPane::clearMainChat);
    m_parts.options.addPlacementItem(*options);
    options->addSeparator();
    m_justWatch = options->addAction(QStringLiteral("Just Watch"));
    m_justWatch->setObjectName(QStringLiteral("JustWatch1"));
    m_justWatch->setCheckable(true);
    // The check mark follows the host's answer, not the click.
    connect(m_justWatch, &QAction::triggered, this, [this] {
        m_justWatch->setChecked(m_parts.state.justWatchChecked());
        m_parts.state.toggleJustWatch();
    });
}

void MainMenus::addViewMenu(QMenuBar& bar) {
    QMenu* view = bar.addMenu(QStringLiteral("&View"));
    view->addAction(QStringLiteral("Spy List"), this,
                    [this] { showCompanion(m_companions.spyList); });
    view->addAction(QStringLiteral("Phrase List"), this, &MainMenus::openPhraseEditor);
    view->addAction(QStringLiteral("View Tally"), this, &MainMenus::openTally);
}

void MainMenus::addHelpMenu(QMenuBar& bar) {
    QMenu* help = bar.addMenu(QStringLiteral("&Help"));
    QAction* content = help->addAction(QStringLiteral("Content"), this,
                                       [this] { showCompanion(m_companions.help); });
    // F1 opens the help window from anywhere the menu bar's shortcuts reach.
    content->setShortcut(QKeySequence(Qt::Key_F1));
    help->addAction(QStringLiteral("About"), this, [this] { showCompanion(m_companions.about); });
}

// The editor opens with the phrases the buttons carry now.
void MainMenus::openPhraseEditor() {
    // With no phrase editor, nothing happens.
    if (!m_companions.phrases) {
        return;
    }
    QStringList phrases;
    // Phrases 1 to phraseCount are gathered in order, so list index i holds phrase i+1.
    for (int n = 1; n <= phraseCount; ++n) {
        phrases << m_parts.chat.phrase(n);
    }
    m_companions.phrases->openWith(phrases);
}

// The tally's check marks follow the opponents seated now.
void MainMenus::openTally() {
    if (!m_companions.tally) {
        return;
    }
    // The check list is loaded before the window is shown, so it opens with the opponents seated
    // at that moment.
    m_companions.tally->loadCheckList(m_parts.state.seatedOpponents());
    showCompanion(m_companions.tally);
}
