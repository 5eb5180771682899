// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "client/ui/companionwindows.h"

#include <QObject>

class ChatPane;
class ClientState;
class GameModel;
class OptionsController;
class QAction;
class QMenuBar;

// The main window's menu bar: File, Options, View and Help with their actions. The actions send
// the player's intents to the client state and the game model, change the chat pane's settings, or
// open the companion windows; "Just Watch" shows the host's answer, not the click.
class MainMenus : public QObject {
    Q_OBJECT
public:
    struct Parts {
        ClientState& state;
        GameModel& game;
        ChatPane& chat;
        OptionsController& options;
    };

    MainMenus(QMenuBar& bar, const Parts& parts, QObject* parent = nullptr);

    void setCompanions(const CompanionWindows& companions) { m_companions = companions; }
    // "Start Game" goes with host rights.
    void enableStartGame();

signals:
    // "Host or Join a Game...": the window decides whether to ask first.
    void hostOrJoinRequested();

private:
    void addFileMenu(QMenuBar& bar);
    void addOptionsMenu(QMenuBar& bar);
    void addViewMenu(QMenuBar& bar);
    void addHelpMenu(QMenuBar& bar);
    void openPhraseEditor();
    void openTally();

    Parts m_parts;
    CompanionWindows m_companions;
    QAction* m_startGame = nullptr;
    QAction* m_justWatch = nullptr;
};
