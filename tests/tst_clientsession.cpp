// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/clientsession.h"
#include "client/clientstate.h"
#include "client/gamemodel.h"
#include "client/noticedispatcher.h"
#include "net/sockexception.h"
#include "server/tserver.h"
#include "support/scripteddice.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

#include <memory>

// The client's connection against a host in the same process, over loopback.
class TestClientSession : public QObject {
    Q_OBJECT

    std::unique_ptr<TServer> server;
    std::unique_ptr<ClientSession> session;
    std::unique_ptr<ClientState> state;
    std::unique_ptr<GameModel> game;
    std::unique_ptr<NoticeDispatcher> dispatcher;
    QStringList lines;

private slots:
    void init() {
        QLoggingCategory::setFilterRules(QStringLiteral("zorbles.*.info=false"));
        server = std::make_unique<TServer>(
            TServer::HostKind::Windowed, [] { return 1000; }, std::make_unique<ScriptedDice>());
        server->startListening(QStringLiteral("0"));
        session = std::make_unique<ClientSession>();
        state = std::make_unique<ClientState>();
        game = std::make_unique<GameModel>(*state);
        dispatcher = std::make_unique<NoticeDispatcher>(*state, *game);
        state->setPlayerName(QStringLiteral("Ann"));
        lines.clear();
        connect(session.get(), &ClientSession::noticeReceived, dispatcher.get(),
                &NoticeDispatcher::dispatch);
        connect(state.get(), &ClientState::requestToSend, session.get(), &ClientSession::send);
        connect(state.get(), &ClientState::systemLine, this,
                [this](const QString& line) { lines << line; });
    }
    void cleanup() {
        dispatcher.reset();
        state.reset();
        session.reset();
        server.reset();
    }

    void logsInAndGoesQuiet() {
        session->open(QStringLiteral("127.0.0.1"), QString::number(server->port()));
        QTRY_COMPARE(lines, QStringList{"You are Connected."});
        QCOMPARE(state->myPlayer(), 1);
        QCOMPARE(server->table().player(1).name, QStringLiteral("Ann"));
        // Nothing waits, so the queue's timer sleeps.
        QCOMPARE(session->waiting(), 0);
        QVERIFY(!session->queueTimerActive());
    }

    void theEndOfTheConnectionIsReported() {
        QSignalSpy closed(session.get(), &ClientSession::connectionClosed);
        session->open(QStringLiteral("127.0.0.1"), QString::number(server->port()));
        QTRY_VERIFY(state->loggedIn());
        QVERIFY(!session->connectTimerActive());
        server->closeAll();
        QTRY_COMPARE(closed.count(), 1);
        QCOMPARE(closed.first().first().value<ClientSession::Ending>(),
                 ClientSession::Ending::HostEnded);
    }

    // An attempt that fails says why, once, and may be made again.
    void aFailedAttemptSaysWhy() {
        QSignalSpy failed(session.get(), &ClientSession::openFailed);
        QSignalSpy closed(session.get(), &ClientSession::connectionClosed);
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const QString freePort = QString::number(probe.serverPort());
        probe.close();
        session->open(QStringLiteral("127.0.0.1"), freePort);
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.last().first().toString(), QStringLiteral("the connection was refused"));
        QVERIFY(!session->connectTimerActive());

        // No answer in time: the attempt is given up, and nothing connects later.
        session->open(QStringLiteral("127.0.0.1"), QString::number(server->port()));
        session->connectTimedOut();
        QCOMPARE(failed.count(), 2);
        QCOMPARE(failed.last().first().toString(),
                 QStringLiteral("there was no answer within 10 seconds"));

        // Again, and this time it connects.
        session->open(QStringLiteral("127.0.0.1"), QString::number(server->port()));
        QTRY_VERIFY(state->loggedIn());
        QCOMPARE(failed.count(), 2);
        QCOMPARE(closed.count(), 0);
    }

    // Host names are resolved without blocking the window: a name that cannot exist (it has a
    // blank, so no name server is asked) is reported once the resolver answers and leaves the
    // connection free for another name; "localhost" connects. A malformed address throws at once.
    void hostNames() {
        QSignalSpy failed(session.get(), &ClientSession::openFailed);
        QVERIFY_THROWS_EXCEPTION(
            ESockException, session->open(QStringLiteral("999.0.0.1"), QStringLiteral("7772")));
        session->open(QStringLiteral("no such host"), QStringLiteral("7772"));
        QCOMPARE(failed.count(), 0);
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("the name was not found"));

        session->open(QStringLiteral("localhost"), QString::number(server->port()));
        QTRY_VERIFY(state->loggedIn());
        QCOMPARE(failed.count(), 1);
    }

    // The link to the lobby's port is opened and held; where nothing listens it changes nothing.
    void theLobbyLinkIsOpenedAndHeld() {
        QTcpServer lobby;
        QVERIFY(lobby.listen(QHostAddress::LocalHost));
        session->openLobbyLink(QString::number(lobby.serverPort()));
        QVERIFY(lobby.waitForNewConnection(5000));
        QTcpSocket* link = lobby.nextPendingConnection();

        ClientSession refused;
        refused.openLobbyLink(QString::number(lobby.serverPort() == 1 ? 2 : 1));
        refused.openLobbyLink(QStringLiteral("no such service"));
        session->open(QStringLiteral("127.0.0.1"), QString::number(server->port()));
        QTRY_VERIFY(state->loggedIn());
        // A whole login went back and forth meanwhile: the link is still held and nothing came.
        QCOMPARE(link->state(), QAbstractSocket::ConnectedState);
        QCOMPARE(link->bytesAvailable(), 0);
    }

    void aHostThatFloodsIsLeft() {
        QTcpServer flooder;
        QVERIFY(flooder.listen(QHostAddress::LocalHost));
        QSignalSpy closed(session.get(), &ClientSession::connectionClosed);
        session->open(QStringLiteral("127.0.0.1"), QString::number(flooder.serverPort()));
        QVERIFY(flooder.waitForNewConnection(5000));
        QTcpSocket* host = flooder.nextPendingConnection();
        const QByteArray notice("CMD_wrongversion+\xFF");
        host->write(notice.repeated(ClientSession::maxWaitingNotices + 10));
        QTRY_COMPARE(closed.count(), 1);
        QCOMPARE(closed.first().first().value<ClientSession::Ending>(),
                 ClientSession::Ending::Lost);
        QVERIFY(session->waiting() <= ClientSession::maxWaitingNotices);
    }
};

QTEST_GUILESS_MAIN(TestClientSession)
#include "tst_clientsession.moc"
