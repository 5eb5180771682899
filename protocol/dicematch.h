// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "protocol/gamecodes.h"

// The move rule both sides know: the host decides moves by it, and a client marks the zorbles a
// move could take. A thrown die is free until a move uses it.

// Which free dice match a zorble's number: die 1, else die 2, else the sum of both.
constexpr MoveKind matchFreeDice(int number, int face1, bool free1, int face2, bool free2) {
    if (free1 && number == face1) {
        return MoveKind::Die1;
    }
    if (free2 && number == face2) {
        return MoveKind::Die2;
    }
    if (free1 && free2 && number == face1 + face2) {
        return MoveKind::Sum;
    }
    return MoveKind::NoMatch;
}

// Whether the player whose turn it is may move a zorble in `state`: his own row's zorbles go UP
// unless they are UP already, the opponent's go DOWN only from UP.
constexpr bool movableBy(ZorbleState state, bool ownRow) {
    return ownRow ? state != ZorbleState::Up : state == ZorbleState::Up;
}
