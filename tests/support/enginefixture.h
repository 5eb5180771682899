// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "engine/turnengine.h"
#include "support/recordingseattable.h"
#include "support/scripteddice.h"

// A turn engine over a recording seat table and scripted dice: no table of players, no network.
struct EngineFixture {
    RecordingSeatTable table;
    ScriptedDice dice;
    int botSpeed = 1000;
    TurnEngine engine{table, dice, [this] { return botSpeed; }};

    // Runs whichever engine timer is due, the bot's first, without waiting; false when neither
    // runs.
    bool runTimers() {
        if (engine.botTimer().isActive()) {
            engine.botTick();
            return true;
        }
        if (engine.handOverTimer().isActive()) {
            engine.handOverTick();
            return true;
        }
        return false;
    }
};
