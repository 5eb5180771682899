// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "engine/turnengine.h"
#include "server/playertable.h"
#include "support/recordingconnection.h"
#include "support/scripteddice.h"

#include <array>

// A turn engine over the real player table, with recording connections instead of sockets.
struct EngineFixture {
    PlayerTable table;
    std::array<RecordingConnection, PlayerTable::maxplayers> conns;
    ScriptedDice dice;
    int botspeed = 1000;
    QStringList conversionerrors;
    TurnEngine engine{table, dice, [this] { return botspeed; },
                      [this](const QString& text) { conversionerrors << text; }};

    RecordingConnection& conn(int number) { return conns[number - 1]; }

    void join(int number, const QString& name)
    {
        table.playercount = std::max(table.playercount, number);
        tplayer& record = table.player(number);
        record.connected = true;
        record.connection = &conn(number);
        record.name = name;
    }

    void clearsent()
    {
        for (RecordingConnection& c : conns) {
            c.sent.clear();
        }
    }

    // Runs whichever engine timer is due, the bot's first, without waiting; false when neither
    // runs.
    bool runtimers()
    {
        if (engine.computertimer().isActive()) {
            engine.computertimerTimer();
            return true;
        }
        if (engine.timer1().isActive()) {
            engine.timer1Timer();
            return true;
        }
        return false;
    }
};
