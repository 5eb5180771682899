// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "bench/hostprocess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

HostProcess::HostProcess() {
    m_process.setProgram(QStringLiteral(ZORBLES_EXECUTABLE));
    // Port 0 is asked for, and the real port is read from the log below. The data folder can be
    // used here because m_datafolder is declared before m_process and so is constructed first.
    m_process.setArguments({"--server", "--port", "0", "--data-dir", m_datafolder.path()});
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start();
    if (!m_process.waitForStarted()) {
        throw std::runtime_error("the host did not start");
    }
    const QRegularExpression listening(QStringLiteral("listening on port (\\d+)"));
    QString log;
    // Reads standard error in 100 ms slices for up to 10 s, keeping everything read, since the
    // announcement can be split across reads.
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        m_process.waitForReadyRead(100);
        log += QString::fromUtf8(m_process.readAllStandardError());
        const QRegularExpressionMatch match = listening.match(log);
        if (match.hasMatch()) {
            m_port = match.captured(1).toUShort();
            // The host logs every login; nobody reads it from here on.
            m_process.setStandardErrorFile(QProcess::nullDevice());
            return;
        }
    }
    throw std::runtime_error("the host did not announce its port");
}

HostProcess::~HostProcess() {
    // Waits up to 5 s for the host to end before the destructor returns.
    m_process.terminate();
    m_process.waitForFinished(5000);
}

// Returns -1 when the stat file cannot be opened, for instance after the process has gone.
qint64 HostProcess::cputicks() const {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid()));
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    // Fields after the command name's closing bracket; utime and stime are the 12th and 13th.
    const QByteArray text = stat.readAll();
    // Searching from the last ')' keeps spaces or brackets in the command name from shifting the
    // fields; a missing field reads as an empty value and counts as 0.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.value(11).toLongLong() + fields.value(12).toLongLong();
}

BlockingClient::BlockingClient(quint16 port, const QString& name) {
    m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!m_socket.waitForConnected(5000)) {
        throw std::runtime_error("could not connect to the host");
    }
    // Answers the host's offer with the same number, a version of 1.0.0 and the name. When the
    // offer times out, the empty string makes the number 0.
    const QString offer = waitfor(QStringLiteral("CMD_sendlogininfo+"));
    number = offer.mid(int(qstrlen("CMD_sendlogininfo+"))).toInt();
    send(QStringLiteral("CMD_logininfo+%1+1.0.0+%2").arg(number).arg(name));
}

void BlockingClient::send(const QString& message) {
    m_socket.write(frame(message));
    // Pushes the bytes out now, since no event loop runs while the benchmarks block.
    m_socket.flush();
}

QString BlockingClient::next(int timeoutms) {
    QDeadlineTimer deadline(timeoutms);
    while (m_received.isEmpty()) {
        // Each wait gets only the time left, so the whole call stays within timeoutms.
        if (deadline.hasExpired() || !m_socket.waitForReadyRead(int(deadline.remainingTime()))) {
            return QString();
        }
        // Only complete messages are queued; what the framer holds back waits for the next read.
        m_received << m_framer.append(m_socket.readAll());
    }
    return m_received.takeFirst();
}

QString BlockingClient::waitfor(const QString& prefix, int timeoutms) {
    QDeadlineTimer deadline(timeoutms);
    while (!deadline.hasExpired()) {
        // Messages without the prefix are discarded, and an empty string from a time-out never
        // matches, so the loop goes on until the deadline.
        const QString message = next(int(deadline.remainingTime()));
        if (message.startsWith(prefix)) {
            return message;
        }
    }
    return QString();
}

std::vector<std::unique_ptr<BlockingClient>> fillgame(quint16 port) {
    std::vector<std::unique_ptr<BlockingClient>> clients;
    // Clients log in one after another as p1..p9.
    for (int i = 1; i <= 9; ++i) {
        clients.push_back(std::make_unique<BlockingClient>(port, QStringLiteral("p%1").arg(i)));
    }
    for (auto& client : clients) {
        // Each client waits for the ninth player's arrival, which also drops the earlier
        // announcements it had received.
        client->waitfor(QStringLiteral("CMD_newplayerinfo+9+"));
    }
    // The last to come also hears who was there before it.
    clients.back()->waitfor(QStringLiteral("CMD_existingplayers+"));
    return clients;
}
