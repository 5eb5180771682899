// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "support/scriptedclient.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

// The real executable as a dedicated host, driven by scripted clients over loopback.
class TestDedicatedHost : public QObject {
    Q_OBJECT

    QTemporaryDir datafolder;

    void startzorbles(QProcess& process, const QStringList& arguments)
    {
        process.setProgram(QStringLiteral(ZORBLES_EXECUTABLE));
        process.setArguments(arguments);
        process.start();
        QVERIFY(process.waitForStarted());
    }

    // Starts a host on a free port and returns the port it announced.
    quint16 starthost(QProcess& process)
    {
        startzorbles(process, {"--server", "--port", "0", "--data-dir", datafolder.path()});
        const QRegularExpression listening(QStringLiteral("listening on port (\\d+)"));
        QString log;
        QRegularExpressionMatch match;
        const bool announced = QTest::qWaitFor(
            [&] {
                log += QString::fromUtf8(process.readAllStandardError());
                match = listening.match(log);
                return match.hasMatch();
            },
            10000);
        return announced ? match.captured(1).toUShort() : 0;
    }

private slots:
    void initTestCase()
    {
        QFile ini(datafolder.filePath("vornlobby.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Lobby]\r\nBotspeed=2000\r\n[zorbles]\r\nbotspeed=500\r\n");
    }

    void thebotplaysbothseatstothewinnerandthehoststopsinorder()
    {
        QProcess host;
        const quint16 port = starthost(host);
        QVERIFY(port != 0);
        ScriptedClient ann, bob, cyd;
        QCOMPARE(ann.login(port, "Ann"), 1);
        QCOMPARE(bob.login(port, "Bob"), 2);
        QCOMPARE(cyd.login(port, "Cyd"), 3);
        QVERIFY(!ann.waitfor("CMD_newplayerinfo+3+Cyd").isEmpty());
        QVERIFY(!bob.waitfor("CMD_newplayerinfo+3+Cyd").isEmpty());

        ann.send("CMD_startgame+Ann+1+");
        QVERIFY(!ann.waitfor("CMD_nextplayer+").isEmpty());
        ann.send("CMD_justwatch+1+1");
        bob.send("CMD_justwatch+2+1");

        QElapsedTimer clock;
        clock.start();
        const QString winner = cyd.waitfor("CMD_winner+", 600000);
        QVERIFY2(winner == QLatin1String("CMD_winner+Ann+") || winner == QLatin1String("CMD_winner+Bob+"),
                 qPrintable(winner));
        qInfo("game played out in %lld ms", clock.elapsed());

        host.terminate();
        QVERIFY(host.waitForFinished(10000));
        QCOMPARE(host.exitStatus(), QProcess::NormalExit);
        QCOMPARE(host.exitCode(), 0);
        QVERIFY(ann.waitclosed());
        QVERIFY(bob.waitclosed());
        QVERIFY(cyd.waitclosed());
        const QString log = QString::fromUtf8(host.readAllStandardError());
        QVERIFY2(log.contains("stopping on signal 15"), qPrintable(log));
    }

    void badcommandlinesareturnedaway_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitcode");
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
    }
    void badcommandlinesareturnedaway()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitcode);
        QFETCH(QString, message);
        QProcess process;
        startzorbles(process, arguments);
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), exitcode);
        const QString error = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    void aportinuseisreported()
    {
        QTcpServer holder;
        QVERIFY(holder.listen(QHostAddress::AnyIPv4));
        QProcess process;
        startzorbles(process, {"--server", "--port", QString::number(holder.serverPort()),
                               "--data-dir", datafolder.path()});
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 1);
        const QString error = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(error.contains("Listen - Error Binding Socket"), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestDedicatedHost)
#include "tst_dedicatedhost.moc"
