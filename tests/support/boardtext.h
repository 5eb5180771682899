// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "engine/game.h"

#include <QString>

// A row of zorbles written as ten letters, zorble 1 first: D = DOWN, U = UP, S = SAFE.
inline void setRow(Game& game, int row, const QString& letters) {
    // Reads zorblesPerRow letters, so the string needs at least that many; any letter other than U
    // or S, lower-case ones too, sets DOWN, so "UUSxxxxxxx" gives UP, UP, SAFE and seven DOWN.
    for (int number = 1; number <= zorblesPerRow; ++number) {
        const QChar c = letters.at(number - 1);
        game.zorble(row, number) = c == QLatin1Char('U')   ? ZorbleState::Up
                                   : c == QLatin1Char('S') ? ZorbleState::Safe
                                                           : ZorbleState::Down;
    }
}

// The inverse of setRow: a row set from U, S and D letters reads back as the same string.
inline QString rowText(const Game& game, int row) {
    QString letters;
    for (int number = 1; number <= zorblesPerRow; ++number) {
        switch (game.zorble(row, number)) {
        case ZorbleState::Up:
            letters += QLatin1Char('U');
            break;
        case ZorbleState::Safe:
            letters += QLatin1Char('S');
            break;
        case ZorbleState::Down:
            letters += QLatin1Char('D');
            break;
        }
    }
    return letters;
}

// Sets each die's value and whether it was used, e.g. setDice(game, 3, true, 5, false) marks die 1
// used and die 2 not.
inline void setDice(Game& game, int die1, bool used1, int die2, bool used2) {
    game.die(1) = {die1, used1};
    game.die(2) = {die2, used2};
}
