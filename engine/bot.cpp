// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "engine/bot.h"

#include "engine/expertbot.h"
#include "protocol/dicematch.h"

namespace Bot {
namespace {

// Counts the row's DOWN zorbles; checkForIWin and checkForOppWin compare this count with 2.
int downCount(const Game& game, int row) {
    int count = 0;
    for (int number = 1; number <= zorblesPerRow; ++number) {
        count += game.zorble(row, number) == ZorbleState::Down ? 1 : 0;
    }
    return count;
}

// The sum of both dice when both are free and it names a zorble.
std::optional<int> freeSum(const Game& game) {
    const Die& one = game.die(1);
    const Die& two = game.die(2);
    // With dice 3 and 4 both free this gives 7; with either die used it gives nothing, even when
    // the sum is a valid number.
    const int sum = one.value + two.value;
    if (!one.used && !two.used && validZorble(sum)) {
        return sum;
    }
    return std::nullopt;
}

// The first free die, die 1 before die 2, whose zorble in `row` is in state `wanted`.
std::optional<BotMove> oneDie(const Game& game, int row, ZorbleState wanted) {
    // Die 1 is tried first, so with dice 2 and 5 both naming zorbles in the wanted state the move
    // is zorble 2.
    for (int n = 1; n <= 2; ++n) {
        const Die& die = game.die(n);
        if (!die.used && validZorble(die.value) && game.zorble(row, die.value) == wanted) {
            return BotMove{row, die.value};
        }
    }
    return std::nullopt;
}

std::optional<BotMove> bothDice(const Game& game, int row, ZorbleState wanted) {
    const std::optional<int> sum = freeSum(game);
    if (sum && game.zorble(row, *sum) == wanted) {
        return BotMove{row, *sum};
    }
    return std::nullopt;
}

// Whether a free die of value `value` has a move for seat s once zorble `taken` of its own row
// is UP: an own DOWN or SAFE zorble, or the opponent's UP one.
bool dieHasMove(const Game& game, int s, int value, int taken) {
    if (!validZorble(value)) {
        return false;
    }
    // The zorble about to be raised counts as UP for the other die: with dice 4 and 4 and own
    // zorble 4 SAFE, the second die has a move only if the opponent's zorble 4 is UP.
    const ZorbleState own = value == taken ? ZorbleState::Up : game.zorble(s, value);
    return movableBy(own, true) || movableBy(game.zorble(opponentOf(s), value), false);
}

} // namespace

std::optional<BotMove> checkForMyMoveBoth(const Game& game, int s) {
    return bothDice(game, s, ZorbleState::Down);
}

std::optional<BotMove> checkForMyMoveOne(const Game& game, int s) {
    return oneDie(game, s, ZorbleState::Down);
}

std::optional<BotMove> checkForOppBoth(const Game& game, int s) {
    return bothDice(game, opponentOf(s), ZorbleState::Up);
}

std::optional<BotMove> checkForOppOne(const Game& game, int s) {
    return oneDie(game, opponentOf(s), ZorbleState::Up);
}

std::optional<BotMove> checkForIWin(const Game& game, int s) {
    // With 3 or more own DOWN zorbles this gives nothing and computerMove goes on to
    // checkForOppWin; with 2 or fewer, own raises come before any attack.
    if (downCount(game, s) > 2) {
        return std::nullopt;
    }
    if (auto move = checkForMyMoveBoth(game, s)) {
        return move;
    }
    return checkForMyMoveOne(game, s);
}

std::optional<BotMove> checkForOppWin(const Game& game, int s) {
    if (downCount(game, opponentOf(s)) > 2) {
        return std::nullopt;
    }
    if (auto move = checkForOppBoth(game, s)) {
        return move;
    }
    return checkForOppOne(game, s);
}

std::optional<BotMove> checkForSafeRaise(const Game& game, int s) {
    if (auto move = bothDice(game, s, ZorbleState::Safe)) {
        return move;
    }
    // 3 - n names the partner die, so die 1 is tried with die 2 as partner, then the other way
    // round.
    for (int n = 1; n <= 2; ++n) {
        const Die& die = game.die(n);
        const Die& other = game.die(3 - n);
        if (die.used || !validZorble(die.value) || game.zorble(s, die.value) != ZorbleState::Safe) {
            continue;
        }
        // A used partner means this raise spends the last die; otherwise the raise is kept only
        // when the partner can still move, so both dice get used.
        if (other.used || dieHasMove(game, s, other.value, die.value)) {
            return BotMove{s, die.value};
        }
    }
    return std::nullopt;
}

std::optional<BotMove> strongMove(const Game& game, int s) {
    // The classic list goes first; the safe raise is tried only when that list finds nothing.
    if (auto move = computerMove(game, s)) {
        return move;
    }
    return checkForSafeRaise(game, s);
}

std::optional<BotMove> chooseMove(const Game& game, int s, BotLevel level) {
    switch (level) {
    case BotLevel::Strong:
        return strongMove(game, s);
    case BotLevel::Expert:
        return expertMove(game, s);
    // Classic falls out of the switch to the classic list below, as does any level not listed.
    case BotLevel::Classic:
        break;
    }
    return computerMove(game, s);
}

std::optional<BotMove> computerMove(const Game& game, int s) {
    using Strategy = std::optional<BotMove> (*)(const Game&, int);
    // The first strategy with a move wins: with 5 own DOWN zorbles and 2 of the opponent's,
    // checkForIWin gives nothing and checkForOppWin attacks before any own raise.
    for (Strategy strategy : {checkForIWin, checkForOppWin, checkForMyMoveBoth, checkForMyMoveOne,
                              checkForOppBoth, checkForOppOne}) {
        if (auto move = strategy(game, s)) {
            return move;
        }
    }
    return std::nullopt;
}

} // namespace Bot
