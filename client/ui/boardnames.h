// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "client/boardpicture.h"

#include <QString>

// What a screen reader says for the board's controls, from the picture they show.
namespace BoardNames {

// "Your zorble 7, up", "Ruvo's zorble 3, safe": the owner's seat name, or "Your" for the
// player's own row, the number and the state.
QString zorble(const BoardPicture& picture, int row, int number);
// "Die 1: 4", "Die 2: 5, used", "Die 1: not rolled".
QString die(int die, const BoardPicture::Die& shown);
// "Ann: 2 points", "Ruvo: 1 point".
QString points(const QString& caption, int score);

} // namespace BoardNames
