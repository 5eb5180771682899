// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

namespace Bot {

// A move the bot chooses: zorble `zorble` of row `row`, made through the same typed call as a
// player's request.
struct BotMove {
    int row = 0;
    int zorble = 0;
    bool operator==(const BotMove&) const = default;
};

} // namespace Bot
