// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "engine/game.h"

#include <QString>

// What the turn engine needs of the host's player table: who holds seats 1 and 2, the seats'
// game data, and the two ways of sending a notice. The host's table implements it; engine tests
// use a recording table, so the engine runs with no network.
class SeatTable {
public:
    virtual ~SeatTable() = default;

    virtual bool connected(int seat) const = 0;
    virtual QString name(int seat) const = 0;
    virtual Seat& seat(int seat) = 0;
    virtual const Seat& seat(int seat) const = 0;

    // Sends one message (without its terminator) to every connected record in ascending order.
    virtual void broadcast(const QString& message) = 0;
    // Sends one message to one record, only if it is connected.
    virtual void sendToPlayer(int player, const QString& message) = 0;

    // The bot plays a seat that nobody holds or whose player just watches.
    bool botControlled(int seatNumber) const {
        return !connected(seatNumber) || seat(seatNumber).justWatching;
    }
    // The player's name, or the seat's fallback name when the record has none.
    QString displayName(int seatNumber) const {
        const QString own = name(seatNumber);
        return own.isEmpty() ? seat(seatNumber).fallbackName : own;
    }
    Seats seats() { return {seat(1), seat(2)}; }
};
