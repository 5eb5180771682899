// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "protocol/connection.h"
#include "protocol/framer.h"
#include "server/playertable.h"

#include <QtTest>

// Records every send of every player in one list, so the order across records shows.
class SharedLog {
public:
    // Stands in for a network connection: instead of sending anything, each call appends one line
    // prefixed with this player's number to the shared log, so sends and closes of all players
    // land in one ordered list.
    class Endpoint : public Connection {
    public:
        Endpoint(SharedLog& log, int number) : m_log(log), m_number(number) {}
        bool Send(const QByteArray& bytes) override {
            // chopped(1) drops the last byte before decoding, so when the table appends one
            // terminator byte to a message, the logged text equals the string passed to broadcast
            // or sendToPlayer.
            m_log.lines << QStringLiteral("%1:%2").arg(m_number).arg(
                decodeWireText(bytes.chopped(1)));
            return true;
        }
        bool Close() override {
            m_log.lines << QStringLiteral("%1:closed").arg(m_number);
            return true;
        }

    private:
        // Held by reference, so the log must outlive every endpoint; here both are members of the
        // same test object.
        SharedLog& m_log;
        int m_number;
    };
    QStringList lines;
};

class TestPlayerTable : public QObject {
    Q_OBJECT

    PlayerTable table;
    SharedLog log;
    // Each endpoint sits behind a unique_ptr, so its address stays fixed when the vector grows;
    // the raw pointer stored in a player record stays valid until init clears the vector.
    std::vector<std::unique_ptr<SharedLog::Endpoint>> endpoints;

    // Does what a server does on a new connection: takes a free number, marks that record
    // connected, attaches a logging endpoint and sets the name. When no number is free,
    // takeFreeNumber gives 0 and player(0) throws out_of_range.
    int connect(const QString& name) {
        const int number = table.takeFreeNumber();
        endpoints.push_back(std::make_unique<SharedLog::Endpoint>(log, number));
        Player& record = table.player(number);
        record.connected = true;
        record.connection = endpoints.back().get();
        record.name = name;
        return number;
    }

private slots:
    // The table is reset before the endpoints are destroyed, so the table never holds a pointer to
    // a freed endpoint.
    void init() {
        table = PlayerTable();
        log.lines.clear();
        endpoints.clear();
    }

    // Seat 2 is released, so the broadcast reaches only 1 and 3. Sends to the freed seat 2 and to
    // the out-of-range 12 log nothing, and closing seat 2 logs nothing, while closing seat 3 logs
    // "3:closed".
    void broadcastSkipsFreeRecordsInOrder() {
        QCOMPARE(connect("Ann"), 1);
        QCOMPARE(connect("Bob"), 2);
        QCOMPARE(connect("Cyd"), 3);
        table.release(2);
        table.broadcast("CMD_startround+1+");
        table.sendToPlayer(2, "CMD_invalid+2+1+");
        table.sendToPlayer(12, "CMD_invalid+2+1+");
        table.disconnectSock(2);
        table.disconnectSock(3);
        QCOMPARE(log.lines,
                 (QStringList{"1:CMD_startround+1+", "3:CMD_startround+1+", "3:closed"}));
    }

    // After every seat is filled, takeFreeNumber returns 0. Freeing 4 and then 2 hands out 2 next,
    // the lowest free number. playerCount stays 9 even while seat 4 is still free.
    void numbersAreReusedLowestFirstUpToNine() {
        for (int expected = 1; expected <= maxPlayers; ++expected) {
            QCOMPARE(connect(QString::number(expected)), expected);
        }
        QCOMPARE(table.takeFreeNumber(), 0);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, table.player(0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, table.player(maxPlayers + 1));
        table.release(4);
        table.release(2);
        QCOMPARE(table.takeFreeNumber(), 2);
        QCOMPARE(table.playerCount(), 9);
    }

    // An empty seat 2 shows "Ruvo" and counts as bot-controlled, and setting justWatching makes it
    // bot-controlled again. After release, score and lastZorble carry over to the next player in
    // that seat, but justWatching does not. An empty seat 1 shows an empty name.
    void aSeatKeepsItsDataForTheNextPlayer() {
        QCOMPARE(table.displayName(2), QStringLiteral("Ruvo"));
        QVERIFY(table.botControlled(2));
        connect("Ann");
        connect("Bob");
        QCOMPARE(table.displayName(2), QStringLiteral("Bob"));
        QVERIFY(!table.botControlled(2));
        Player& seat2 = table.player(2);
        seat2.score = 3;
        seat2.lastZorble = 7;
        seat2.justWatching = true;
        QVERIFY(table.botControlled(2));
        table.release(2);
        QCOMPARE(table.displayName(2), QStringLiteral("Ruvo"));
        QCOMPARE(table.displayName(1), QStringLiteral("Ann"));
        QCOMPARE(connect("Dan"), 2);
        QCOMPARE(table.player(2).score, 3);
        QCOMPARE(table.player(2).lastZorble, 7);
        QVERIFY(!table.player(2).justWatching);
        table.release(1);
        QCOMPARE(table.displayName(1), QString());
    }
};

QTEST_GUILESS_MAIN(TestPlayerTable)
#include "tst_playertable.moc"
