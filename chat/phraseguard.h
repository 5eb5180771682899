// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>

// The phrase buttons' cool-down: after a phrase goes out, the next one may go cooldownMs later,
// so that a player cannot flood the chat by clicking. Counted in wall time on a monotonic clock,
// so it does not depend on how often a timer fires.
class PhraseGuard {
public:
    static constexpr qint64 cooldownMs = 2000;
    // Milliseconds on a clock that never goes backwards.
    using Clock = std::function<qint64()>;

    // Without a clock, the system's steady clock is used.
    explicit PhraseGuard(Clock clock = {});

    bool isReady() const;
    // Whether a phrase may go now; if so, the cool-down starts.
    bool tryUse();

private:
    Clock m_clock;
    std::optional<qint64> m_lastUse;
};
