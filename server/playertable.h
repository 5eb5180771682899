// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "engine/seattable.h"
#include "server/tplayer.h"

#include <array>

// The host's connections and seats: one record per player number 1 to 9. Numbers 1 and 2 are the
// seats; `playercount` is the highest number handed out so far and never falls, and every walk
// over the table stops there. Sends are immediate.
class PlayerTable : public SeatTable {
public:
    static constexpr int maxplayers = 9;
    static constexpr auto botname = "Ruvo";

    PlayerTable();

    tplayer& player(int number) { return players[number - 1]; }
    const tplayer& player(int number) const { return players[number - 1]; }
    static bool validplayer(int number) { return number >= 1 && number <= maxplayers; }

    int playercount = 0;

    // The lowest free number up to `playercount`, else the next new one; 0 when all nine are
    // taken. Raises `playercount` when a new number is handed out.
    int takefreenumber();
    // Closes the record's connection if it has one.
    void disconnectsock(int number);
    // Frees a record whose connection has closed; the seat data stays for whoever comes next.
    void release(int number);

    // SeatTable
    bool connected(int seat) const override { return player(seat).connected; }
    QString name(int seat) const override { return player(seat).name; }
    tseat& seat(int seat) override { return player(seat); }
    const tseat& seat(int seat) const override { return player(seat); }
    void broadcast(const QString& message) override;
    // As broadcast, leaving out one record (the one that is leaving).
    void broadcastexcept(int except, const QString& message);
    void sendtoplayer(int number, const QString& message) override;

private:
    std::array<tplayer, maxplayers> players;
};
