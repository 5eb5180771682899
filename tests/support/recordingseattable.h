// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "engine/seattable.h"

#include <QHash>
#include <QStringList>

#include <array>

// The engine's view of the table for engine tests: two seats that tests fill in directly, and
// every notice recorded, broadcasts in one list and direct sends per player number.
class RecordingSeatTable : public SeatTable {
public:
    struct SeatRecord {
        Seat seat;
        QString name;
        bool connected = false;
    };

    RecordingSeatTable() { record(2).seat.fallbackName = QStringLiteral("Ruvo"); }

    SeatRecord& record(int seatNumber) { return m_records.at(seatNumber - 1); }
    const SeatRecord& record(int seatNumber) const { return m_records.at(seatNumber - 1); }

    void sit(int seatNumber, const QString& name) {
        record(seatNumber).connected = true;
        record(seatNumber).name = name;
    }
    void leave(int seatNumber) {
        record(seatNumber).connected = false;
        record(seatNumber).name.clear();
    }

    bool connected(int seatNumber) const override { return record(seatNumber).connected; }
    QString name(int seatNumber) const override { return record(seatNumber).name; }
    Seat& seat(int seatNumber) override { return record(seatNumber).seat; }
    const Seat& seat(int seatNumber) const override { return record(seatNumber).seat; }
    void broadcast(const QString& message) override { m_broadcasts << message; }
    void sendToPlayer(int player, const QString& message) override { m_sent[player] << message; }

    // The broadcasts since the last take.
    QStringList takeBroadcasts() { return std::exchange(m_broadcasts, {}); }
    // What was sent to one player alone since the last take.
    QStringList takeSentTo(int player) { return m_sent.take(player); }
    bool nothingSentAlone() const { return m_sent.isEmpty(); }
    void clear() {
        m_broadcasts.clear();
        m_sent.clear();
    }

private:
    std::array<SeatRecord, seatCount> m_records;
    QStringList m_broadcasts;
    QHash<int, QStringList> m_sent;
};
