// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "support/scriptedclient.h"

#include "protocol/commandwords.h"
#include "protocol/messages.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

// Each arrival is handed to the framer, and whatever messages it returns are queued on received.
// This connection is made before any in waitUntil, so the queue is filled before a waiting loop is
// told to quit.
ScriptedClient::ScriptedClient() {
    QObject::connect(&socket, &QTcpSocket::readyRead,
                     [this] { received << m_framer.append(socket.readAll()); });
}

bool ScriptedClient::connectTo(quint16 port) {
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    return waitUntil([this] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000);
}

void ScriptedClient::sendRaw(const QByteArray& bytes) {
    socket.write(bytes);
    // Flushes so the bytes go out now, without a pass of the event loop.
    socket.flush();
}

QStringList ScriptedClient::take(int count, int timeoutMs) {
    // Everything queued is returned: more than count when more came, and fewer on time-out.
    waitUntil([this, count] { return received.size() >= count; }, timeoutMs);
    QStringList taken = received;
    received.clear();
    return taken;
}

QString ScriptedClient::next(int timeoutMs) {
    if (!waitUntil([this] { return !received.isEmpty(); }, timeoutMs)) {
        return QString();
    }
    return received.takeFirst();
}

// Messages before the first one starting with prefix are dropped, and the ones after it stay
// queued; an empty string means none came in time.
QString ScriptedClient::waitFor(const QString& prefix, int timeoutMs) {
    QString found;
    waitUntil(
        [&] {
            while (!received.isEmpty()) {
                const QString message = received.takeFirst();
                if (message.startsWith(prefix)) {
                    found = message;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

bool ScriptedClient::waitClosed(int timeoutMs) {
    return waitUntil([this] { return socket.state() == QAbstractSocket::UnconnectedState; },
                     timeoutMs);
}

int ScriptedClient::login(quint16 port, const QString& name, const QString& version) {
    if (!connectTo(port)) {
        return 0;
    }
    const QString offer = waitFor(QString(Cmd::sendLoginInfo) + QLatin1Char('+'));
    // The number follows the offer's first '+'. A missed offer is empty, its sliced text is empty
    // too and gives 0, and then no login is sent.
    number = offer.sliced(offer.indexOf(QLatin1Char('+')) + 1).toInt();
    if (number != 0) {
        send(Msg::loginInfo(number, version, name));
    }
    return number;
}

bool ScriptedClient::waitUntil(const std::function<bool()>& done, int timeoutMs) {
    if (done()) {
        return true;
    }
    const QDeadlineTimer deadline(timeoutMs);
    QEventLoop loop;
    QTimer wake;
    wake.setSingleShot(true);
    QObject::connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Arrivals and state changes end each loop pass at once, so the condition is checked again as
    // soon as something happens.
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::stateChanged, &loop, &QEventLoop::quit);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        // Wakes at least every 10 ms, for conditions that no signal of this socket announces.
        wake.start(std::min<qint64>(deadline.remainingTime(), 10));
        loop.exec();
    }
    return true;
}
