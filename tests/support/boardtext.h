// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "engine/tgame.h"

#include <QString>

// A row of zorbles written as ten letters, zorble 1 first: D = DOWN, U = UP, S = SAFE.
inline void setrow(tgame& game, int row, const QString& letters)
{
    for (int number = 1; number <= zorblesperrow; ++number) {
        const QChar c = letters.at(number - 1);
        game.zorble(row, number) = c == QLatin1Char('U') ? UP : c == QLatin1Char('S') ? SAFE : DOWN;
    }
}

inline QString rowtext(const tgame& game, int row)
{
    QString letters;
    for (int number = 1; number <= zorblesperrow; ++number) {
        const int state = game.zorble(row, number);
        letters += state == UP ? QLatin1Char('U') : state == SAFE ? QLatin1Char('S') : QLatin1Char('D');
    }
    return letters;
}

inline void setdice(tgame& game, int die1, int used1, int die2, int used2)
{
    game.die(1) = {die1, used1};
    game.die(2) = {die2, used2};
}
