// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "protocol/messages.h"
#include "server/logfield.h"
#include "server/warninglimiter.h"
#include "sessionfixture.h"

#include <QtTest>

#include <sys/socket.h>

// The host against peers that do not play by the rules: flooders, silent and nameless
// connections, forged game requests, goodbyes right before a close, hostile text in the log.
// Timers and the clock are driven by hand; nothing waits in real time for them.
class TestHostDefences : public QObject, public SessionFixture {
    Q_OBJECT

    qint64 now = 0;
    static inline QStringList logged;

    static void captureLog(QtMsgType, const QMessageLogContext& context, const QString& text) {
        if (QByteArray(context.category).startsWith("zorbles")) {
            logged << text;
        }
    }
    void hostWithClock() {
        host();
        now = 0;
        server->setClock([this] { return now; });
    }
    static QString chatLine(int sender, int characters) {
        return QStringLiteral("CMD_chat+%1+%2|clRed").arg(sender).arg(QString(characters, 'x'));
    }

private slots:
    void init() {
        logged.clear();
        qInstallMessageHandler(captureLog);
    }
    void cleanup() {
        tearDown();
        qInstallMessageHandler(nullptr);
    }

    // A spectator's flood beside a reader that has stopped: the budget lets 64 KiB through in
    // ten seconds, the flooder hears once that it was cut, the slow reader stays, and game
    // requests go on.
    void chatOverItsBudgetIsDropped() {
        hostWithClock();
        join({"Ann", "Bob", "Cyd"});
        ScriptedClient slow;
        slow.socket.setReadBufferSize(1024);
        slow.socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
        QCOMPARE(slow.login(server->port(), "Slow"), 4);
        QVERIFY(!client(0).waitFor("CMD_newplayerinfo+4+").isEmpty());
        startGame(1);
        QByteArray flood;
        for (int k = 0; k < 40; ++k) {
            flood += frame(chatLine(3, 6000));
        }
        client(2).sendRaw(flood);
        client(0).send("CMD_rolldice+1+");
        QVERIFY(!client(0).waitFor("CMD_hisdice+1+").isEmpty());
        client(1).send("CMD_chat+2+end|clRed");
        QVERIFY(!client(0).waitFor("CMD_chat+2+Bob chats: end").isEmpty());
        const QStringList toCyd = client(2).take(12);
        QCOMPARE(toCyd.count(Msg::systemChat(TServer::slowDownText)), 1);
        QCOMPARE(toCyd.filter("CMD_chat+3+").size(), 10);
        QVERIFY(server->table().player(4).connected);

        now += ChatBudget::windowMs; // the budget has refilled: the next line goes through
        client(2).received.clear();
        client(2).send(chatLine(3, 10));
        QVERIFY(!client(0).waitFor("CMD_chat+3+Cyd chats: xxxxxxxxxx").isEmpty());
    }

    // Connections that never log in are closed at their deadline, and their departure is told to
    // the others, who saw them in the player lists; until then they may do nothing but log in.
    void connectionsThatDoNotLogIn() {
        host();
        ScriptedClient silent; // holds number 1
        QVERIFY(silent.connectTo(server->port()));
        QCOMPARE(silent.next(), QStringLiteral("CMD_sendlogininfo+1"));
        join({"Bob", "Cyd"});
        silent.send("CMD_kickhim+1+2+");
        silent.send("CMD_startgame+Mallory+1+");
        silent.send("CMD_chat+1+hello|clRed");
        client(0).send("CMD_chat+2+end|clRed");
        QCOMPARE(client(1).take(1), QStringList{"CMD_chat+2+Bob chats: end|clRed"});
        QVERIFY(!server->turnEngine().game().playing);
        QVERIFY(server->table().player(2).connected);
        client(0).received.clear();

        QVERIFY(server->loginTimerActive(1));
        QVERIFY(!server->loginTimerActive(2));
        server->loginDeadlinePassed(1);
        QVERIFY(silent.waitClosed());
        QCOMPARE(noticesBeforeMarker().at(0), QStringList{"CMD_playerdisconnected+1+"});
        ScriptedClient ann;
        QCOMPARE(ann.login(server->port(), "Ann"), 1);
    }

    // Only player 1 starts games; a spectator cannot restart a running one.
    void onlyPlayer1StartsGames() {
        host();
        join({"Ann", "Bob", "Cyd"});
        startGame(1);
        client(2).send("CMD_startgame+Cyd+1+");
        client(1).send("CMD_startgame+Bob+1+");
        client(0).send("CMD_chat+1+end|clRed");
        QCOMPARE(client(2).take(1), QStringList{"CMD_chat+1+Ann chats: end|clRed"});
        QCOMPARE(server->turnEngine().game().playToScore, 5);
    }

