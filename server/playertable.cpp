// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "server/playertable.h"

#include "protocol/connection.h"
#include "protocol/framer.h"

PlayerTable::PlayerTable() {
    // Seat 2's fallback name is set to the bot's name once, at construction; release leaves it as
    // it is.
    player(2).fallbackName = QLatin1String(botName);
}

int PlayerTable::takeFreeNumber() {
    // Reuses the lowest counted number whose record is not connected: with 3 handed out and 2
    // free, the next connection gets 2.
    for (int number = 1; number <= m_playerCount; ++number) {
        if (!player(number).connected) {
            return number;
        }
    }
    if (m_playerCount < maxPlayers) {
        // The count grows only when every counted number is busy, and nothing here lowers it.
        return ++m_playerCount;
    }
    return 0;
}

void PlayerTable::disconnectSock(int number) {
    if (validPlayer(number) && player(number).connected && player(number).connection) {
        // Only the connection is closed; the record stays as it is until release clears it.
        player(number).connection->Close();
    }
}

void PlayerTable::release(int number) {
    Player& record = player(number);
    // Of the seat data only justWatching is cleared; everything else is kept for the next holder
    // of the number.
    record.connected = false;
    record.loggedIn = false;
    record.connection = nullptr;
    record.name.clear();
    record.justWatching = false;
}

void PlayerTable::broadcast(const QString& message) {
    broadcastExcept(0, message);
}

void PlayerTable::broadcastExcept(int except, const QString& message) {
    // Framed once, and the same bytes are sent to each connected record.
    const QByteArray bytes = frame(message);
    for (int number = 1; number <= m_playerCount; ++number) {
        Player& record = player(number);
        if (number != except && record.connected && record.connection) {
            record.connection->Send(bytes);
        }
    }
}

void PlayerTable::sendToPlayer(int number, const QString& message) {
    if (!validPlayer(number)) {
        return;
    }
    Player& record = player(number);
    if (record.connected && record.connection) {
        record.connection->Send(frame(message));
    }
}
