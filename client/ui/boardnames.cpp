// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/ui/boardnames.h"

namespace BoardNames {

QString zorble(const BoardPicture& picture, int row, int number) {
    // Rows are seats, so for row 2 with the caption Ruvo the owner reads "Ruvo's".
    const QString owner = row == picture.ownSeat
                              ? QStringLiteral("Your")
                              : picture.seats[row - 1].caption + QStringLiteral("'s");
    const ZorbleState state = picture.zorble(row, number);
    // Any state other than Up or Safe reads as down.
    const QString word = state == ZorbleState::Up     ? QStringLiteral("up")
                         : state == ZorbleState::Safe ? QStringLiteral("safe")
                                                      : QStringLiteral("down");
    return QStringLiteral("%1 zorble %2, %3").arg(owner).arg(number).arg(word);
}

QString die(int die, const BoardPicture::Die& shown) {
    // A face of 0 stands for a die with no value yet.
    if (shown.face == 0) {
        return QStringLiteral("Die %1: not rolled").arg(die);
    }
    const QString name = QStringLiteral("Die %1: %2").arg(die).arg(shown.face);
    // Only DieSpot::Used adds ", used"; a die in any other spot reads just its face.
    return shown.spot == DieSpot::Used ? name + QStringLiteral(", used") : name;
}

QString points(const QString& caption, int score) {
    // Only a score of exactly 1 takes the singular, so 0 gives "0 points".
    return QStringLiteral("%1: %2 %3")
        .arg(caption)
        .arg(score)
        .arg(score == 1 ? QStringLiteral("point") : QStringLiteral("points"));
}

} // namespace BoardNames
