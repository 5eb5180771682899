// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "support/hostilefiles.h"
#include "tally/tallybook.h"
#include "tally/tallycodec.h"
#include "tally/tallytable.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

// The tally's counts, following and dropping players, its text form, and its file.
class TestTally : public QObject {
    Q_OBJECT

    // Stands for the rest of the player's files, outside the shared data folder.
    QTemporaryDir outside;

    // The most memory this process has held so far.
    static qint64 peakResidentKiB() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    }

    static QString counts(const TallyTable& table, const QString& name) {
        const std::optional<TallyTable::Row> row = table.row(name);
        if (!row) {
            return QStringLiteral("none");
        }
        return QStringList(row->begin() + 1, row->end()).join(' ');
    }

private slots:
    void countingAGame_data() {
        QTest::addColumn<QString>("followed");
        QTest::addColumn<bool>("userWon");
        QTest::addColumn<QString>("winner");
        QTest::addColumn<int>("won");
        QTest::addColumn<QString>("counts");
        // clang-format off
        QTest::newRow("the user won")            << "Bob"       << true  << ""          << 1 << "1 0 1 0 1 0 1 0";
        QTest::newRow("the followed player won") << "Bob"       << false << "Bob"       << 0 << "1 1 0 0 1 1 0 0";
        QTest::newRow("someone else won")        << "Bob"       << false << "Ruvo"      << 0 << "1 0 0 1 1 0 0 1";
        QTest::newRow("a name like a marker won") << "addtomine" << false << "addtomine" << 0 << "1 1 0 0 1 1 0 0";
        QTest::newRow("the user beat that name") << "addtomine" << true  << ""          << 1 << "1 0 1 0 1 0 1 0";
        // clang-format on
    }
    // The user's totals always count; a followed opponent's row counts in total and in this run;
    // an opponent not followed gets no row. Who won is told, never read from a name.
    void countingAGame() {
        QFETCH(QString, followed);
        QFETCH(bool, userWon);
        QFETCH(QString, winner);
        QFETCH(int, won);
        QFETCH(QString, counts);
        TallyTable table;
        table.follow(followed);
        table.addGame(userWon ? std::nullopt : std::optional<QString>(winner), {followed, "Cyd"});
        QCOMPARE(table.gamesPlayed(), 1);
        QCOMPARE(table.gamesWon(), won);
        QCOMPARE(this->counts(table, followed), counts);
        QCOMPARE(this->counts(table, "Cyd"), QStringLiteral("none"));
        table.startRun();
        QCOMPARE(this->counts(table, followed), counts.left(7) + " 0 0 0 0");
    }

    // A count read from a damaged file stops the counting where it stands; the counts before it
    // stay, and the bad cell is named.
    void aCellThatIsNotACountStopsTheCount() {
        std::optional<TallyTable> table =
            TallyTable::fromText("9\r\n2\r\n0\r\nBob\r\n3\r\nx7\r\n1\r\n1\r\n0\r\n0\r\n"
                                 "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
        QVERIFY(table);
        QCOMPARE(table->addGame(QString("Ruvo"), {"Bob"}), std::optional<QString>("x7"));
        QCOMPARE(table->gamesPlayed(), 4);
        QCOMPARE(counts(*table, "Bob"), QStringLiteral("x7 1 0 0 0 0 0 0"));
    }

    void followingAndDropping() {
        TallyTable table;
        table.follow("Ann");
        table.follow("Bob");
        table.addGame(QString("Bob"), {"Bob"});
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
        table.addGame(std::nullopt, {"Zoë"});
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

    // A text of empty lines as large as a tally file may hold: only the lines the header calls
    // for are cut out, so reading it takes little more memory than the text itself (splitting
    // it whole took some 400 MiB).
    void aTextOfEmptyLinesCostsLittle_data() {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<int>("followed");
        QTest::newRow("refused at its first line") << QByteArray() << -1;
        QTest::newRow("the most rows, all empty") << QByteArray("9\r\n10000\r\n") << 9999;
    }
    void aTextOfEmptyLinesCostsLittle() {
        QFETCH(QByteArray, header);
        QFETCH(int, followed);
        const QByteArray text = header + QByteArray(TallyBook::maxTextBytes, '\n');
        const qint64 before = peakResidentKiB();
        const std::optional<TallyTable> table = TallyTable::fromText(text);
        const qint64 grown = peakResidentKiB() - before;
        QVERIFY2(grown < 64 * 1024, qPrintable(QStringLiteral("grew by %1 KiB").arg(grown)));
        QCOMPARE(table ? int(table->followed().size()) : -1, followed);
    }

    // Saved and read back in a new run: the totals stay, this run's counts start at zero.
    void theFileKeepsTotalsAcrossRuns() {
        QTemporaryDir folder;
        TallyBook first(folder.path());
        QCOMPARE(first.load(), QString());
        first.table().follow("Bob");
        first.table().addGame(QString("Bob"), {"Bob"});
        QVERIFY(first.save());
        QVERIFY(QFile::exists(folder.filePath("Zorblestally.tld")));

        TallyBook second(folder.path());
        QCOMPARE(second.load(), QString());
        QCOMPARE(second.table().gamesPlayed(), 1);
        QCOMPARE(counts(second.table(), "Bob"), QStringLiteral("1 1 0 0 0 0 0 0"));
    }

    void aDamagedFileIsReportedAndReplaced_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("error");
        QTest::newRow("wrong tag") << QByteArray("!HZL\0\0\0\0\0\0", 10)
                                   << " : Lzrw1 decompression : this file has no valid header !";
        QTest::newRow("cut short") << QByteArray("WRZL\x10\0\0\0\x05\0\x80"
                                                 "ab",
                                                 13)
                                   << "Lzrw1 : Error reading from input file : ";
        QTest::newRow("no tally inside")
            << TallyCodec::encode("hello") << " : this file holds no tally.";
        QTest::newRow("claims more than a tally")
            << QByteArray("WRZL\xFF\xFF\xFF\x7F", 8)
            << " : Lzrw1 decompression : the data would be larger than 16777216 bytes";
    }
    void aDamagedFileIsReportedAndReplaced() {
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        QTemporaryDir folder;
        const QString path = folder.filePath("Zorblestally.tld");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        TallyBook book(folder.path());
        const QString message = book.load();
        QVERIFY2(message.contains(error), qPrintable(message));
        QVERIFY(message.contains(QDir::toNativeSeparators(path)));
        QCOMPARE(book.table().gamesPlayed(), 0);
        QVERIFY(book.table().followed().isEmpty());

        book.table().addGame(std::nullopt, {});
        QVERIFY(book.save());
        TallyBook again(folder.path());
        QCOMPARE(again.load(), QString());
        QCOMPARE(again.table().gamesWon(), 1);
    }

    // A tally file that links to a file elsewhere is read through the link, but saving makes the
    // link a regular file of its own: the file it pointed to stays byte for byte.
    void savingReplacesALinkNotItsTarget() {
        TallyBook elsewhere(outside.path());
        elsewhere.table().addGame(std::nullopt, {});
        QVERIFY(elsewhere.save());
        const QByteArray kept = fileContents(elsewhere.path());
        QTemporaryDir folder;
        TallyBook book(folder.path());
        QVERIFY(QFile::link(elsewhere.path(), book.path()));

        QCOMPARE(book.load(), QString());
        QCOMPARE(book.table().gamesWon(), 1);
        book.table().addGame(std::nullopt, {});
        QVERIFY(book.save());
        QCOMPARE(fileContents(elsewhere.path()), kept);
        QVERIFY(!QFileInfo(book.path()).isSymLink());
        QVERIFY(QFileInfo(book.path()).isFile());
        TallyBook again(folder.path());
        QCOMPARE(again.load(), QString());
        QCOMPARE(again.table().gamesWon(), 2);
    }

    // Whatever stands at the path that is not a regular file loads, at once, as no tally: a
    // device that never ends, a pipe without a writer, a folder, a link to nothing. Saving
    // replaces it as if there were none, except a folder, which stays; a dangling link's target
    // is never created.
    void anythingButARegularFileIsNoTally_data() { addHostileFileRows(); }
    void anythingButARegularFileIsNoTally() {
        QFETCH(QString, kind);
        QFETCH(bool, saved);
        QTemporaryDir folder;
        TallyBook book(folder.path());
        QVERIFY(makeHostileFile(kind, book.path(), outside.path()));
        QCOMPARE(book.load(), QString());
        QCOMPARE(book.table().gamesPlayed(), 0);

        book.table().addGame(std::nullopt, {});
        QCOMPARE(book.save(), saved);
        QCOMPARE(QFileInfo(book.path()).isFile() && !QFileInfo(book.path()).isSymLink(), saved);
        TallyBook again(folder.path());
        QCOMPARE(again.load(), QString());
        QCOMPARE(again.table().gamesWon(), saved ? 1 : 0);
        QVERIFY(!QFile::exists(outside.filePath("gone")));
    }
};

QTEST_GUILESS_MAIN(TestTally)
#include "tst_tally.moc"
