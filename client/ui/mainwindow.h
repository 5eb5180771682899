// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "client/clientmodels.h"
#include "client/clientsession.h"
#include "client/startplan.h"
#include "client/ui/companionwindows.h"
#include "client/ui/connectioncontroller.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>

class BoardView;
struct GameSettings;
class ChatPane;
class MainMenus;
class OptionsController;
class SoundBoard;
class SoundPlayer;
class QMessageBox;

// The game's main window: the board above, the chat below, the menus, and the client behind
// them. It wires its views to the client's models and the models to the connection; it holds no
// game state of its own. When it first shows it starts what the command line asked for: a solo
// game, hosting or joining. It closes, ending the program, when its connection to the host ends.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `settingsPath` is the settings file the player's options are kept in.
    MainWindow(StartPlan plan, QString port, QString settingsPath, QWidget* parent = nullptr);

    using HostStarter = ConnectionController::HostStarter;

    // The windows beside this one, and how to start the host when this instance hosts (none: it
    // cannot host).
    void setCompanions(const CompanionWindows& companions, HostStarter startHost);

    ClientState& state() { return m_state; }
    GameModel& game() { return m_game; }
    NoticeDispatcher& dispatcher() { return m_models.dispatcher(); }
    BoardView* board() const { return m_board; }
    // The player's options as the window holds them.
    const GameSettings& settings() const;
    ChatPane* chat() const { return m_chat; }

    // The program's error box, not blocking the game: a file that could not be read or written.
    void showError(const QString& text);
    // Closes the window, ending the program, without asking the player: a stop signal came,
    // another instance takes over, or the player answered the box about the game's end.
    void endWithoutAsking();

signals:
    // The player chose to go on with a solo game: this instance ends, and a new one starts.
    void playSoloRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void connectCompanions();
    void connectClient();
    void connectGame();
    void connectSounds();
    void applyChatSettings();
    void askBeforeLeaving(std::function<void()> leave);
    void offerHostOrJoin();
    void offerHostRights();
    // A field of a notice, or a cell of the tally file, that is not a number.
    void showConversionError(const QString& field);
    void showGameFull();
    // Removes a player, asking first while a game runs.
    void removePlayer(int playerNumber);

    StartPlan m_plan;
    ClientModels m_models;
    ClientState& m_state{m_models.state()};
    GameModel& m_game{m_models.game()};
    ClientSession m_session{this};
    BoardView* m_board = nullptr;
    ChatPane* m_chat = nullptr;
    OptionsController* m_options = nullptr;
    SoundPlayer* m_soundPlayer = nullptr;
    SoundBoard* m_sounds = nullptr;
    MainMenus* m_menus = nullptr;
    CompanionWindows m_companions;
    ConnectionController* m_connection = nullptr;
    QPointer<QMessageBox> m_errorBox;
    QPointer<QMessageBox> m_gameFullBox;
    // The open questions before leaving the game and before removing a player.
    QPointer<QMessageBox> m_leaveBox;
    QPointer<QMessageBox> m_removeBox;
    bool m_started = false;
    // File, Exit and the close box ask before leaving a running game; other endings do not.
    bool m_askBeforeLeaving = true;
};
