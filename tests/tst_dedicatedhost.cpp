// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "support/hostprocess.h"
#include "support/scriptedclient.h"

#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

// The real executable as a dedicated host, driven by scripted clients over loopback.
class TestDedicatedHost : public QObject {
    Q_OBJECT

    QTemporaryDir dataFolder;

    void startZorbles(QProcess& process, const QStringList& arguments) {
        process.setProgram(zorblesExecutable());
        process.setArguments(arguments);
        process.start();
        QVERIFY(process.waitForStarted());
    }

private slots:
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
        QCOMPARE(ann.login(port, "Ann"), 1);
        QCOMPARE(bob.login(port, "Bob"), 2);
        QCOMPARE(cyd.login(port, "Cyd"), 3);
        QVERIFY(!ann.waitFor("CMD_newplayerinfo+3+Cyd").isEmpty());
        QVERIFY(!bob.waitFor("CMD_newplayerinfo+3+Cyd").isEmpty());

        ann.send("CMD_startgame+Ann+1+");
        QVERIFY(!ann.waitFor("CMD_nextplayer+").isEmpty());
        ann.send("CMD_justwatch+1+1");
        bob.send("CMD_justwatch+2+1");

        QElapsedTimer clock;
        clock.start();
        const QString winner = cyd.waitFor("CMD_winner+", 600000);
        QVERIFY2(winner == QLatin1String("CMD_winner+Ann+") ||
                     winner == QLatin1String("CMD_winner+Bob+"),
                 qPrintable(winner));
        qInfo("game played out in %lld ms", clock.elapsed());

        host.process().terminate();
        QVERIFY(host.process().waitForFinished(10000));
        QCOMPARE(host.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(host.process().exitCode(), 0);
        QVERIFY(ann.waitClosed());
        QVERIFY(bob.waitClosed());
        QVERIFY(cyd.waitClosed());
        const QString log = host.log();
        QVERIFY2(log.contains("stopping on signal 15"), qPrintable(log));
    }

    void badCommandLinesAreTurnedAway_data() {
        // clang-format off
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("port not a number") << QStringList{"--server", "--port", "abc"} << 2
                                           << "--port needs a number from 0 to 65535, not 'abc'";
        QTest::newRow("port too large") << QStringList{"--server", "--port", "70000"} << 2
                                        << "--port needs a number";
        QTest::newRow("no such data folder")
            << QStringList{"--server", "--data-dir", "/nonexistent/zorbles"} << 2
            << "the data folder '/nonexistent/zorbles' is not a folder";
        QTest::newRow("unknown option") << QStringList{"--server", "--colour"} << 2
                                        << "Unknown option 'colour'";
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
        QVERIFY(holder.listen(QHostAddress::AnyIPv4));
        QProcess process;
        startZorbles(process, {"--server", "--port", QString::number(holder.serverPort()),
                               "--data-dir", dataFolder.path()});
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 1);
        const QString error = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(error.contains("Listen - Error Binding Socket"), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestDedicatedHost)
#include "tst_dedicatedhost.moc"
