// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "support/hostprocess.h"
#include "support/scriptedclient.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

// The real executable as a dedicated host, driven by scripted clients over loopback.
class TestDedicatedHost : public QObject {
    Q_OBJECT

    QTemporaryDir dataFolder;

    // Launches the built executable with the given arguments and waits for it to start.
    void startZorbles(QProcess& process, const QStringList& arguments) {
        process.setProgram(zorblesExecutable());
        process.setArguments(arguments);
        process.start();
        QVERIFY(process.waitForStarted());
    }

private slots:
    // Writes a settings file with CRLF line ends into the temporary folder, which every host in
    // these tests gets as its data folder.
    void initTestCase() {
        QFile ini(dataFolder.filePath("vornlobby.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Lobby]\r\nBotspeed=2000\r\n[zorbles]\r\nbotspeed=500\r\n");
    }

    void theBotPlaysBothSeatsToTheWinnerAndTheHostStopsInOrder() {
        HostProcess host(dataFolder.path());
        const quint16 port = host.port();
        QVERIFY2(port != 0, qPrintable(host.log()));
        ScriptedClient ann, bob, cyd;
        // The three logins in order receive numbers 1, 2 and 3, so Cyd is a spectator and sees the
        // whole game.
        QCOMPARE(ann.login(port, "Ann"), 1);
        QCOMPARE(bob.login(port, "Bob"), 2);
        QCOMPARE(cyd.login(port, "Cyd"), 3);
        // Both seated clients wait to see Cyd arrive, so everyone is in before the game starts.
        QVERIFY(!ann.waitFor("CMD_newplayerinfo+3+Cyd").isEmpty());
        QVERIFY(!bob.waitFor("CMD_newplayerinfo+3+Cyd").isEmpty());

        ann.send("CMD_startgame+Ann+1+");
        // The turn notice shows the game has begun before either seat is marked as watching.
        QVERIFY(!ann.waitFor("CMD_nextplayer+").isEmpty());
        ann.send("CMD_justwatch+1+1");
        // With both seats just watching, the bot plays both sides until one wins.
        bob.send("CMD_justwatch+2+1");

        QElapsedTimer clock;
        clock.start();
        // Allows up to 600000 ms, ten minutes, for the bot to finish the game.
        const QString winner = cyd.waitFor("CMD_winner+", 600000);
        QVERIFY2(winner == QLatin1String("CMD_winner+Ann+") ||
                     winner == QLatin1String("CMD_winner+Bob+"),
                 qPrintable(winner));
        qInfo("game played out in %lld ms", clock.elapsed());

        // On Unix terminate sends SIGTERM, which is signal 15, as the log must confirm below.
        host.process().terminate();
        QVERIFY(host.process().waitForFinished(10000));
        QCOMPARE(host.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(host.process().exitCode(), 0);
        // A clean stop closes every client's connection.
        QVERIFY(ann.waitClosed());
        QVERIFY(bob.waitClosed());
        QVERIFY(cyd.waitClosed());
        const QString log = host.log();
        QVERIFY2(log.contains("stopping on signal 15"), qPrintable(log));
    }

    // systemd sets JOURNAL_STREAM when the host's stderr goes to the journal, which stamps each
    // line itself; anywhere else each line carries the time.
    void logLinesAreStampedUnlessTheJournalStampsThem_data() {
        QTest::addColumn<bool>("toJournal");
        QTest::addColumn<QString>("stamp"); // a pattern
        // Matches a date, a time with milliseconds and a space at the start of the line.
        QTest::newRow("terminal") << false << R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d\d\d )";
        QTest::newRow("journal") << true << "";
    }
    void logLinesAreStampedUnlessTheJournalStampsThem() {
        QFETCH(bool, toJournal);
        QFETCH(QString, stamp);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Cleared first so that the journal variable of the test's own environment cannot decide
        // the row.
        environment.remove("JOURNAL_STREAM");
        if (toJournal) {
            environment.insert("JOURNAL_STREAM", "8:40671"); // device:inode, as systemd sets it
        }
        HostProcess host(dataFolder.path(), environment);
        QVERIFY2(host.port() != 0, qPrintable(host.log()));
        ScriptedClient stranger;
        QVERIFY(stranger.connectTo(host.port()));
        // Rolling before login makes the host log a warning, which gives a second line to check.
        stranger.send("CMD_rolldice+1");
        const QString ignored = "ignored CMD_rolldice from player 1, who has not logged in";
        const QDeadlineTimer deadline(10000);
        // Polls the log every 100 ms for up to 10 s until the warning appears.
        while (!host.log().contains(ignored) && !deadline.hasExpired()) {
            host.process().waitForReadyRead(100);
        }

        // The first line and the warning, whatever the host logs between them.
        const QStringList lines = host.log().split('\n', Qt::SkipEmptyParts);
        QVERIFY2(lines.size() >= 2, qPrintable(host.log()));
        // The stamp pattern is followed by the escaped text and anchored at both ends. In the
        // journal row the line must therefore start with the text itself, with no stamp.
        const auto stamped = [&stamp](const QString& text) {
            return QRegularExpression(
                QRegularExpression::anchoredPattern(stamp + QRegularExpression::escape(text)));
        };
        QVERIFY2(stamped(QStringLiteral("listening on port %1").arg(host.port()))
                     .match(lines.first())
                     .hasMatch(),
                 qPrintable(lines.first()));
        QVERIFY2(stamped("warning: " + ignored).match(lines.last()).hasMatch(),
                 qPrintable(lines.last()));
    }

    void badCommandLinesAreTurnedAway_data() {
        // clang-format off
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // A bad command line exits with 2. The message is matched as a substring of stderr.
        QTest::newRow("port not a number") << QStringList{"--server", "--port", "abc"} << 2
                                           << "--port needs a number from 0 to 65535, not 'abc'";
        QTest::newRow("port too large") << QStringList{"--server", "--port", "70000"} << 2
                                        << "--port needs a number";
        QTest::newRow("no such data folder")
            << QStringList{"--server", "--data-dir", "/nonexistent/zorbles"} << 2
            << "the data folder '/nonexistent/zorbles' is not a folder";
        QTest::newRow("unknown option") << QStringList{"--server", "--colour"} << 2
                                        << "Unknown option 'colour'";
        // --help-all is also turned away as an unknown option.
        QTest::newRow("Qt's help-all") << QStringList{"--server", "--port", "0", "--help-all"} << 2
                                       << "Unknown option 'help-all'";
        // clang-format on
    }
    void badCommandLinesAreTurnedAway() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QProcess process;
        startZorbles(process, arguments);
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), exitCode);
        const QString error = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    void aPortInUseIsReported() {
        QTcpServer holder;
        // Holds a port on every IPv4 address so that the host cannot bind it.
        QVERIFY(holder.listen(QHostAddress::AnyIPv4));
        QProcess process;
        startZorbles(process, {"--server", "--port", QString::number(holder.serverPort()),
                               "--data-dir", dataFolder.path()});
        QVERIFY(process.waitForFinished(10000));
        // A failed bind exits with 1, apart from the 2 for a bad command line.
        QCOMPARE(process.exitCode(), 1);
        const QString error = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(error.contains("Listen - Error Binding Socket"), qPrintable(error));
    }
};

// Runs under QCoreApplication, with no display needed.
QTEST_GUILESS_MAIN(TestDedicatedHost)
#include "tst_dedicatedhost.moc"
