// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "chat/phraseguard.h"

#include <chrono>

PhraseGuard::PhraseGuard(Clock clock) : m_clock(std::move(clock)) {
    if (!m_clock) {
        m_clock = [] {
            using namespace std::chrono;
            return qint64(
                duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
        };
    }
}

bool PhraseGuard::isReady() const {
    // A guard never used is ready; after a use at 5000 ms it is ready again at 7000, not at 6999.
    return !m_lastUse || m_clock() - *m_lastUse >= cooldownMs;
}

bool PhraseGuard::tryUse() {
    if (!isReady()) {
        return false;
    }
    // The cool-down counts from this use; a refused call returns before this line and leaves
    // m_lastUse as it was, so refused clicks do not extend the wait.
    m_lastUse = m_clock();
    return true;
}
