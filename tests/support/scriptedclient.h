// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "net/framer.h"

#include <QTcpSocket>
#include <QTest>

// A test's stand-in for a game client on loopback: it frames what the host sends and can send
// any bytes, well-formed or not.
class ScriptedClient {
public:
    ScriptedClient()
    {
        QObject::connect(&socket, &QTcpSocket::readyRead,
                         [this] { received << framer.append(socket.readAll()); });
    }

    bool connectto(quint16 port)
    {
        socket.connectToHost(QStringLiteral("127.0.0.1"), port);
        return QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::ConnectedState; },
                               5000);
    }

    void send(const QString& message) { sendraw(frame(message)); }
    void sendraw(const QByteArray& bytes)
    {
        socket.write(bytes);
        socket.flush();
    }

    // Waits until `count` messages have arrived (in all, since the last take) and returns them.
    QStringList take(int count, int timeoutms = 5000)
    {
        [[maybe_unused]] const bool arrived = QTest::qWaitFor([this, count] { return received.size() >= count; }, timeoutms);
        QStringList taken = received;
        received.clear();
        return taken;
    }

    // Waits for a message that starts with `prefix`; returns it, or an empty text on time-out.
    // Messages before it are dropped.
    QString waitfor(const QString& prefix, int timeoutms = 5000)
    {
        QString found;
        [[maybe_unused]] const bool seen = QTest::qWaitFor(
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
            timeoutms);
        return found;
    }

    bool waitclosed(int timeoutms = 5000)
    {
        return QTest::qWaitFor(
            [this] { return socket.state() == QAbstractSocket::UnconnectedState; }, timeoutms);
    }

    // Connects and logs in under the number the host hands out; returns that number or 0.
    int login(quint16 port, const QString& name, const QString& version = QStringLiteral("1.0.0"))
    {
        if (!connectto(port)) {
            return 0;
        }
        const QString offer = waitfor(QStringLiteral("CMD_sendlogininfo+"));
        number = offer.mid(int(qstrlen("CMD_sendlogininfo+"))).toInt();
        if (number != 0) {
            send(QStringLiteral("CMD_logininfo+%1+%2+%3").arg(number).arg(version, name));
        }
        return number;
    }

    QTcpSocket socket;
    Framer framer;
    QStringList received;
    int number = 0;
};