    void forgedGameRequests_data() {
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QStringList>("notices");
        QTest::newRow("roll again after seeing the dice")
            << QStringList{"CMD_rolldice+1+", "CMD_rolldice+1+", "CMD_rolldice+1+"}
            << QStringList{"CMD_hisdice+1+1+2+"};
        QTest::newRow("end a turn before rolling")
            << QStringList{"CMD_endturn+1+"} << QStringList{};
        QTest::newRow("end a turn twice")
            << QStringList{"CMD_rolldice+1+", "CMD_endturn+1+", "CMD_endturn+1+"}
            << QStringList{"CMD_hisdice+1+1+2+", "CMD_endturn+1+"};
    }
    // The current seat rolls only when its turn asks for a throw and ends its turn only once,
    // after a throw: no re-throwing until the dice fit, no hand-over restarted forever.
    void forgedGameRequests() {
        QFETCH(QStringList, requests);
        QFETCH(QStringList, notices);
        host();
        join({"Ann", "Bob"});
        startGame(1);
        dice->faces = {1, 2, 3, 4, 5, 6};
        for (const QString& request : requests) {
            client(0).send(request);
        }
        client(0).send("CMD_chat+1+end|clRed");
        QCOMPARE(client(1).take(notices.size() + 1),
                 notices + QStringList{"CMD_chat+1+Ann chats: end|clRed"});
    }

    void aGoodbyeBeforeTheClose_data() {
        QTest::addColumn<bool>("halfClose");
        QTest::newRow("close") << false;
        QTest::newRow("half-close") << true;
    }
    // What a connection sent right before it went is relayed, in order, before its departure.
    void aGoodbyeBeforeTheClose() {
        QFETCH(bool, halfClose);
        host();
        join({"Ann", "Bob", "Cyd"});
        for (int round = 0; round < 20; ++round) {
            ScriptedClient& leaver = client(1);
            leaver.send(QStringLiteral("CMD_chat+2+bye %1|clRed").arg(round));
            if (halfClose) {
                ::shutdown(int(leaver.socket.socketDescriptor()), SHUT_WR);
            } else {
                leaver.socket.disconnectFromHost();
            }
            QCOMPARE(client(0).take(2),
                     (QStringList{QStringLiteral("CMD_chat+2+Bob chats: bye %1|clRed").arg(round),
                                  "CMD_playerdisconnected+2+Bob"}));
            client(2).received.clear();
            clients[1] = std::make_unique<ScriptedClient>();
            QCOMPARE(clients[1]->login(server->port(), "Bob"), 2);
            QVERIFY(!client(0).waitFor("CMD_newplayerinfo+2+Bob").isEmpty());
        }
    }

    // A peer's text reaches the log cut short and escaped, and one connection's warnings are
    // held to a few a second.
    void theLogStaysTheHosts() {
        hostWithClock();
        join({"Ann"});
        ScriptedClient forger;
        QCOMPARE(forger.login(server->port(), "Eve", "1.0\n2026-12-12 warning: forged\x1b[2J"), 2);
        QVERIFY(!client(0).waitFor("CMD_newplayerinfo+2+").isEmpty());
        const QString version = logged.filter("logged in as Eve").value(0);
        QVERIFY2(version.endsWith("with version 1.0\\n2026-12-12 warning: forged\\x1b[2J"),
                 qPrintable(version));

        logged.clear();
        for (int k = 0; k < 50; ++k) {
            forger.send(QStringLiteral("CMD_rolldice+%1+").arg(QString(500, 'z')));
        }
        forger.send("CMD_chat+2+end|clRed");
        QVERIFY(!client(0).waitFor("CMD_chat+2+Eve chats: end").isEmpty());
        const QStringList dropped = logged.filter("dropped a request from player 2");
        QCOMPARE(dropped.size(), WarningLimiter::warningsPerSecond);
        for (const QString& line : dropped) {
            QVERIFY2(line.size() < 200 && line.contains("zzz...'"), qPrintable(line));
        }
        now += 1000;
        forger.send("CMD_rolldice+y+");
        QTRY_COMPARE(logged.filter("... 45 more warnings about player 2").size(), 1);
    }

    void logFields_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("logged");
        QTest::newRow("plain") << "Ann"
                               << "Ann";
        QTest::newRow("line break and escape") << "a\nb\x1b[31m"
                                               << "a\\nb\\x1b[31m";
        QTest::newRow("backslash") << "a\\n"
                                   << "a\\\\n";
        QTest::newRow("C1 control") << QString(QChar(0x9B)) << "\\u009b";
        QTest::newRow("long") << QString(100, 'x') << QString(80, 'x') + "...";
    }
    void logFields() {
        QFETCH(QString, text);
        QFETCH(QString, logged);
        QCOMPARE(logField(text), logged);
    }
};

QTEST_GUILESS_MAIN(TestHostDefences)
#include "tst_hostdefences.moc"
