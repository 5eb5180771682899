// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "protocol/gamecodes.h"

#include <QString>
#include <array>
#include <stdexcept>

struct Die {
    int value = 0;     // 0 until the first throw of a turn, then 1 to 6
    bool used = false; // once a move has consumed the die
};

using ZorbleRow = std::array<ZorbleState, zorblesPerRow>;

// The authoritative state of a game on the host.
struct Game {
    bool playing = false;
    int playToScore = 0;
    int currentSeat = 0; // 0 before the first game and between rounds
    int roundNumber = 0;
    int roundStarter = 0; // the seat after this one begins the next round
    std::array<Die, 2> dice{};
    std::array<ZorbleRow, seatCount> zorbles = {downRow(), downRow()};
    TurnPhase phase = TurnPhase::None;

    Die& die(int n) { return dice.at(n - 1); }
    const Die& die(int n) const { return dice.at(n - 1); }
    ZorbleState& zorble(int row, int number) { return zorbles.at(row - 1).at(number - 1); }
    ZorbleState zorble(int row, int number) const { return zorbles.at(row - 1).at(number - 1); }

    static ZorbleRow downRow() {
        ZorbleRow row;
        row.fill(ZorbleState::Down);
        return row;
    }
};

// The game data of one seat, kept in that seat's player record.
struct Seat {
    int score = 0;
    bool justWatching = false;
    QString fallbackName; // shown when the record has no player name
    int lastZorble = 0;   // undo memory: the zorble this seat moved last this turn, 0 = none
    int lastRow = 0;      // undo memory: the row that owns it
};

// The two seats' data, seat 1 and seat 2. Like the board's cells, asking for a seat that does not
// exist is a caller's error and throws std::out_of_range instead of reaching the wrong seat.
struct Seats {
    Seat& one;
    Seat& two;
    Seat& operator[](int seat) {
        if (!validSeat(seat)) {
            throw std::out_of_range("a seat is 1 or 2");
        }
        return seat == 1 ? one : two;
    }
};

inline int opponentOf(int seat) {
    return seat == 1 ? 2 : 1;
}

// The seat whose turn follows `seat`'s; seat 1 after seat 2, and after "none" (0).
inline int nextSeat(int seat) {
    return seat + 1 > seatCount ? 1 : seat + 1;
}
