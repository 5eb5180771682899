// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "engine/botmove.h"
#include "engine/game.h"

#include <optional>

namespace Bot {

// The Expert level. It weighs each throw's whole set of moves at once: every order of the moves
// the free dice allow (its own DOWN or SAFE zorbles to raise, the opponent's UP ones to knock
// down), each made as the rules make it, and stopping after any of them. A set that ends the turn
// is judged by the work left on both rows, each zorble weighted by how hard its number is to
// throw, and by the risk to its own UP zorbles in the opponent's turn; a set that uses both dice,
// which earns another throw, is judged by the best answer to each of the next throw's 36
// outcomes. The first move of the best set is returned; nothing means ending the turn is best.
std::optional<BotMove> expertMove(const Game& game, int s);

} // namespace Bot
