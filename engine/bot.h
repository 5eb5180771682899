// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "engine/botmove.h"
#include "engine/game.h"
#include "protocol/gamevalues.h"

#include <optional>

// Ruvo's strategy: a pure choice from the board and the dice. Each check answers the move it
// would make for seat s, or nothing when it does not apply. The turn engine paces the bot and
// makes the chosen move through the same typed calls as a player's request.
namespace Bot {

// Raise the own zorble numbered by the sum of both free dice.
std::optional<BotMove> checkForMyMoveBoth(const Game& game, int s);
// Raise the own DOWN zorble numbered by die 1, else by die 2 (free dice only).
std::optional<BotMove> checkForMyMoveOne(const Game& game, int s);
// Knock down the opponent's UP zorble numbered by the sum of both free dice.
std::optional<BotMove> checkForOppBoth(const Game& game, int s);
// Knock down the opponent's UP zorble numbered by die 1, else by die 2 (free dice only).
std::optional<BotMove> checkForOppOne(const Game& game, int s);
// Advance the own row first when it has at most 2 DOWN zorbles.
std::optional<BotMove> checkForIWin(const Game& game, int s);
// Attack first when the opponent has at most 2 DOWN zorbles.
std::optional<BotMove> checkForOppWin(const Game& game, int s);

// The strategies in order; nothing means the bot ends its turn.
std::optional<BotMove> computerMove(const Game& game, int s);

// Raise an own SAFE zorble when that uses up both dice, so that the bot throws again: by the
// sum, else by the die left when the other is used, else by one die when the other die then
// still has a move.
std::optional<BotMove> checkForSafeRaise(const Game& game, int s);
// The Strong level: the list, then checkForSafeRaise.
std::optional<BotMove> strongMove(const Game& game, int s);

// The move of the given level; nothing means the bot ends its turn.
std::optional<BotMove> chooseMove(const Game& game, int s, BotLevel level);

} // namespace Bot
