// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "engine/bot.h"

namespace bot {
namespace {

int downcount(const tgame& game, int row) {
    int count = 0;
    for (int number = 1; number <= zorblesperrow; ++number) {
        count += game.zorble(row, number) == DOWN ? 1 : 0;
    }
    return count;
}

// The sum of both dice when both are free and it names a zorble.
std::optional<int> freesum(const tgame& game) {
    const tdie& one = game.die(1);
    const tdie& two = game.die(2);
    const int sum = one.value + two.value;
    if (one.used == 0 && two.used == 0 && validzorble(sum)) {
        return sum;
    }
    return std::nullopt;
}

// The first free die, die 1 before die 2, whose zorble in `row` is in state `wanted`.
std::optional<botmove> onedie(const tgame& game, int row, int wanted) {
    for (int n = 1; n <= 2; ++n) {
        const tdie& die = game.die(n);
        if (die.used == 0 && validzorble(die.value) && game.zorble(row, die.value) == wanted) {
            return botmove{row, die.value};
        }
    }
    return std::nullopt;
}

std::optional<botmove> bothdice(const tgame& game, int row, int wanted) {
    const std::optional<int> sum = freesum(game);
    if (sum && game.zorble(row, *sum) == wanted) {
        return botmove{row, *sum};
    }
    return std::nullopt;
}

} // namespace

std::optional<botmove> checkformymoveboth(const tgame& game, int s) {
    return bothdice(game, s, DOWN);
}

std::optional<botmove> checkformymoveone(const tgame& game, int s) {
    return onedie(game, s, DOWN);
}

std::optional<botmove> checkforoppboth(const tgame& game, int s) {
    return bothdice(game, opponentof(s), UP);
}

std::optional<botmove> checkforoppone(const tgame& game, int s) {
    return onedie(game, opponentof(s), UP);
}

std::optional<botmove> checkforiwin(const tgame& game, int s) {
    if (downcount(game, s) > 2) {
        return std::nullopt;
    }
    if (auto move = checkformymoveboth(game, s)) {
        return move;
    }
    return checkformymoveone(game, s);
}

std::optional<botmove> checkforoppwin(const tgame& game, int s) {
    if (downcount(game, opponentof(s)) > 2) {
        return std::nullopt;
    }
    if (auto move = checkforoppboth(game, s)) {
        return move;
    }
    return checkforoppone(game, s);
}

std::optional<botmove> computermove(const tgame& game, int s) {
    using Strategy = std::optional<botmove> (*)(const tgame&, int);
    for (Strategy strategy : {checkforiwin, checkforoppwin, checkformymoveboth, checkformymoveone,
                              checkforoppboth, checkforoppone}) {
        if (auto move = strategy(game, s)) {
            return move;
        }
    }
    return std::nullopt;
}

} // namespace bot
