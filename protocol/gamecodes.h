// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

// The game's numbers and codes as both sides know them. Every code travels on the wire as its
// decimal value, so the values are fixed.

inline constexpr int seatCount = 2;
inline constexpr int zorblesPerRow = 10;

enum class ZorbleState { Down = 1, Up = 2, Safe = 3 };

// Which dice a move consumed.
enum class MoveKind { NoMatch = 0, Die1 = 1, Die2 = 2, Sum = 3 };

// Why a move or an undo was refused.
enum class Refusal {
    NoMatch = 1,    // "That Zorble does not Match the dice."
    AlreadyUp = 2,  // "That Zorble is already UP."
    CannotMove = 3, // "That Zorble cannot be moved"
    Undo = 4,       // "Cannot Undo"
};

// What the player whose turn it is may do next; None before the first turn of a game.
enum class TurnPhase { None = 0, Roll = 1, Move = 2, Ended = 3 };

// The letter of a CMD_moving notice: a move made, or one taken back.
enum class MoveDirection : char { Made = 'm', Undone = 'u' };

inline constexpr bool validSeat(int seat) {
    return seat >= 1 && seat <= seatCount;
}
inline constexpr bool validZorble(int number) {
    return number >= 1 && number <= zorblesPerRow;
}
