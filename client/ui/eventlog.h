// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QLoggingCategory>
#include <QObject>
#include <QString>

// The category of what the player sees happen; the boxes the window shows log there too.
Q_DECLARE_LOGGING_CATEGORY(lcEvents)

class ChatLog;
class ClientState;
class GameModel;

// What the player sees happen, one line each on the logging category "zorbles.client.events":
// chat lines, the login, seat captions, the board turning, status changes and the game's end.
// Off unless asked for (QT_LOGGING_RULES); for tests and for looking into a game from outside. It
// follows the client's model, never its widgets.
class EventLog : public QObject {
    Q_OBJECT
public:
    EventLog(const ClientState& state, const GameModel& game, const ChatLog& chat,
             QObject* parent = nullptr);

private:
    void chatLineAdded();
    void boardChanged();

    const ClientState& m_state;
    const GameModel& m_game;
    const ChatLog& m_chat;
    // The status last logged, so that only a change is logged.
    QString m_status;
};
