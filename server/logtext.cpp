// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "server/logtext.h"

#include "protocol/playername.h"

#include <utility>

namespace {
constexpr qsizetype maxLoggedCharacters = 80;
} // namespace

QString logField(const QString& text) {
    // Only the first 80 characters are escaped, so the result can be longer than 80: eighty
    // newlines give 160 characters.
    const bool cut = text.size() > maxLoggedCharacters;
    QString escaped;
    for (const QChar c : text.left(maxLoggedCharacters)) {
        const char16_t u = c.unicode();
        if (c == QLatin1Char('\n')) {
            escaped += QLatin1String("\\n");
        } else if (c == QLatin1Char('\r')) {
            escaped += QLatin1String("\\r");
        } else if (c == QLatin1Char('\t')) {
            escaped += QLatin1String("\\t");
        } else if (c == QLatin1Char('\\')) {
            escaped += QLatin1String("\\\\");
        } else if (isControlCharacter(c)) {
            escaped += u <= 0x7F ? QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'))
                                 : QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        } else {
            escaped += c;
        }
    }
    return cut ? escaped + QLatin1String("...") : escaped;
}

WarningLimiter::WarningLimiter(Clock clock, Sink sink)
    : m_clock(std::move(clock)), m_sink(std::move(sink)) {}

void WarningLimiter::warn(int number, const QString& text) {
    // A number outside the limiter's windows is neither logged nor counted.
    if (number < 0 || number >= int(m_windows.size())) {
        return;
    }
    Window& window = m_windows[number];
    const qint64 now = m_clock();
    // Each number has fixed one-second windows: a warning 1000 ms or more after the window began
    // first reports what the old window held back, then starts a new window at now.
    if (now - window.start >= 1000) {
        flush(number);
        window.start = now;
    }
    // At most warningsPerSecond warnings per window reach the sink; the rest are only counted for
    // the summary line.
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
    // The window restarts at the current clock time, so a number's next warnings begin a fresh
    // count.
    window = Window{m_clock(), 0, 0};
}
