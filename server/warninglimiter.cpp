// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "server/warninglimiter.h"

#include <utility>

WarningLimiter::WarningLimiter(Clock clock, Sink sink)
    : m_clock(std::move(clock)), m_sink(std::move(sink)) {}

void WarningLimiter::warn(int number, const QString& text) {
    // Numbers outside the ten windows are ignored, so a bad number never indexes past m_windows.
    if (number < 0 || number >= int(m_windows.size())) {
        return;
    }
    Window& window = m_windows[number];
    const qint64 now = m_clock();
    // A window lasts 1000 ms from its start. For example, with start 0 and now 1200, flush reports
    // the held-back count and zeroes the window, and then this warning is the first one logged in
    // the window that starts at 1200.
    if (now - window.start >= 1000) {
        flush(number);
        window.start = now;
    }
    // The first warningsPerSecond lines of a window go to the sink; the rest only raise the count
    // that flush reports.
    if (window.logged < warningsPerSecond) {
        ++window.logged;
        m_sink(text);
    } else {
        ++window.heldBack;
    }
}

void WarningLimiter::flush(int number) {
    if (number < 0 || number >= int(m_windows.size())) {
        return;
    }
    Window& window = m_windows[number];
    if (window.heldBack > 0) {
        m_sink(QStringLiteral("... %1 more warnings about player %2")
                   .arg(window.heldBack)
                   .arg(number));
    }
    window = Window{m_clock(), 0, 0};
}
