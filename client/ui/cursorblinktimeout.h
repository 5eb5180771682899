// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QObject>
#include <QTimer>

// Stops the text cursor from blinking once the player has not touched keyboard or mouse for a
// while, as desktops do, and lets it blink again on the next input. A blinking cursor repaints
// twice a second; an idle game window should wake up for nothing.
class CursorBlinkTimeout : public QObject {
    Q_OBJECT
public:
    static constexpr int defaultTimeoutMs = 10000;

    explicit CursorBlinkTimeout(QObject* parent = nullptr, int timeoutMs = defaultTimeoutMs);
    ~CursorBlinkTimeout() override;

    bool blinking() const { return !m_stopped; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stop();
    void resume();

    QTimer m_timer;
    int m_flashTime = 0;
    bool m_stopped = false;
};
