// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "client/boardpicture.h"
#include "protocol/gamecodes.h"

#include <QPoint>
#include <QRect>

#include <array>

// Where everything on the board lies, in pixels inside the board panel. Nothing on the board is
// laid out automatically: the pictures are drawn for these places.
namespace BoardGeometry {

inline constexpr QRect panel{2, 2, 762, 540};
inline constexpr QRect boardPicture{3, 22, 755, 312};
inline constexpr int zorbleSize = 44;
inline constexpr std::array<int, zorblesPerRow> zorbleLeft{20,  80,  140, 200, 260,
                                                           321, 381, 441, 501, 561};

// The Top of a zorble by side and state: the bottom side (seat 1 until the board is flipped)
// and the top side, each for DOWN, UP and SAFE.
struct RowTops {
    int down;
    int up;
    int safe;
    int top(ZorbleState state) const {
        return state == ZorbleState::Up ? up : state == ZorbleState::Safe ? safe : down;
    }
};
inline constexpr RowTops bottomRow{280, 229, 183};
inline constexpr RowTops topRow{31, 83, 130};

inline constexpr int dieSize = 32;
// [spot][die - 1], spots in the order of DieSpot

inline constexpr std::array<std::array<QPoint, 2>, 3> dieSpots{{
    {QPoint(655, 164), QPoint(692, 171)},
    {QPoint(630, 263), QPoint(641, 263)},
    {QPoint(711, 282), QPoint(695, 276)},
}};

inline constexpr QRect rollButton{632, 221, 101, 36};
inline constexpr QRect endTurnButton{632, 221, 101, 36};
inline constexpr QRect undoButton{676, 260, 63, 36};
inline constexpr QRect startButton{632, 225, 101, 24};

// Name labels, just-watch marks and token strips of the bottom and the top side. The turn marker
// takes the space left of a name, so a seat's just-watch mark sits at the right end of its name's
// space, level with the name and short of the tokens.
inline constexpr QRect bottomName{53, 338, 116, 19};
inline constexpr QRect topName{53, 1, 116, 19};
inline constexpr QRect bottomEyes{172, 343, 23, 10};
inline constexpr QRect topEyes{172, 6, 23, 10};
inline constexpr QPoint bottomTokens{200, 335};
inline constexpr QPoint topTokens{200, 1};
inline constexpr int tokenSize = 21;

inline constexpr QRect status{265, 337, 493, 16};
inline constexpr QRect playToScore{621, 76, 121, 16};
inline constexpr QRect round{624, 316, 122, 14};
inline constexpr QRect turnMarker{4, 335, 48, 23};
inline constexpr QRect logo{616, 32, 130, 40};
inline constexpr QRect winnerPanel{98, 160, 441, 41};
inline constexpr QRect winnerShadow{2, 11, 435, 19};
inline constexpr QRect winnerText{1, 12, 435, 19};

} // namespace BoardGeometry
