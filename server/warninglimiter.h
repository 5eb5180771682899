// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QString>

#include <array>
#include <functional>

// Lets each connection put at most 5 warnings a second into the log; the ones over that are
// counted and told as one "... n more" line when that connection's next second begins or when it
// leaves.
class WarningLimiter {
public:
    using Clock = std::function<qint64()>; // milliseconds, monotonic
    using Sink = std::function<void(const QString& line)>;

    static constexpr int warningsPerSecond = 5;

    WarningLimiter(Clock clock, Sink sink);

    // Logs `text` for connection `number` (1 to 9) unless that connection is over its limit.
    void warn(int number, const QString& text);
    // Tells what was held back for `number` and starts it afresh.
    void flush(int number);

private:
    struct Window {
        qint64 start = 0;
        int logged = 0;
        int heldBack = 0;
    };

    Clock m_clock;
    Sink m_sink;
    std::array<Window, 10> m_windows{};
};
