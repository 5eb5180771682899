// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "engine/rules.h"

#include "engine/dicesource.h"
#include "protocol/dicematch.h"

namespace Rules {
namespace {

void clearBoard(Game& game) {
    game.zorbles.fill(Game::downRow());
}

bool isFree(const Die& die) {
    return !die.used;
}

MoveResult refusedMove(Refusal code) {
    // Apart from the refusal code the result keeps its defaults: kind NoMatch, state DOWN,
    // bothUsed false.
    MoveResult result;
    result.refused = code;
    return result;
}

UndoResult refusedUndo() {
    UndoResult result;
    result.refused = Refusal::Undo;
    return result;
}

} // namespace

void newGame(Game& game, Seats seats, int playToScore, DiceSource& dice) {
    game.playing = true;
    game.playToScore = playToScore;
    for (int seat = 1; seat <= seatCount; ++seat) {
        seats[seat].score = 0;
        seats[seat].justWatching = false;
    }
    clearBoard(game);
    game.roundNumber = 0;
    // chooseStarter gives 0 or 1, the seat before the first player: newRound copies it into
    // currentSeat and beginTurn advances once, so 0 makes seat 1 start and 1 makes seat 2 start.
    game.roundStarter = dice.chooseStarter();
}

void newRound(Game& game) {
    game.currentSeat = game.roundStarter;
    ++game.roundNumber;
    clearBoard(game);
}

QList<int> beginTurn(Game& game, Seats seats) {
    game.currentSeat = nextSeat(game.currentSeat);
    game.phase = TurnPhase::Roll;
    game.dice = {};
    Seat& seat = seats[game.currentSeat];
    // Clearing the undo memory keeps a move from an earlier turn from being taken back.
    seat.lastZorble = 0;
    seat.lastRow = 0;
    QList<int> madeSafe;
    for (int number = 1; number <= zorblesPerRow; ++number) {
        ZorbleState& state = game.zorble(game.currentSeat, number);
        // UP zorbles that lasted through the opponent's turn become SAFE as this seat's turn
        // begins.
        if (state == ZorbleState::Up) {
            state = ZorbleState::Safe;
            madeSafe << number;
        }
    }
    return madeSafe;
}

void throwDice(Game& game, DiceSource& dice) {
    for (Die& die : game.dice) {
        die.value = dice.rollDie();
        die.used = false;
    }
}

MoveKind matchDice(const Game& game, int zorble) {
    const Die& one = game.die(1);
    const Die& two = game.die(2);
    return matchFreeDice(zorble, one.value, isFree(one), two.value, isFree(two));
}

MoveResult moveZorble(Game& game, int row, int zorble, bool ownRow) {
    // The dice are checked before the zorble, so a number no free die matches is refused as
    // NoMatch whatever its state; each refusal returns before anything changes.
    const MoveKind kind = matchDice(game, zorble);
    if (kind == MoveKind::NoMatch) {
        return refusedMove(Refusal::NoMatch);
    }
    ZorbleState& state = game.zorble(row, zorble);
    if (!movableBy(state, ownRow)) {
        return refusedMove(ownRow ? Refusal::AlreadyUp : Refusal::CannotMove);
    }
    state = ownRow ? ZorbleState::Up : ZorbleState::Down;
    // Die1 spends die 1 only, Die2 die 2 only, Sum both: with dice 3 and 4, zorble 7 uses both and
    // bothUsed is true.
    if (kind != MoveKind::Die2) {
        game.die(1).used = true;
    }
    if (kind != MoveKind::Die1) {
        game.die(2).used = true;
    }
    return {std::nullopt, kind, state, game.die(1).used && game.die(2).used};
}

MoveResult applyMove(Game& game, Seats seats, int mover, int row, int zorble) {
    const MoveResult result = moveZorble(game, row, zorble, row == mover);
    // Only a move that was made is remembered, and each one overwrites the last.
    if (!result.refused) {
        seats[mover].lastZorble = zorble;
        seats[mover].lastRow = row;
    }
    return result;
}

UndoResult applyUndo(Game& game, Seats seats, int mover) {
    const int zorble = seats[mover].lastZorble;
    const int row = seats[mover].lastRow;
    if (zorble == 0 || !validSeat(row) || !validZorble(zorble)) {
        return refusedUndo();
    }
    ZorbleState& state = game.zorble(row, zorble);
    const bool own = row == mover;
    // The zorble must still be in the state the move left it in; after one undo it is not, so
    // undoing the same move again is refused here.
    if ((own && state != ZorbleState::Up) || (!own && state != ZorbleState::Down)) {
        return refusedUndo();
    }
    Die& one = game.die(1);
    Die& two = game.die(2);
    MoveKind kind = MoveKind::NoMatch;
    // The dice to free are found by value and used flag, die 1 first: with dice 2 and 5 both used,
    // zorble 7 is the Sum case and frees both.
    if (zorble == one.value && one.used) {
        kind = MoveKind::Die1;
    } else if (zorble == two.value && two.used) {
        kind = MoveKind::Die2;
    } else if (zorble == one.value + two.value && one.used && two.used) {
        kind = MoveKind::Sum;
    } else {
        return refusedUndo();
    }
    state = own ? ZorbleState::Down : ZorbleState::Up;
    if (kind != MoveKind::Die2) {
        one.used = false;
    }
    if (kind != MoveKind::Die1) {
        two.used = false;
    }
    return {std::nullopt, row, zorble, state, kind, one.used && two.used};
}

bool roundComplete(const Game& game, int seat) {
    for (int number = 1; number <= zorblesPerRow; ++number) {
        if (game.zorble(seat, number) == ZorbleState::Down) {
            return false;
        }
    }
    return true;
}

int endRound(Game& game, Seats seats, int winner) {
    // If seat 1 ends the round on its turn, roundStarter becomes 2, newRound makes currentSeat 2
    // and beginTurn gives the first turn to seat 1.
    game.roundStarter = nextSeat(game.currentSeat);
    game.currentSeat = 0;
    return ++seats[winner].score;
}

int gameWinner(const Game& game, Seats seats) {
    const int one = seats[1].score;
    const int two = seats[2].score;
    // Equal scores give no winner even when both have reached the play-to score.
    if (one == two) {
        return 0;
    }
    // The leader wins once it has reached the play-to score. Asking seat 1 first regardless of
    // the lead would hand a play-to-0 game to a seat that lost the only round.
    const int leader = one > two ? 1 : 2;
    // Playing to 3, scores 3 and 1 give seat 1; scores 2 and 1 give 0.
    return seats[leader].score >= game.playToScore ? leader : 0;
}

} // namespace Rules
