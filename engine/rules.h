// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "engine/tgame.h"

#include <QList>

class DiceSource;

// The rule book as pure operations on the game record and the two seats' data. Nothing here
// sends anything; the turn engine announces the results. Seats, rows and zorble numbers passed
// in are valid (1..2, 1..10): the engine rejects anything else before calling.
namespace rules {

// Starts a game: scores and just-watch flags cleared, the board DOWN, a random round starter.
// A requested score that is not a whole number gives the default of 5.
void newgame(tgame& game, tseats seats, const QString& playtoscore, DiceSource& dice);

// Starts a round: the round starter's turn comes next, the board is DOWN.
void newround(tgame& game);

// Hands the turn to the next seat, clears the dice and its undo memory, and makes its UP
// zorbles SAFE; returns their numbers in ascending order.
QList<int> beginturn(tgame& game, tseats seats);

// Throws both dice and frees them.
void throwdice(tgame& game, DiceSource& dice);

// Which free dice match a zorble number: die 1, else die 2, else the sum of both.
movekind matchdice(const tgame& game, int zorble);

struct moveresult {
    int refused = 0; // 0, or the refusal code
    movekind kind = nomatch;
    int state = 0; // the zorble's new state
    bool bothused = false;
};

// Moves zorble `zorble` of row `row` for seat `mover`; a refused move changes nothing.
moveresult applymove(tgame& game, tseats seats, int mover, int row, int zorble);

struct undoresult {
    int refused = 0; // 0, or refusedundo
    int row = 0;
    int zorble = 0;
    int state = 0;
    movekind kind = nomatch; // the dice given back
    bool bothused = false;
};

// Takes back the mover's last move of this turn; exactly one move can be taken back.
undoresult applyundo(tgame& game, tseats seats, int mover);

// True when row `seat` has no DOWN zorble left.
bool roundcomplete(const tgame& game, int seat);

// Ends the round for its winner; returns the winner's new score.
int endround(tgame& game, tseats seats, int winner);

// The seat with more points once it has reached the play-to score; 0 while the scores are
// equal or the leader is short of it.
int gamewinner(const tgame& game, tseats seats);

} // namespace rules
