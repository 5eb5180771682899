// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "engine/expertbot.h"

#include "engine/rules.h"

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

// The zorble numbers the free dice can move, in the order the match rule tries the dice: die 1,
// die 2, then the sum of both; 0 where a way of matching names no zorble. Each way names at most
// one number, and MoveKind counts the ways from 1 in that order. Of equally good moves the search
// keeps the first it tries, so this order settles which one the bot makes.
std::array<int, 3> matchableNumbers(const Game& game) {
    std::array<int, 3> byKind{};
    for (int number = 1; number <= zorblesPerRow; ++number) {
        const MoveKind kind = Rules::matchDice(game, number);
        if (kind != MoveKind::NoMatch) {
            byKind.at(static_cast<std::size_t>(kind) - 1) = number;
        }
    }
    return byKind;
}

// The best value the moves left in a throw can reach, and the move that starts the best set
// (none when stopping is best).
struct ThrowPlan {
    double value = 0;
    std::optional<BotMove> first;
};

double valueOfThrow(const Position& p, int depth);

// Tries every move the dice left allow on both rows, each made on a copy of the game by the
// rules' own move, and each followed by the best of what remains: a won round, the next throw
// once both dice are used, else the rest of this throw.
ThrowPlan bestOfThrow(const Position& p, int depth) {
    ThrowPlan best{valueAtTurnEnd(p), std::nullopt};
    for (const int number : matchableNumbers(p.game)) {
        if (number == 0) {
            continue;
        }
        for (const int row : {p.own, opponentOf(p.own)}) {
            const bool ownRow = row == p.own;
            Position next = p;
            const Rules::MoveResult move = Rules::moveZorble(next.game, row, number, ownRow);
            if (move.refused) {
                continue;
            }
            double value = 0;
            if (ownRow && Rules::roundComplete(next.game, p.own)) {
                value = roundWon;
            } else if (move.bothUsed) {
                value = valueOfThrow(next, depth + 1);
            } else {
                value = bestOfThrow(next, depth).value;
            }
            if (value > best.value) {
                best = {value, BotMove{row, number}};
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
            next.game.dice = {Die{one, false}, Die{two, false}};
            total += (one == two ? 1 : 2) * bestOfThrow(next, depth).value;
        }
    }
    return total / 36.0;
}

} // namespace

std::optional<BotMove> expertMove(const Game& game, int s) {
    return bestOfThrow(Position{game, s}, 0).first;
}

} // namespace Bot
