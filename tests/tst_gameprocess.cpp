// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "support/gameprocess.h"
#include "support/hostprocess.h"
#include "support/processstats.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

#include <signal.h>

// The game as players start it: real processes, each with a session of its own, on loopback.
class TestGameProcess : public QObject {
    Q_OBJECT

    // The instances the games started in their own places, as their logs name them; they are
    // asked to end with the test.
    struct Successors {
        QList<qint64> pids;

        void add(const QString& log) {
            const QRegularExpression started("started the next instance, process (\\d+)");
            const QRegularExpressionMatch match = started.match(log);
            QVERIFY2(match.hasMatch(), qPrintable(log));
            pids << match.captured(1).toLongLong();
        }
        ~Successors() {
            for (const qint64 pid : pids) {
                ::kill(pid_t(pid), SIGTERM);
            }
            QDeadlineTimer deadline(10000);
            for (const qint64 pid : pids) {
                while (::kill(pid_t(pid), 0) == 0 && !deadline.hasExpired()) {
                    QThread::msleep(20);
                }
            }
        }
    };

private slots:
    void helpAndVersion_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("printed");
        QTest::newRow("help") << "--help"
                              << "--data-dir <DIR>";
        QTest::newRow("version") << "--version"
                                 << "zorbles 1.0.0";
        // By the command's name, wherever it was started from, with the lobby's parameters
        // optional.
        QTest::newRow("usage") << "--help"
                               << "Usage: zorbles [options] [name [host [true]]]\n"
                                  "       zorbles --server [--port <N>] [--data-dir <DIR>]\n\n"
                                  "Options:\n";
    }
    void helpAndVersion() {
        QFETCH(QString, option);
        QFETCH(QString, printed);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY")); // needs no display
        process.setProcessEnvironment(environment);
        process.start(zorblesExecutable(), {option});
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 0);
        const QString output = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY2(output.contains(printed), qPrintable(output));
    }

    // A host started with the lobby's parameters and a joiner, each on its own screen: both log
    // in, each sees the other in the right seat, a line typed on the joiner reaches both (the
    // blank after "chats:" and the one the name's prefix gets give two), and when the host's
    // program ends the joiner says so, and ends on a stop signal.
    void twoPlayersMeetChatAndPart() {
        VirtualDisplay hostScreen;
        VirtualDisplay display;
        QVERIFY2(!hostScreen.name().isEmpty() && !display.name().isEmpty(), "Xvfb did not start");
        const QString port = freeLoopbackPort();
        GameProcess host({"--port", port, "Ann", "127.0.0.1", "true"}, hostScreen.name());
        QVERIFY2(host.waitForLog("chat: You are Connected."), qPrintable(host.log()));
        GameProcess joiner({"--port", port, "Bob", "127.0.0.1", "join"}, display.name());
        QVERIFY2(joiner.waitForLog("logged in as player 2"), qPrintable(joiner.log()));
        QVERIFY2(joiner.waitForLog("board turned for seat 2"), qPrintable(joiner.log()));
        QVERIFY2(joiner.waitForLog("seat 1 shows Ann"), qPrintable(joiner.log()));
        QVERIFY2(joiner.waitForLog("seat 2 shows Bob"), qPrintable(joiner.log()));
        QVERIFY2(host.waitForLog("seat 2 shows Bob"), qPrintable(host.log()));

        qputenv("DISPLAY", display.name().toLocal8Bit());
        const QString window = runTool("xdotool",
                                       {"search", "--sync", "--onlyvisible", "--pid",
                                        QString::number(joiner.pid()), "--name", "Zorbles by"},
                                       20000)
                                   .split('\n')
                                   .value(0);
        QVERIFY2(!window.isEmpty(), "the joiner's window was not found");
        runTool("xdotool", {"windowfocus", "--sync", window});
        runTool("xdotool", {"type", "--delay", "20", "hello from Bob"});
        runTool("xdotool", {"key", "Return"});
        QVERIFY2(joiner.waitForLog("chat: Bob chats:  hello from Bob"), qPrintable(joiner.log()));
        QVERIFY2(host.waitForLog("chat: Bob chats:  hello from Bob"), qPrintable(host.log()));

        host.process().terminate();
        QVERIFY(host.process().waitForFinished(10000));
        QVERIFY2(host.process().exitStatus() == QProcess::NormalExit &&
                     host.process().exitCode() == 0,
                 qPrintable(host.log()));
        QVERIFY2(joiner.waitForLog("box: The host has ended the game."), qPrintable(joiner.log()));
        joiner.process().terminate();
        QVERIFY2(joiner.process().waitForFinished(10000), qPrintable(joiner.log()));
        QCOMPARE(joiner.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(joiner.process().exitCode(), 0);
    }

    // A stop signal ends the window at once with status 0, whatever box is open: one about a
    // host that cannot start, a join that cannot connect, or a game whose host ended it. A solo
    // game whose port is taken plays on another.
    void aStopSignalEndsTheWindowWhateverBoxIsOpen_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("box");
        QTest::newRow("hosting on a taken port")
            << "host"
            << "box: Listen - Error Binding Socket: the port is already in use";
        QTest::newRow("joining nobody") << "join"
                                        << "box: Could not join the game at 127.0.0.1";
        QTest::newRow("the host ended") << "ended"
                                        << "box: The host has ended the game.";
    }
    void aStopSignalEndsTheWindowWhateverBoxIsOpen() {
        QFETCH(QString, what);
        QFETCH(QString, box);
        QTcpServer taken;
        QVERIFY(taken.listen(QHostAddress::Any));
        const QString takenPort = QString::number(taken.serverPort());
        const QString freePort = freeLoopbackPort();
        QTemporaryDir hostFolder;
        std::unique_ptr<HostProcess> host;
        QStringList arguments;
        if (what == "host") {
            arguments = {"--port", takenPort, "Ann", "127.0.0.1", "true"};
        } else if (what == "join") {
            arguments = {"--port", freePort, "Fay", "127.0.0.1", "join"};
        } else {
            host = std::make_unique<HostProcess>(hostFolder.path());
            QVERIFY(host->port() != 0);
            arguments = {"--port", QString::number(host->port()), "Fay", "127.0.0.1", "join"};
        }
        GameProcess game(arguments, QString());
        if (what == "ended") {
            QVERIFY2(game.waitForLog("chat: You are Connected."), qPrintable(game.log()));
            host.reset();
        }
        QVERIFY2(game.waitForLog(box), qPrintable(game.log()));
        game.process().terminate();
        QVERIFY2(game.process().waitForFinished(10000), qPrintable(game.log()));
        QCOMPARE(game.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(game.process().exitCode(), 0);

        // A solo game needs no port of its own: with this one taken it plays on another.
        GameProcess solo({"--port", takenPort}, QString());
        QVERIFY2(solo.waitForLog("chat: You are Connected."), qPrintable(solo.log()));
        QVERIFY(!solo.log().contains("box:"));
    }

    // A host and a joiner start a game to one point and both step back, so the bot plays both
    // seats at its fastest while a third process watches offscreen; all three see the same final
    // board, and the sounds that played all along brought up no box on machines without audio.
    void aNetworkedGameEndsTheSameEverywhere() {
        VirtualDisplay hostScreen;
        VirtualDisplay joinerScreen;
        QVERIFY2(!hostScreen.name().isEmpty() && !joinerScreen.name().isEmpty(),
                 "Xvfb did not start");
        const QString port = freeLoopbackPort();
        GameProcess host({"--port", port, "Ann", "127.0.0.1", "true"}, hostScreen.name(), {},
                         "[Zorbles]\r\nBotspeed=500\r\n");
        QVERIFY2(host.waitForLog("chat: You are Connected."), qPrintable(host.log()));
        GameProcess joiner({"--port", port, "Bob", "127.0.0.1", "join"}, joinerScreen.name());
        QVERIFY2(host.waitForLog("seat 2 shows Bob"), qPrintable(host.log()));
        GameProcess spy({"--port", port, "Cyd", "127.0.0.1", "join"}, QString());
        QVERIFY2(spy.waitForLog("chat: You are spying."), qPrintable(spy.log()));

        QVERIFY(pressKeys(hostScreen.name(), host.pid(), "Zorbles by", {"alt+f", "Return"}));
        QVERIFY(pressKeys(hostScreen.name(), host.pid(), "Game Start",
                          {"Down", "Down", "Down", "Down", "Return"}));
        QVERIFY2(joiner.waitForLog("chat: Ann has started a game."), qPrintable(joiner.log()));
        QVERIFY(pressKeys(hostScreen.name(), host.pid(), "Zorbles by", {"alt+o", "Up", "Return"}));
        QVERIFY(
            pressKeys(joinerScreen.name(), joiner.pid(), "Zorbles by", {"alt+o", "Up", "Return"}));
        QVERIFY2(spy.waitForLog("chat: Bob is just watching"), qPrintable(spy.log()));
        QVERIFY2(spy.log().contains("chat: Ann is just watching"), qPrintable(spy.log()));

        const QRegularExpression finalBoard("game over: .*( board .*)");
        QStringList boards;
        for (GameProcess* process : {&host, &joiner, &spy}) {
            QVERIFY2(process->waitForLog("game over:", 180000), qPrintable(process->log()));
            boards << finalBoard.match(process->log()).captured(1);
        }
        QCOMPARE(boards[1], boards[0]);
        QCOMPARE(boards[2], boards[0]);
        const bool annWon = host.log().contains("game over: You have Won the Game!");
        QVERIFY2(annWon || host.log().contains("game over: Bob has Won the Game!"),
                 qPrintable(host.log()));
        QVERIFY(boards[0].endsWith(annWon ? " points 1 0" : " points 0 1"));
        QVERIFY(joiner.log().contains(annWon ? "game over: Ann has Won the Game!"
                                             : "game over: You have Won the Game!"));
        QVERIFY(spy.log().contains(annWon ? "game over: Ann has Won the Game!"
                                          : "game over: Bob has Won the Game!"));
        // Sounds were on all game long on machines without audio: no box came up for it.
        QCOMPARE(visibleWindowTitles(hostScreen.name(), host.pid()),
                 QStringList{"Zorbles by Vorn77 Software"});
        QCOMPARE(visibleWindowTitles(joinerScreen.name(), joiner.pid()),
                 QStringList{"Zorbles by Vorn77 Software"});
    }

    // A solo player turns to hosting through "Host or Join a Game...", and another solo player
    // joins that game from the same dialog, picking the address it remembers: each program
    // hands over to a new instance with the lobby's parameters, which logs in where it should.
    void soloPlayersHostAndJoinFromTheDialog() {
        VirtualDisplay hostScreen;
        VirtualDisplay joinerScreen;
        QVERIFY2(!hostScreen.name().isEmpty() && !joinerScreen.name().isEmpty(),
                 "Xvfb did not start");
        const QString port = freeLoopbackPort();
        GameProcess host({"--port", port}, hostScreen.name(), {},
                         "[Zorbles]\r\nPlayerName=Ann\r\n");
        QVERIFY2(host.waitForLog("chat: You are Connected."), qPrintable(host.log()));
        GameProcess joiner({"--port", freeLoopbackPort()}, joinerScreen.name(), {},
                           "[Zorbles]\r\nPlayerName=Bob\r\nRecentHosts=127.0.0.1:" +
                               port.toLatin1() + ",elsewhere\r\n");
        QVERIFY2(joiner.waitForLog("chat: You are Connected."), qPrintable(joiner.log()));
        Successors successors;

        QVERIFY(
            pressKeys(hostScreen.name(), host.pid(), "Zorbles by", {"alt+f", "Down", "Return"}));
        QVERIFY(pressKeys(hostScreen.name(), host.pid(), "Host or Join a Game", {"Return"}));
        QVERIFY2(host.process().waitForFinished(10000), qPrintable(host.log()));
        successors.add(host.log());
        QVERIFY2(host.waitForLog("seat 1 shows Ann", 20000, true), qPrintable(host.log()));

        QVERIFY(pressKeys(joinerScreen.name(), joiner.pid(), "Zorbles by",
                          {"alt+f", "Down", "Return"}));
        QVERIFY(pressKeys(joinerScreen.name(), joiner.pid(), "Host or Join a Game", {"Return"}));
        QVERIFY2(joiner.process().waitForFinished(10000), qPrintable(joiner.log()));
        successors.add(joiner.log());
        QVERIFY2(joiner.waitForLog("logged in as player 2", 20000, true), qPrintable(joiner.log()));
        QVERIFY2(joiner.waitForLog("seat 1 shows Ann", 10000, true), qPrintable(joiner.log()));
        QVERIFY2(host.waitForLog("seat 2 shows Bob", 10000, true), qPrintable(host.log()));
    }

    void aSecondStartBringsTheFirstForward() {
        const QString port = freeLoopbackPort();
        GameProcess first({"--port", port}, QString());
        QVERIFY2(first.waitForLog("chat: You are Connected."), qPrintable(first.log()));
        GameProcess second({"--port", port}, QString(), first.sessionFolder());
        QVERIFY(second.process().waitForFinished(10000));
        QCOMPARE(second.process().exitCode(), 0);
        QVERIFY(!second.log().contains("chat:"));
        QVERIFY2(first.waitForLog("asked this window to come forward"), qPrintable(first.log()));
        // A third start in a session of its own is a game of its own.
        GameProcess elsewhere({"--port", freeLoopbackPort()}, QString());
        QVERIFY2(elsewhere.waitForLog("chat: You are Connected."), qPrintable(elsewhere.log()));
    }
};

QTEST_GUILESS_MAIN(TestGameProcess)
#include "tst_gameprocess.moc"
