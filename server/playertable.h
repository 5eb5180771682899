// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "protocol/playername.h"

#include "engine/seattable.h"
#include "server/player.h"

#include <array>

// The host's connections and seats: one record per player number 1 to 9. Numbers 1 and 2 are the
// seats; `playerCount()` is the highest number handed out so far and never falls, and every walk
// over the table stops there. Sends are immediate.
class PlayerTable : public SeatTable {
public:
    PlayerTable();

    // The record of a valid player number (1 to 9); any other number throws std::out_of_range.
    Player& player(int number) { return m_players.at(number - 1); }
    const Player& player(int number) const { return m_players.at(number - 1); }
    static bool validPlayer(int number) { return number >= 1 && number <= maxPlayers; }

    int playerCount() const { return m_playerCount; }

    // The lowest free number up to `playerCount()`, else the next new one; 0 when all nine are
    // taken. Raises `playerCount()` when a new number is handed out.
    int takeFreeNumber();
    // Closes the record's connection if it has one.
    void disconnectSock(int number);
    // Frees a record whose connection has closed; the seat data stays for whoever comes next.
    void release(int number);

    // SeatTable
    bool connected(int seat) const override { return player(seat).connected; }
    QString name(int seat) const override { return player(seat).name; }
    Seat& seat(int seat) override { return player(seat); }
    const Seat& seat(int seat) const override { return player(seat); }
    void broadcast(const QString& message) override;
    // As broadcast, leaving out one record (the one that is leaving).
    void broadcastExcept(int except, const QString& message);
    void sendToPlayer(int number, const QString& message) override;

private:
    std::array<Player, maxPlayers> m_players;
    int m_playerCount = 0;
};
