// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "protocol/gamecodes.h"

#include <QString>

#include <array>

// Where a die lies: thrown beside the board, pushed aside as used, or at rest.
enum class DieSpot { Thrown = 0, Used = 1, Rest = 2 };

// Everything the board shows of a game, as plain values: the board view paints it and the game
// view changes it. It holds no rules; it is what the host last said.
struct BoardPicture {
    struct Die {
        int face = 0; // 0 is the blank face
        DieSpot spot = DieSpot::Rest;
    };
    // A seat's name label and its just-watch mark.
    struct Seat {
        QString caption;
        bool watching = false;
    };

    std::array<std::array<ZorbleState, zorblesPerRow>, seatCount> zorbles = allDown();
    std::array<Die, 2> dice{};
    std::array<int, seatCount> scores{};
    int turnSeat = 0; // the seat the turn marker points at; 0 before the first turn shows none
    bool rollShown = false;
    bool endTurnShown = false;
    bool undoShown = false;
    bool startShown = false;
    QString status = QStringLiteral("Welcome to Zorbles");
    QString playToScore = QStringLiteral("Play To Score: 5");
    QString round = QStringLiteral("Round: 0 ");
    QString winnerText = QStringLiteral("Winner!");
    bool winnerShown = false;
    std::array<Seat, seatCount> seats{};
    // The seat whose row, name, mark and tokens are drawn at the bottom: the player's own.
    int bottomSeat = 1;
    // The player's own seat, 1 or 2; 0 for a spectator.
    int ownSeat = 0;
    // While the player may move: the zorbles a move could take, by row, and whether none can.
    std::array<std::array<bool, zorblesPerRow>, seatCount> playable{};
    bool noZorbleFits = false;

    ZorbleState& zorble(int row, int number) { return zorbles.at(row - 1).at(number - 1); }
    ZorbleState zorble(int row, int number) const { return zorbles.at(row - 1).at(number - 1); }
    void putDice(DieSpot spot) { dice[0].spot = dice[1].spot = spot; }
    void hideGameButtons() { rollShown = endTurnShown = undoShown = false; }
    // The zorbles as state codes, seat 1's row, a blank, seat 2's row: "1121111111 1111111111".
    QString zorbleCodes() const {
        QString codes;
        for (int row = 1; row <= seatCount; ++row) {
            codes += row == 1 ? QString() : QStringLiteral(" ");
            for (ZorbleState state : zorbles[row - 1]) {
                codes += QString::number(static_cast<int>(state));
            }
        }
        return codes;
    }

    static std::array<std::array<ZorbleState, zorblesPerRow>, seatCount> allDown() {
        std::array<std::array<ZorbleState, zorblesPerRow>, seatCount> rows{};
        for (auto& row : rows) {
            row.fill(ZorbleState::Down);
        }
        return rows;
    }
};
