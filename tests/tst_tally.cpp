// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "tally/tallycodec.h"
#include "tally/tallytable.h"

#include <QtTest>

// The tally's counts, following and dropping players, and its text form.
class TestTally : public QObject {
    Q_OBJECT

    static QString counts(const TallyTable& table, const QString& name) {
        const std::optional<TallyTable::Row> row = table.row(name);
        if (!row) {
            return QStringLiteral("none");
        }
        return QStringList(row->begin() + 1, row->end()).join(' ');
    }

private slots:
    void countingAGame_data() {
        QTest::addColumn<QString>("winner");
        QTest::addColumn<int>("won");
        QTest::addColumn<QString>("bob");
        QTest::newRow("the user won") << "addtomine" << 1 << "1 0 1 0 1 0 1 0";
        QTest::newRow("the followed player won") << "Bob" << 0 << "1 1 0 0 1 1 0 0";
        QTest::newRow("someone else won") << "Ruvo" << 0 << "1 0 0 1 1 0 0 1";
    }
    // The user's totals always count; a followed opponent's row counts in total and in this run;
    // an opponent not followed gets no row.
    void countingAGame() {
        QFETCH(QString, winner);
        QFETCH(int, won);
        QFETCH(QString, bob);
        TallyTable table;
        table.follow("Bob");
        table.addGame(winner, {"Bob", "Cyd"});
        QCOMPARE(table.gamesPlayed(), 1);
        QCOMPARE(table.gamesWon(), won);
        QCOMPARE(counts(table, "Bob"), bob);
        QCOMPARE(counts(table, "Cyd"), QStringLiteral("none"));
        table.startRun();
        QCOMPARE(counts(table, "Bob"), bob.left(7) + " 0 0 0 0");
    }

    void followingAndDropping() {
        TallyTable table;
        table.follow("Ann");
        table.follow("Bob");
        table.addGame("Bob", {"Bob"});
        table.follow("Bob"); // already followed: his counts stay
        QCOMPARE(counts(table, "Bob"), QStringLiteral("1 1 0 0 1 1 0 0"));
        table.follow("Cyd");
        table.drop("Bob");
        QCOMPARE(table.followed(), (QStringList{"Ann", "Cyd"}));
        table.follow("Line\r\nBreak");
        QCOMPARE(table.followed().last(), QStringLiteral("Line  Break"));
        table.reset();
        QCOMPARE(table.followed(), QStringList());
        QCOMPARE(table.gamesPlayed(), 0);
    }

    // The text form, column by column with CR LF, reads back to the same bytes; the stored tally
    // of the codec's vectors reads as seven followed players.
    void theTextForm() {
        TallyTable table;
        table.follow("Zoë");
        table.addGame("addtomine", {"Zoë"});
        const QByteArray text = table.toText();
        QCOMPARE(text, QByteArray("9\r\n2\r\n0\r\nZo\xC3\xAB\r\n1\r\n1\r\n1\r\n0\r\n0\r\n1\r\n"
                                  "0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n"));
        QCOMPARE(TallyTable::fromText(text)->toText(), text);

        QFile stored(QFINDTESTDATA("data/tally-vectors/tally.in"));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        const QByteArray vector = stored.readAll();
        const std::optional<TallyTable> read = TallyTable::fromText(vector);
        QVERIFY(read);
        QCOMPARE(read->followed().size(), 7);
        QCOMPARE(read->followed().first(), QStringLiteral("Hal"));
        QCOMPARE(read->toText(), vector);
        QCOMPARE(TallyCodec::decode(TallyCodec::encode(read->toText())).data, vector);
    }

    void textThatIsNotATally_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("eight columns")
            << QByteArray("8\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
        QTest::newRow("no rows") << QByteArray("9\r\n0\r\n");
        QTest::newRow("negative rows") << QByteArray("9\r\n-3\r\n");
        QTest::newRow("more rows than lines") << QByteArray("9\r\n5\r\n0\r\n0\r\n");
        QTest::newRow("absurd rows") << QByteArray("9\r\n2000000000\r\n");
    }
    void textThatIsNotATally() {
        QFETCH(QByteArray, text);
        QVERIFY(!TallyTable::fromText(text));
    }
};

QTEST_GUILESS_MAIN(TestTally)
#include "tst_tally.moc"
