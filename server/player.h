// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "engine/game.h"

#include <QString>

class Connection;

// One player number's record on the host. The seat data it inherits is used by records 1 and 2,
// the two seats; records 3 to 9 are spectators.
struct Player : Seat {
    QString name;                     // the name sent at login; empty while free
    bool connected = false;           // holds an open connection (set on accept)
    bool loggedIn = false;            // has answered the login invitation
    Connection* connection = nullptr; // the accepted connection, owned by the session
};
