// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/ui/eventlog.h"

#include "chat/chatlog.h"
#include "client/clientstate.h"
#include "client/gamemodel.h"

#include <QLoggingCategory>

// The QtWarningMsg threshold keeps this category's info lines off unless logging rules turn them
// on.
Q_LOGGING_CATEGORY(lcEvents, "zorbles.client.events", QtWarningMsg)

EventLog::EventLog(const ClientState& state, const GameModel& game, const ChatLog& chat,
                   QObject* parent)
    : QObject(parent), m_state(state), m_game(game), m_chat(chat), m_status(game.board().status) {
    // m_status starts as the board's current status, so the first boardChanged logs only a status
    // that really changed.
    connect(&chat, &ChatLog::paragraphAdded, this, &EventLog::chatLineAdded);
    connect(&state, &ClientState::loggedInAs, this,
            [](int number) { qCInfo(lcEvents) << "logged in as player" << number; });
    connect(&state, &ClientState::seatChanged, this, [this](int seat) {
        // The seat's caption is read from the state when the signal arrives, so the line shows
        // what that seat displays now.
        qCInfo(lcEvents).noquote() << "seat" << seat << "shows" << m_state.seatCaption(seat);
    });
    connect(&state, &ClientState::boardFlipped, this,
            [] { qCInfo(lcEvents) << "board turned for seat 2"; });
    connect(&game, &GameModel::boardChanged, this, &EventLog::boardChanged);
    connect(&game, &GameModel::gameOver, this, [this](const QString& winnerText) {
        const BoardPicture& board = m_game.board();
        // The game-over line records the winner text, every zorble's code and both seats' scores
        // as they stand when the game ends.
        qCInfo(lcEvents).noquote() << "game over:" << winnerText << "board" << board.zorbleCodes()
                                   << "points" << board.scores[0] << board.scores[1];
    });
}

void EventLog::chatLineAdded() {
    // When info is off, returning early avoids building the text at all.
    if (!lcEvents().isInfoEnabled()) {
        return;
    }
    QString text;
    // Only the last paragraph, the one just added, is logged, with its pieces joined in order.
    for (const ChatItem& item : m_chat.paragraphs().constLast()) {
        // A smiley logs as ":)#" followed by its index plus firstSmileyCode, so index 0 logs as
        // firstSmileyCode itself; plain text is logged as it is.
        text += item.kind == ChatItem::Kind::Smiley
                    ? QStringLiteral(":)#%1").arg(item.smiley + ChatLog::firstSmileyCode)
                    : item.text;
    }
    qCInfo(lcEvents).noquote() << "chat:" << text.trimmed();
}

void EventLog::boardChanged() {
    const QString& status = m_game.board().status;
    // Board changes that keep the same status log nothing.
    if (status != m_status) {
        m_status = status;
        qCInfo(lcEvents).noquote() << "status:" << status;
    }
}
