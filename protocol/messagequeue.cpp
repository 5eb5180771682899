// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "protocol/messagequeue.h"

#include <utility>

MessageQueue::MessageQueue(std::chrono::milliseconds interval, Dispatch dispatch)
    : m_dispatch(std::move(dispatch)) {
    m_timer.setInterval(interval);
    // The lambda captures this. The timer is a member, so it cannot fire after the queue is gone.
    QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
}

void MessageQueue::enqueue(QueuedMessage message) {
    // operator[] creates a zeroed entry for a source that has nothing waiting.
    Waiting& waiting = m_waiting[message.source];
    ++waiting.count;
    waiting.characters += message.text.size();
    m_messages.enqueue(std::move(message));
    // Started only when idle, so a new message never pushes back the next tick of a running timer.
    if (!m_timer.isActive()) {
        m_timer.start();
    }
}

void MessageQueue::tick() {
    if (m_messages.isEmpty()) {
        m_timer.stop();
        return;
    }
    const QueuedMessage message = m_messages.dequeue();
    Waiting& waiting = m_waiting[message.source];
    waiting.characters -= message.text.size();
    // The entry is dropped at zero, so m_waiting holds only sources with waiting messages and
    // waiting() reads 0 for the rest.
    if (--waiting.count == 0) {
        m_waiting.remove(message.source);
    }
    // Stopped before dispatch, so a handler that enqueues restarts the timer through enqueue().
    if (m_messages.isEmpty()) {
        m_timer.stop();
    }
    // Runs last, on a copy taken off the queue, so the handler sees counts that no longer include
    // this message.
    m_dispatch(message);
}

void MessageQueue::discard(int source) {
    // Also removes that source's departure marker, if one is waiting.
    m_messages.removeIf([source](const QueuedMessage& m) { return m.source == source; });
    m_waiting.remove(source);
    if (m_messages.isEmpty()) {
        m_timer.stop();
    }
}
