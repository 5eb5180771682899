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

    // Lets the event loop run long enough for stray messages to arrive.
    static void settle() { QTest::qWait(50); }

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
