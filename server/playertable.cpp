// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "server/playertable.h"

#include "net/connection.h"
#include "net/framer.h"

PlayerTable::PlayerTable() {
    player(2).fallbackname = QLatin1String(botname);
}

int PlayerTable::takefreenumber() {
    for (int number = 1; number <= playercount; ++number) {
        if (!player(number).connected) {
            return number;
        }
    }
    if (playercount < maxplayers) {
        return ++playercount;
    }
    return 0;
}

void PlayerTable::disconnectsock(int number) {
    if (validplayer(number) && player(number).connected && player(number).connection) {
        player(number).connection->Close();
    }
}

void PlayerTable::release(int number) {
    tplayer& record = player(number);
    record.connected = false;
    record.connection = nullptr;
    record.name.clear();
    record.justwatching = false;
}

void PlayerTable::broadcast(const QString& message) {
    broadcastexcept(0, message);
}

void PlayerTable::broadcastexcept(int except, const QString& message) {
    const QByteArray bytes = frame(message);
    for (int number = 1; number <= playercount; ++number) {
        tplayer& record = player(number);
        if (number != except && record.connected && record.connection) {
            record.connection->Send(bytes);
        }
    }
}

void PlayerTable::sendtoplayer(int number, const QString& message) {
    if (!validplayer(number)) {
        return;
    }
    tplayer& record = player(number);
    if (record.connected && record.connection) {
        record.connection->Send(frame(message));
    }
}
