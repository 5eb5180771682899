// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "net/connection.h"
#include "net/framer.h"
#include "server/playertable.h"

#include <QtTest>

// Records every send of every player in one list, so the order across records shows.
class SharedLog {
public:
    class Endpoint : public Connection {
    public:
        Endpoint(SharedLog& log, int number) : m_log(log), m_number(number) {}
        bool Send(const QByteArray& bytes) override
        {
            m_log.lines << QStringLiteral("%1:%2").arg(m_number).arg(decodewiretext(bytes.chopped(1)));
            return true;
        }
        bool Close() override
        {
            m_log.lines << QStringLiteral("%1:closed").arg(m_number);
            return true;
        }

    private:
        SharedLog& m_log;
        int m_number;
    };
    QStringList lines;
};

class TestPlayerTable : public QObject {
    Q_OBJECT

    PlayerTable table;
    SharedLog log;
    std::vector<std::unique_ptr<SharedLog::Endpoint>> endpoints;

    int connect(const QString& name)
    {
        const int number = table.takefreenumber();
        endpoints.push_back(std::make_unique<SharedLog::Endpoint>(log, number));
        tplayer& record = table.player(number);
        record.connected = true;
        record.connection = endpoints.back().get();
        record.name = name;
        return number;
    }

private slots:
    void init()
    {
        table = PlayerTable();
        log.lines.clear();
        endpoints.clear();
    }

    void broadcastskipsfreerecordsinorder()
    {
        QCOMPARE(connect("Ann"), 1);
        QCOMPARE(connect("Bob"), 2);
        QCOMPARE(connect("Cyd"), 3);
        table.release(2);
        table.broadcast("CMD_startround+1+");
        table.sendtoplayer(2, "CMD_invalid+2+1+");
        table.sendtoplayer(12, "CMD_invalid+2+1+");
        table.disconnectsock(2);
        table.disconnectsock(3);
        QCOMPARE(log.lines, (QStringList{"1:CMD_startround+1+", "3:CMD_startround+1+", "3:closed"}));
    }

    void numbersarereusedlowestfirstuptonine()
    {
        for (int expected = 1; expected <= PlayerTable::maxplayers; ++expected) {
            QCOMPARE(connect(QString::number(expected)), expected);
        }
        QCOMPARE(table.takefreenumber(), 0);
        table.release(4);
        table.release(2);
        QCOMPARE(table.takefreenumber(), 2);
        QCOMPARE(table.playercount, 9);
    }

    void aseatkeepsitsdataforthenextplayer()
    {
        QCOMPARE(table.displayname(2), QStringLiteral("Ruvo"));
        QVERIFY(table.botcontrolled(2));
        connect("Ann");
        connect("Bob");
        QCOMPARE(table.displayname(2), QStringLiteral("Bob"));
        QVERIFY(!table.botcontrolled(2));
        tplayer& seat2 = table.player(2);
        seat2.score = 3;
        seat2.lastzorble = 7;
        seat2.justwatching = true;
        QVERIFY(table.botcontrolled(2));
        table.release(2);
        QCOMPARE(table.displayname(2), QStringLiteral("Ruvo"));
        QCOMPARE(table.displayname(1), QStringLiteral("Ann"));
        QCOMPARE(connect("Dan"), 2);
        QCOMPARE(table.player(2).score, 3);
        QCOMPARE(table.player(2).lastzorble, 7);
        QVERIFY(!table.player(2).justwatching);
        table.release(1);
        QCOMPARE(table.displayname(1), QString());
    }
};

QTEST_GUILESS_MAIN(TestPlayerTable)
#include "tst_playertable.moc"
