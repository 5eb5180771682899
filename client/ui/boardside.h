// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <array>
#include <cstddef>

// The board's two sides. The bottom side shows the seat the board is turned to, the player's own:
// seat 1, until a player on seat 2 turns the board; the top side shows the other seat.
enum class BoardSide { Bottom = 0, Top = 1 };

inline constexpr std::array<BoardSide, 2> boardSides{BoardSide::Bottom, BoardSide::Top};

// The side a seat is drawn on while `bottomSeat` is at the bottom.
inline constexpr BoardSide sideOf(int seat, int bottomSeat) {
    return seat == bottomSeat ? BoardSide::Bottom : BoardSide::Top;
}

// The seat drawn on a side while `bottomSeat` is at the bottom.
inline constexpr int seatOn(BoardSide side, int bottomSeat) {
    return side == BoardSide::Bottom ? bottomSeat : 3 - bottomSeat;
}

// One thing for each side of the board, reached by the side.
template <typename T> struct BySide {
    std::array<T, 2> items{};

    T& operator[](BoardSide side) { return items[static_cast<std::size_t>(side)]; }
};
