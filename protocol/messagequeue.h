// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QHash>
#include <QQueue>
#include <QString>
#include <QTimer>

#include <functional>

// A received message and the connection it came from (the host's player number; 0 on a client).
// A departure marks where a closed connection's messages end: the host lets it go only once
// everything it sent before has been handled.
struct QueuedMessage {
    int source = 0;
    QString text;
    bool departure = false;
};

// The receive queue of one side: messages are dispatched one per timer tick, in arrival order,
// so a burst is spread over several ticks and a handler's sends go out before the next message
// is taken. The timer runs only while messages wait, so an idle side costs no CPU.
class MessageQueue {
public:
    using Dispatch = std::function<void(const QueuedMessage&)>;

    MessageQueue(std::chrono::milliseconds interval, Dispatch dispatch);

    void enqueue(QueuedMessage message);
    // Dispatches the first waiting message; the timer calls it, and tests may call it directly.
    void tick();
    // Drops the waiting messages of a connection that has gone, so that none of them is taken
    // for a later connection that receives the same number.
    void discard(int source);

    qsizetype waiting(int source) const { return m_waiting.value(source).count; }
    // The characters of a connection's waiting messages.
    qsizetype waitingText(int source) const { return m_waiting.value(source).characters; }
    bool timerActive() const { return m_timer.isActive(); }

private:
    struct Waiting {
        qsizetype count = 0;
        qsizetype characters = 0;
    };

    QQueue<QueuedMessage> m_messages;
    QHash<int, Waiting> m_waiting;
    QTimer m_timer;
    Dispatch m_dispatch;
};
