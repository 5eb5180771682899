// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "protocol/framer.h"

#include <QStringList>
#include <QTcpSocket>

#include <functional>

// A stand-in for a game client on loopback, for tests and benchmarks: it frames what the host
// sends, can send any bytes, well-formed or not, and logs in as the handshake asks. Its waits
// run the event loop, so a host in the same process goes on serving meanwhile, and wake as soon
// as the socket reports something, so they add no delay of their own.
class ScriptedClient {
public:
    ScriptedClient();

    bool connectTo(quint16 port);

    void send(const QString& message) { sendRaw(frame(message)); }
    void sendRaw(const QByteArray& bytes);

    // Waits until `count` messages have arrived (in all, since the last take) and returns them.
    QStringList take(int count, int timeoutMs = 5000);
    // Waits for the next message and returns it; empty on time-out.
    QString next(int timeoutMs = 5000);
    // Waits for a message that starts with `prefix`; returns it, or an empty text on time-out.
    // Messages before it are dropped.
    QString waitFor(const QString& prefix, int timeoutMs = 5000);
    bool waitClosed(int timeoutMs = 5000);

    // Connects and logs in under the number the host hands out; returns that number or 0. The
    // version defaults to the one every released client sends.
    int login(quint16 port, const QString& name, const QString& version = QStringLiteral("1.0.0"));

    QTcpSocket socket;
    QStringList received;
    int number = 0;

private:
    // Runs the event loop until `done` holds or the time is up; answers `done()`.
    bool waitUntil(const std::function<bool()>& done, int timeoutMs);

    Framer m_framer;
};
