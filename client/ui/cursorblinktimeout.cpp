// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/ui/cursorblinktimeout.h"

#include <QApplication>
#include <QEvent>

CursorBlinkTimeout::CursorBlinkTimeout(QObject* parent, int timeoutMs)
    : QObject(parent), m_flashTime(QApplication::cursorFlashTime()) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(timeoutMs);
    connect(&m_timer, &QTimer::timeout, this, &CursorBlinkTimeout::stop);
    // The filter sits on the whole application, so input to any widget counts as activity.
    qApp->installEventFilter(this);
    // The countdown starts at once, so without any input the blinking stops timeoutMs after
    // construction.
    m_timer.start();
}

CursorBlinkTimeout::~CursorBlinkTimeout() {
    // Restores the blinking if it was stopped, so the application is not left with a flash time of
    // zero.
    resume();
}

bool CursorBlinkTimeout::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::FocusIn:
        resume();
        // Each such event restarts the single-shot timer. With 10000 ms, a key pressed at 3 s
        // moves the stop to 13 s.
        m_timer.start();
        break;
    default:
        break;
    }
    // The filter only watches; every event goes on to its target.
    return QObject::eventFilter(watched, event);
}

void CursorBlinkTimeout::stop() {
    // The guard changes the application's flash time only on a change of state, not on every
    // input.
    if (!m_stopped) {
        m_stopped = true;
        QApplication::setCursorFlashTime(0);
    }
}

void CursorBlinkTimeout::resume() {
    if (m_stopped) {
        m_stopped = false;
        QApplication::setCursorFlashTime(m_flashTime);
    }
}
