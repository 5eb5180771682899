// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "net/framer.h"

#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// A dedicated host in its own process, as players meet it, with blocking loopback clients.
class HostProcess {
public:
    HostProcess();
    ~HostProcess();

    quint16 port() const { return m_port; }
    qint64 pid() const { return m_process.processId(); }
    // The host's user and system CPU time so far, in clock ticks.
    qint64 cputicks() const;

private:
    QTemporaryDir m_datafolder;
    QProcess m_process;
    quint16 m_port = 0;
};

class BlockingClient {
public:
    // Connects and logs in; the number is the one the host handed out.
    BlockingClient(quint16 port, const QString& name);

    void send(const QString& message);
    // Blocks until the next message has arrived and returns it; empty on time-out.
    QString next(int timeoutms = 5000);
    // Blocks until a message with the prefix arrives; the ones before it are dropped.
    QString waitfor(const QString& prefix, int timeoutms = 5000);

    int number = 0;

private:
    QTcpSocket m_socket;
    Framer m_framer;
    QStringList m_received;
};

// Nine logged-in clients, each having seen everyone's login.
std::vector<std::unique_ptr<BlockingClient>> fillgame(quint16 port);
