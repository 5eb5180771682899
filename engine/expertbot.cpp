// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "engine/expertbot.h"

#include "engine/bot.h"
#include "engine/rules.h"
#include "protocol/dicematch.h"

#include <array>

namespace Bot {
namespace {

// Of the 36 throws of two dice, how many can move zorble n: a die showing n, or a sum of n.
constexpr std::array<int, zorblesPerRow> hitsOf{11, 12, 13, 14, 15, 16, 6, 5, 4, 3};
// The work a DOWN zorble leaves: the throws it takes on average to be hit.
constexpr double workOf(int number) {
    return 36.0 / hitsOf[number - 1];
}
// How much of an UP zorble's work the opponent's turn is expected to undo, per chance of a hit.
constexpr double exposure = 0.3;
// What another throw is worth where the look-ahead stops.
constexpr double throwWorth = 3.0;
// A won round outweighs every difference of work.
constexpr double roundWon = 1e6;

// A game as the search tries it out, seen from the bot's seat.
struct Position {
    Game game;
    int own = 1;
};

// The position when the turn ends: the opponent's work left against the bot's, the bot's UP
// zorbles counted with the chance that they are knocked down before they become SAFE.
double valueAtTurnEnd(const Position& p) {
    double value = 0;
    for (int number = 1; number <= zorblesPerRow; ++number) {
        const ZorbleState own = p.game.zorble(p.own, number);
        if (own == ZorbleState::Down) {
            value -= workOf(number);
        } else if (own == ZorbleState::Up) {
            value -= exposure * (hitsOf[number - 1] / 36.0) * workOf(number);
        }
        if (p.game.zorble(opponentOf(p.own), number) == ZorbleState::Down) {
            value += workOf(number);
        }
    }
    return value;
}

double valueOfThrow(const Position& p, int depth);

// The best value of the moves left in this throw, from `p`; `first` gets the move that starts
// the best set (none when stopping is best).
double bestOfThrow(const Position& p, int depth, std::optional<BotMove>* first) {
    double best = valueAtTurnEnd(p);
    if (first) {
        *first = std::nullopt;
    }
    const Die& one = p.game.die(1);
    const Die& two = p.game.die(2);
    const bool free1 = one.used == 0;
    const bool free2 = two.used == 0;
    // Die 1, die 2, then the sum of both.
    const std::array<std::pair<int, std::array<bool, 2>>, 3> uses{{
        {free1 ? one.value : 0, {true, false}},
        {free2 ? two.value : 0, {false, true}},
        {free1 && free2 ? one.value + two.value : 0, {true, true}},
    }};
    for (const auto& [number, spends] : uses) {
        if (!validZorble(number)) {
            continue;
        }
        for (const int row : {p.own, opponentOf(p.own)}) {
            const bool ownRow = row == p.own;
            if (!movableBy(p.game.zorble(row, number), ownRow)) {
                continue;
            }
            Position next = p;
            next.game.zorble(row, number) = ownRow ? ZorbleState::Up : ZorbleState::Down;
            for (int die = 1; die <= 2; ++die) {
                next.game.die(die).used |= int(spends[die - 1]);
            }
            double value = 0;
            if (ownRow && Rules::roundComplete(next.game, p.own)) {
                value = roundWon;
            } else if (next.game.die(1).used == 1 && next.game.die(2).used == 1) {
                value = valueOfThrow(next, depth + 1);
            } else {
                value = bestOfThrow(next, depth, nullptr);
            }
            if (value > best) {
                best = value;
                if (first) {
                    *first = BotMove{row, number};
                }
            }
        }
    }
    return best;
}

// Another throw to come: the average over its 36 outcomes of the best answer to each, or a
// fixed worth beyond the look-ahead.
double valueOfThrow(const Position& p, int depth) {
    if (depth > 1) {
        return valueAtTurnEnd(p) + throwWorth;
    }
    double total = 0;
    Position next = p;
    for (int one = 1; one <= 6; ++one) {
        for (int two = one; two <= 6; ++two) {
            next.game.dice = {Die{one, 0}, Die{two, 0}};
            total += (one == two ? 1 : 2) * bestOfThrow(next, depth, nullptr);
        }
    }
    return total / 36.0;
}

} // namespace

std::optional<BotMove> expertMove(const Game& game, int s) {
    const Position position{game, s};
    std::optional<BotMove> first;
    bestOfThrow(position, 0, &first);
    return first;
}

} // namespace Bot
