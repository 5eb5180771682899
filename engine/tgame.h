// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QString>

#include <array>

// The game's numbers. The codes travel on the wire unchanged.
inline constexpr int seatcount = 2;
inline constexpr int zorblesperrow = 10;
inline constexpr int defaultplaytoscore = 5;

enum zorblestate { DOWN = 1, UP = 2, SAFE = 3 };

// Which dice a move consumed.
enum movekind { nomatch = 0, kinddie1 = 1, kinddie2 = 2, kindsum = 3 };

// Why a move or an undo was refused.
enum refusal {
    refusednomatch = 1,    // "That Zorble does not Match the dice."
    refusedalreadyup = 2,  // "That Zorble is already UP."
    refusedcannotmove = 3, // "That Zorble cannot be moved"
    refusedundo = 4,       // "Cannot Undo"
};

enum turnphase { phaseroll = 1, phasemove = 2, phaseended = 3 };

struct tdie {
    int value = 0; // 0 until the first throw of a turn, then 1 to 6
    int used = 0;  // 1 once a move has consumed the die
};

// The authoritative state of a game on the host.
struct tgame {
    bool playing = false;
    int playtoscore = 0;
    int currentseat = 0; // 0 before the first game and between rounds
    int seatcount = ::seatcount;
    int roundnumber = 0;
    int roundstarter = 0; // the seat after this one begins the next round
    std::array<tdie, 2> dice{};
    std::array<std::array<int, zorblesperrow>, ::seatcount> zorbles{};
    int phase = 0;

    tdie& die(int n) { return dice[n - 1]; }
    const tdie& die(int n) const { return dice[n - 1]; }
    int& zorble(int row, int number) { return zorbles[row - 1][number - 1]; }
    int zorble(int row, int number) const { return zorbles[row - 1][number - 1]; }
};

// The game data of one seat, kept in that seat's player record.
struct tseat {
    int score = 0;
    bool justwatching = false;
    QString fallbackname; // shown when the record has no player name
    int lastzorble = 0;   // undo memory: the zorble this seat moved last this turn, 0 = none
    int lastrow = 0;      // undo memory: the row that owns it
};

// The two seats' data, seat 1 and seat 2.
struct tseats {
    tseat& one;
    tseat& two;
    tseat& operator[](int seat) { return seat == 1 ? one : two; }
};

inline bool validseat(int seat) {
    return seat >= 1 && seat <= seatcount;
}
inline bool validzorble(int number) {
    return number >= 1 && number <= zorblesperrow;
}
inline int opponentof(int seat) {
    return seat == 1 ? 2 : 1;
}
