// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "engine/game.h"

#include <QList>

#include <optional>

class DiceSource;

// The rule book as pure operations on the game record and the two seats' data. Nothing here
// sends anything; the turn engine announces the results. Seats, rows and zorble numbers passed
// in are valid (1..2, 1..10): the engine rejects anything else before calling.
namespace Rules {

// Starts a game to `playToScore`: scores and just-watch flags cleared, the board DOWN, a random
// round starter.
void newGame(Game& game, Seats seats, int playToScore, DiceSource& dice);

// Starts a round: the round starter's turn comes next, the board is DOWN.
void newRound(Game& game);

// Hands the turn to the next seat, clears the dice and its undo memory, and makes its UP
// zorbles SAFE; returns their numbers in ascending order.
QList<int> beginTurn(Game& game, Seats seats);

// Throws both dice and frees them.
void throwDice(Game& game, DiceSource& dice);

// Which free dice match a zorble number: die 1, else die 2, else the sum of both.
MoveKind matchDice(const Game& game, int zorble);

struct MoveResult {
    std::optional<Refusal> refused; // set when the move was refused
    MoveKind kind = MoveKind::NoMatch;
    ZorbleState state = ZorbleState::Down; // the zorble's new state
    bool bothUsed = false;
};

// Moves zorble `zorble` of row `row` for whoever's turn it is, `ownRow` when that row is his: the
// dice that the match rule picks for the number are used, his own zorble goes UP, the opponent's
// DOWN. A refused move changes nothing. Knows no seat, so the bot can try moves on a copy of the
// game exactly as the host would make them.
MoveResult moveZorble(Game& game, int row, int zorble, bool ownRow);

// Moves zorble `zorble` of row `row` for seat `mover` and remembers it for an undo; a refused
// move changes nothing.
MoveResult applyMove(Game& game, Seats seats, int mover, int row, int zorble);

struct UndoResult {
    std::optional<Refusal> refused; // Refusal::Undo when nothing can be taken back
    int row = 0;
    int zorble = 0;
    ZorbleState state = ZorbleState::Down;
    MoveKind kind = MoveKind::NoMatch; // the dice given back
    bool bothUsed = false;
};

// Takes back the mover's last move of this turn; exactly one move can be taken back.
UndoResult applyUndo(Game& game, Seats seats, int mover);

// True when row `seat` has no DOWN zorble left.
bool roundComplete(const Game& game, int seat);

// Ends the round for its winner; returns the winner's new score.
int endRound(Game& game, Seats seats, int winner);

// The seat with more points once it has reached the play-to score; 0 while the scores are
// equal or the leader is short of it.
int gameWinner(const Game& game, Seats seats);

} // namespace Rules
