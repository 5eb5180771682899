// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "engine/rules.h"

#include "engine/dicesource.h"

namespace rules {
namespace {

void clearboard(tgame& game) {
    for (auto& row : game.zorbles) {
        row.fill(DOWN);
    }
}

bool isfree(const tdie& die) {
    return die.used == 0;
}

} // namespace

void newgame(tgame& game, tseats seats, const QString& playtoscore, DiceSource& dice) {
    game.playing = true;
    bool ok = false;
    const int score = playtoscore.toInt(&ok, 10);
    game.playtoscore = ok ? score : defaultplaytoscore;
    for (int seat = 1; seat <= seatcount; ++seat) {
        seats[seat].score = 0;
        seats[seat].justwatching = false;
    }
    clearboard(game);
    game.roundnumber = 0;
    game.roundstarter = dice.choosestarter();
}

void newround(tgame& game) {
    game.currentseat = game.roundstarter;
    ++game.roundnumber;
    clearboard(game);
}

QList<int> beginturn(tgame& game, tseats seats) {
    game.currentseat = game.currentseat + 1 > game.seatcount ? 1 : game.currentseat + 1;
    game.phase = phaseroll;
    game.dice = {};
    tseat& seat = seats[game.currentseat];
    seat.lastzorble = 0;
    seat.lastrow = 0;
    QList<int> madesafe;
    for (int number = 1; number <= zorblesperrow; ++number) {
        int& state = game.zorble(game.currentseat, number);
        if (state == UP) {
            state = SAFE;
            madesafe << number;
        }
    }
    return madesafe;
}

void throwdice(tgame& game, DiceSource& dice) {
    for (tdie& die : game.dice) {
        die.value = dice.rolldie();
        die.used = 0;
    }
}

movekind matchdice(const tgame& game, int zorble) {
    const tdie& one = game.die(1);
    const tdie& two = game.die(2);
    if (zorble == one.value && isfree(one)) {
        return kinddie1;
    }
    if (zorble == two.value && isfree(two)) {
        return kinddie2;
    }
    if (zorble == one.value + two.value && isfree(one) && isfree(two)) {
        return kindsum;
    }
    return nomatch;
}

moveresult applymove(tgame& game, tseats seats, int mover, int row, int zorble) {
    const movekind kind = matchdice(game, zorble);
    if (kind == nomatch) {
        return {refusednomatch};
    }
    int& state = game.zorble(row, zorble);
    if (row == mover) {
        if (state == UP) {
            return {refusedalreadyup};
        }
        state = UP;
    } else {
        if (state != UP) {
            return {refusedcannotmove};
        }
        state = DOWN;
    }
    if (kind != kinddie2) {
        game.die(1).used = 1;
    }
    if (kind != kinddie1) {
        game.die(2).used = 1;
    }
    seats[mover].lastzorble = zorble;
    seats[mover].lastrow = row;
    const bool bothused = game.die(1).used == 1 && game.die(2).used == 1;
    return {0, kind, state, bothused};
}

undoresult applyundo(tgame& game, tseats seats, int mover) {
    const int zorble = seats[mover].lastzorble;
    const int row = seats[mover].lastrow;
    if (zorble == 0 || !validseat(row) || !validzorble(zorble)) {
        return {refusedundo};
    }
    int& state = game.zorble(row, zorble);
    const bool own = row == mover;
    if ((own && state != UP) || (!own && state != DOWN)) {
        return {refusedundo};
    }
    tdie& one = game.die(1);
    tdie& two = game.die(2);
    movekind kind = nomatch;
    if (zorble == one.value && one.used == 1) {
        kind = kinddie1;
    } else if (zorble == two.value && two.used == 1) {
        kind = kinddie2;
    } else if (zorble == one.value + two.value && one.used == 1 && two.used == 1) {
        kind = kindsum;
    } else {
        return {refusedundo};
    }
    state = own ? DOWN : UP;
    if (kind != kinddie2) {
        one.used = 0;
    }
    if (kind != kinddie1) {
        two.used = 0;
    }
    return {0, row, zorble, state, kind, one.used == 1 && two.used == 1};
}

bool roundcomplete(const tgame& game, int seat) {
    for (int number = 1; number <= zorblesperrow; ++number) {
        if (game.zorble(seat, number) == DOWN) {
            return false;
        }
    }
    return true;
}

int endround(tgame& game, tseats seats, int winner) {
    game.roundstarter = game.currentseat + 1 > game.seatcount ? 1 : game.currentseat + 1;
    game.currentseat = 0;
    return ++seats[winner].score;
}

int gamewinner(const tgame& game, tseats seats) {
    const int one = seats[1].score;
    const int two = seats[2].score;
    if (one == two) {
        return 0;
    }
    // The leader wins once it has reached the play-to score. Asking seat 1 first regardless of
    // the lead would hand a play-to-0 game to a seat that lost the only round.
    const int leader = one > two ? 1 : 2;
    return seats[leader].score >= game.playtoscore ? leader : 0;
}

} // namespace rules
