// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "engine/tgame.h"

#include <optional>

// Ruvo's strategy: a pure choice from the board and the dice. Each check answers the move it
// would make for seat s, or nothing when it does not apply. The turn engine paces the bot and
// makes the chosen move through its own handlers, exactly like a client's request.
namespace bot {

struct botmove {
    int row = 0;
    int zorble = 0;
    bool operator==(const botmove&) const = default;
};

// Raise the own zorble numbered by the sum of both free dice.
std::optional<botmove> checkformymoveboth(const tgame& game, int s);
// Raise the own DOWN zorble numbered by die 1, else by die 2 (free dice only).
std::optional<botmove> checkformymoveone(const tgame& game, int s);
// Knock down the opponent's UP zorble numbered by the sum of both free dice.
std::optional<botmove> checkforoppboth(const tgame& game, int s);
// Knock down the opponent's UP zorble numbered by die 1, else by die 2 (free dice only).
std::optional<botmove> checkforoppone(const tgame& game, int s);
// Advance the own row first when it has at most 2 DOWN zorbles.
std::optional<botmove> checkforiwin(const tgame& game, int s);
// Attack first when the opponent has at most 2 DOWN zorbles.
std::optional<botmove> checkforoppwin(const tgame& game, int s);

// The strategies in order; nothing means the bot ends its turn.
std::optional<botmove> computermove(const tgame& game, int s);

} // namespace bot
