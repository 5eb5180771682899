// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QList>
#include <QtGlobal>

#include <array>
#include <functional>

// How much chat, action and sound text each connection may have relayed: 64 KiB in any 10
// seconds, far more than anyone types, while a flooder's text, which the host copies to every
// reader, stays bounded. Game requests are never counted.
class ChatBudget {
public:
    using Clock = std::function<qint64()>; // milliseconds, monotonic

    static constexpr qint64 budgetBytes = 64 * 1024;
    static constexpr qint64 windowMs = 10000;

    explicit ChatBudget(Clock clock);

    enum class Verdict {
        Relay,       // within the budget: relay it
        DropAndTell, // over it, the first of a burst: drop it and tell the sender
        Drop,        // over it again: drop it silently
    };
    // Spends `bytes` of connection `number`'s budget when they fit.
    Verdict spend(int number, qint64 bytes);
    // A connection left: whoever gets its number next starts with a full budget.
    void reset(int number);

private:
    struct Spent {
        qint64 at;
        qint64 bytes;
    };
    struct Account {
        QList<Spent> spent;
        qint64 total = 0;
        bool told = false;
    };

    Clock m_clock;
    std::array<Account, 10> m_accounts{};
};
