// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "server/tserver.h"
#include "support/scriptedclient.h"
#include "support/scripteddice.h"

#include <QtTest>

#include <memory>
#include <vector>

// A host on a free loopback port with scripted clients, for the tests of the host's session.
// The bot acts every few milliseconds; the engine's hand-over timer is driven by the tests.
class SessionFixture {
protected:
    std::unique_ptr<TServer> server;
    ScriptedDice* dice = nullptr;
    std::vector<std::unique_ptr<ScriptedClient>> clients;

    void host(TServer::HostKind kind = TServer::HostKind::Dedicated) {
        auto scripted = std::make_unique<ScriptedDice>();
        dice = scripted.get();
        server = std::make_unique<TServer>(
            kind, [] { return 5; }, std::move(scripted));
        server->startListening(QStringLiteral("0"));
    }

    ScriptedClient& client(int index) { return *clients[index]; }

    // Logs the names in, in order, and waits until everyone has seen the last login.
    void join(const QStringList& names) {
        for (const QString& name : names) {
            clients.push_back(std::make_unique<ScriptedClient>());
            QVERIFY(clients.back()->login(server->port(), name) != 0);
            const QString welcome =
                QStringLiteral("CMD_newplayerinfo+%1+").arg(clients.back()->number);
            for (auto& c : clients) {
                if (c->socket.state() == QAbstractSocket::ConnectedState) {
                    QVERIFY2(!c->waitFor(welcome).isEmpty(), qPrintable(name));
                }
            }
        }
        for (auto& c : clients) {
            c->received.clear();
        }
    }

    // Instead of waiting a while for stray notices: client `from` sends a chat line, which the
    // host handles after everything it was sent before, and each client's notices up to that
    // line are returned (the line itself taken and left out); a client that is closed gets an
    // empty list, and a connected one that never gets the line fails the test.
    std::vector<QStringList> noticesBeforeMarker(int from = 0) {
        const QString marker = QStringLiteral(" chats: marker|clRed");
        client(from).send(QStringLiteral("CMD_chat+%1+marker|clRed").arg(client(from).number));
        std::vector<QStringList> before;
        for (auto& c : clients) {
            QStringList got;
            if (c->socket.state() == QAbstractSocket::ConnectedState) {
                for (QString notice = c->next(); !notice.endsWith(marker); notice = c->next()) {
                    if (notice.isEmpty()) {
                        QTest::qFail("a client never got the marker", __FILE__, __LINE__);
                        break;
                    }
                    got << notice;
                }
            }
            before.push_back(got);
        }
        return before;
    }

    void startGame(int firstSeat) {
        dice->starters = {firstSeat - 1};
        client(0).send(QStringLiteral("CMD_startgame+Ann+5+"));
        for (auto& c : clients) {
            QCOMPARE(c->waitFor(QStringLiteral("CMD_nextplayer+")),
                     QStringLiteral("CMD_nextplayer+%1+0").arg(firstSeat));
            c->received.clear();
        }
    }

    void tearDown() {
        clients.clear();
        server.reset();
    }
};
