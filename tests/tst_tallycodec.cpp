// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "tally/blockcoder.h"
#include "tally/tallycodec.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

// A container from its stored length and its blocks, each given its 16-bit length.
QByteArray container(qint32 length, const QList<QByteArray>& blocks, QByteArray tag = "WRZL") {
    // Writes the four tag bytes, the stored length as a 32-bit little-endian word, then for each
    // block its 16-bit little-endian size and its bytes; the stored length is taken as given, so
    // rows can make it disagree with the blocks.
    QByteArray bytes = tag;
    char word[4];
    qToLittleEndian<qint32>(length, word);
    bytes.append(word, 4);
    for (const QByteArray& block : blocks) {
        // Block sizes must fit in 16 bits; the largest block any row builds is 32770 bytes.
        qToLittleEndian<quint16>(quint16(block.size()), word);
        bytes.append(word, 2);
        bytes.append(block);
    }
    return bytes;
}

// Seeded so every run builds the same bytes; each byte is drawn from 0 to 255, which leaves the
// coder little to find.
QByteArray randomBytes(qsizetype size, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

// Text with repeats near and far, as a tally's text form has.
QByteArray repetitiveBytes(qsizetype size, quint32 seed) {
    static const QList<QByteArray> words = {"Zorble ",
                                            "tally ",
                                            "score=",
                                            "12 ",
                                            "\r\n",
                                            "Ann ",
                                            "Bo ",
                                            "won ",
                                            "lost ",
                                            "0 ",
                                            "ZZZZZZZZZZZZZZZZZZZZ"};
    QRandomGenerator random(seed);
    QByteArray bytes;
    // Appending whole words can overshoot size by up to 19 bytes, since the longest word is 20, so
    // the extra room avoids reallocating and the truncate cuts back to the exact size.
    bytes.reserve(size + 32);
    while (bytes.size() < size)
        bytes.append(words.at(random.bounded(int(words.size()))));
    bytes.truncate(size);
    return bytes;
}

// Sized to tallyBlockBufferSize, the room encodeTallyBlock is given, then cut to the length it
// returns.
QByteArray encodeBlock(const QByteArray& piece) {
    QByteArray block(tallyBlockBufferSize, '\0');
    block.truncate(encodeTallyBlock(piece, block.data()));
    return block;
}

// A negative size from decodeTallyBlock means the block was rejected; that becomes nullopt so the
// blocks test can compare it with the expected piece.
std::optional<QByteArray> decodeBlock(const QByteArray& block) {
    QByteArray piece(tallyBlockBufferSize, '\0');
    const qsizetype size = decodeTallyBlock(block, piece.data());
    if (size < 0)
        return std::nullopt;
    piece.truncate(size);
    return piece;
}

// An unreadable file gives an empty array, so a missing or unreadable vector surfaces as a failed
// comparison.
QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Truncate drops older, longer content; the result is true only when every byte was written.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// %1 stands for the input's name, filled with a given name in damaged and with a full native path
// in damagedFile; mismatchError has no placeholder and is compared as it stands.
const QString readError = "Lzrw1 : Error reading from input file : %1";
const QString headerError = "%1 : Lzrw1 decompression : this file has no valid header !";
const QString mismatchError =
    "Lzrw1 (decompression LZRW1/KH) : Original and compressed sizes do not match !";

} // namespace

class TestTallyCodec : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }
    // Messages name files by absolute path with native separators, so expected texts are built the
    // same way.
    QString fullPath(const QString& name) const {
        return QDir::toNativeSeparators(QFileInfo(path(name)).absoluteFilePath());
    }

private slots:
    void vectors_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        const QString folder = QFINDTESTDATA("data/tally-vectors");
        QVERIFY(!folder.isEmpty());
        // Each .in file is paired with the .wrzl file of the same base name; sorting by name keeps
        // row order stable, and a missing partner fails the data function.
        const QStringList inputs = QDir(folder).entryList({"*.in"}, QDir::Files, QDir::Name);
        QVERIFY(!inputs.isEmpty());
        for (const QString& name : inputs) {
            const QString base = folder + '/' + name.chopped(3);
            QFile wrzl(base + ".wrzl");
            QVERIFY2(wrzl.exists(), qPrintable(base));
            QTest::newRow(qPrintable(name.chopped(3)))
                << readAll(base + ".in") << readAll(base + ".wrzl");
        }
    }
    void vectors() {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        // The encoder must reproduce the stored bytes exactly, not just any form that decodes
        // back.
        QCOMPARE(TallyCodec::encode(input), expected);
        const TallyCodec::DecodeResult decoded = TallyCodec::decode(expected);
        QCOMPARE(decoded.error, QString());
        QCOMPARE(decoded.data, input);
    }
    void vectorsThroughFiles_data() { vectors_data(); }
    void vectorsThroughFiles() {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        // The same vectors through files, so the file functions must write exactly the bytes
        // encode and decode produce.
        QVERIFY(writeFile(path("plain"), input));
        QCOMPARE(TallyCodec::encodeFile(path("plain"), path("coded")), QString());
        QCOMPARE(readAll(path("coded")), expected);
        QCOMPARE(TallyCodec::decodeFile(path("coded"), path("decoded")), QString());
        QCOMPARE(readAll(path("decoded")), input);
    }

    void roundTrip_data() {
        QTest::addColumn<QByteArray>("input");
        // Sizes sit on either side of 32768, the most the damaged rows let a block decode to, and
        // of its double, besides tiny inputs and sizes that are a multiple of neither.
        const QList<qsizetype> sizes = {0,     1,     2,     3,     17,        4096,
                                        32767, 32768, 32769, 65536, 65536 + 5, 100003};
        for (qsizetype size : sizes) {
            QTest::addRow("random %lld", qlonglong(size)) << randomBytes(size, 7 + quint32(size));
            QTest::addRow("text %lld", qlonglong(size)) << repetitiveBytes(size, 11);
            QTest::addRow("one byte %lld", qlonglong(size)) << QByteArray(size, '\xFF');
        }
        QByteArray runs;
        // Run lengths cycle from 1 to 40 and the byte changes with every run, so neighbouring runs
        // never merge; the loop stops once 70000 bytes are reached.
        for (int k = 0; runs.size() < 70000; ++k)
            runs.append(QByteArray(k % 40 + 1, char(k)));
        QTest::newRow("runs of every length") << runs;
        // Puts compressible and incompressible stretches in the same input, so one piece can hold
        // both.
        QTest::newRow("text then random")
            << repetitiveBytes(40000, 3) + randomBytes(30000, 5) + repetitiveBytes(1000, 4);
    }
    void roundTrip() {
        QFETCH(QByteArray, input);
        const QByteArray coded = TallyCodec::encode(input);
        QCOMPARE(coded.left(4), QByteArray("WRZL"));
        QCOMPARE(qFromLittleEndian<qint32>(coded.constData() + 4), qint32(input.size()));
        // Each piece is coded on its own and never grows by more than its stored form's flag.
        const qsizetype pieces = input.size() / tallyPieceSize + 1;
        // 8 covers the tag and stored length, and each piece may add a 2-byte size and a 1-byte
        // flag; for an empty input, pieces is 1 and the bound is 11, the header plus the empty
        // stored block's 3 bytes, and because the division rounds down, an input of whole pieces
        // still counts one more for the empty block that closes it.
        QVERIFY(coded.size() <= 8 + input.size() + 3 * pieces);
        const TallyCodec::DecodeResult decoded = TallyCodec::decode(coded);
        QCOMPARE(decoded.error, QString());
        QCOMPARE(decoded.data, input);
    }

    void blocks_data() {
        QTest::addColumn<QByteArray>("piece");
        QTest::addColumn<QByteArray>("block");
        // A stored piece is the 0x80 flag followed by its bytes unchanged, so an empty piece is
        // the flag alone.
        QTest::newRow("empty piece stored") << QByteArray() << QByteArray("\x80", 1);
        QTest::newRow("short piece stored") << QByteArray("abc")
                                            << QByteArray("\x80"
                                                          "abc");
        // Run rows pin the encoder's exact output, and the test checks that the decoder reverses
        // it.
        QTest::newRow("run of 16")
            << QByteArray(16, 'x') << QByteArray("\x40\x80\x00\x00\x00\x00x", 7);
        QTest::newRow("run of 19")
            << QByteArray(19, 'y') << QByteArray("\x40\x80\x00\x00\x00\x03y", 7);
    }
    void blocks() {
        QFETCH(QByteArray, piece);
        QFETCH(QByteArray, block);
        QCOMPARE(encodeBlock(piece), block);
        QCOMPARE(decodeBlock(block), std::optional<QByteArray>(piece));
    }

    void fullRunBlock() {
        const QByteArray block = encodeBlock(QByteArray(tallyPieceSize, 'r'));
        QCOMPARE(block.size(), 38);
        // Eight runs of 4095, a literal and a copy of distance 1 and length 7.
        QCOMPARE(block.left(3), QByteArray("\x40\xFF\x40", 3));
        QCOMPARE(block.right(3), QByteArray("r\x00\x14", 3));
    }

    // Random bytes leave nothing to gain, so the encoder falls back to the stored form: the 0x80
    // flag, then the piece unchanged, one byte longer.
    void incompressiblePieceStored() {
        const QByteArray piece = randomBytes(tallyPieceSize, 99);
        const QByteArray block = encodeBlock(piece);
        QCOMPARE(block.size(), piece.size() + 1);
        QCOMPARE(block.at(0), '\x80');
        QCOMPARE(block.sliced(1), piece);
    }

    void decodesUnusualBlocks_data() {
        QTest::addColumn<QByteArray>("coded");
        QTest::addColumn<QByteArray>("data");
        // Forms the encoder never writes but the decoder must accept: a zero-length block and a
        // one-byte block, whatever its flag, both decode to nothing.
        QTest::newRow("empty block") << container(0, {QByteArray()}) << QByteArray();
        QTest::newRow("one-byte block of any flag") << container(0, {"z"}) << QByteArray();
        QTest::newRow("copy of distance 1 and length 18")
            << container(19, {QByteArray("\x40\x40\x00q\x00\x1F", 6)}) << QByteArray(19, 'q');
        QTest::newRow("longest run")
            << container(4111, {QByteArray("\x40\x80\x00\x00\x0F\xFFk", 7)})
            << QByteArray(4111, 'k');
        QTest::newRow("run filling a piece, then empty block")
            << container(32768, {QByteArray("\x40\xFF\x00", 3) +
                                     QByteArray("\x00\x0F\xEF\x61", 4).repeated(7) +
                                     QByteArray("\x00\x0F\xF7\x61", 4),
                                 "\x80"})
            << QByteArray(32768, 'a');
        // The first block yields one byte, less than a full piece, which ends the stream with the
        // stored length met; the second block is never read.
        QTest::newRow("data after the last block is ignored")
            << container(1, {"\x80z", "\x80more"}) << QByteArray("z");
    }
    void decodesUnusualBlocks() {
        QFETCH(QByteArray, coded);
        QFETCH(QByteArray, data);
        const TallyCodec::DecodeResult decoded = TallyCodec::decode(coded);
        QCOMPARE(decoded.error, QString());
        QCOMPARE(decoded.data, data);
    }

    void damaged_data() {
        QTest::addColumn<QByteArray>("coded");
        QTest::addColumn<QString>("error"); // %1 is the input's name
        const QByteArray full = TallyCodec::encode(repetitiveBytes(tallyPieceSize, 1));
        const QByteArray sixteenLiterals = QByteArray("\x40\x00\x00", 3) + QByteArray(16, 'l');
        // clang-format off
        QTest::newRow("empty file") << QByteArray() << readError;
        QTest::newRow("truncated tag") << QByteArray("WRZ") << readError;
        QTest::newRow("truncated length") << QByteArray("WRZL\x00\x00", 6) << readError;
        QTest::newRow("no block") << container(0, {}) << readError;
        QTest::newRow("truncated block length") << container(0, {}) + '\x01' << readError;
        QTest::newRow("truncated block") << container(3, {"\x80xyz"}).chopped(1) << readError;
        // full ends with the empty stored block that follows a full piece, its 2-byte size and
        // 0x80 flag; chopping those three bytes leaves a full piece with nothing after it.
        QTest::newRow("no block after a full one") << full.chopped(3) << readError;
        QTest::newRow("wrong tag") << container(0, {"\x80"}, "WRZX") << headerError;
        QTest::newRow("lower-case tag") << container(0, {"\x80"}, "wrzl") << headerError;
        QTest::newRow("other method's tag") << container(0, {"\x80"}, "!HZL") << headerError;
        // The block decodes to three bytes, so stored lengths of 5 and 2 both disagree with it.
        QTest::newRow("stored length too long") << container(5, {"\x80xyz"}) << mismatchError;
        QTest::newRow("stored length too short") << container(2, {"\x80xyz"}) << mismatchError;
        QTest::newRow("stored length negative") << container(-1, {"\x80"}) << mismatchError;
        // A full stored piece and its closing empty block decode cleanly, but their total
        // disagrees with the stored 100.
        QTest::newRow("stored length too short for a full block")
            << container(100, {QByteArray(tallyPieceSize, 'x').prepend('\x80'), "\x80"})
            << mismatchError;
        QTest::newRow("copy before the start")
            << container(3, {QByteArray("\x40\x80\x00\x00\x10", 5)}) << mismatchError;
        QTest::newRow("copy reaching past the output")
            << container(4, {QByteArray("\x40\x40\x00" "a\x00\x20", 6)}) << mismatchError;
        // Blocks whose items would decode to more than 32768 bytes are rejected as mismatches.
        QTest::newRow("runs decoding past 32768")
            << container(32888, {QByteArray("\x40\xFF\x00", 3) +
                                     QByteArray("\x00\x0F\xFFw", 4).repeated(8)})
            << mismatchError;
        QTest::newRow("copy decoding past 32768")
            << container(32760 + 18, {QByteArray("\x40\xFF\x80", 3) +
                                          QByteArray("\x00\x0F\xEFw", 4).repeated(8) +
                                          QByteArray("\x00\x1F", 2)})
            << mismatchError;
        QTest::newRow("stored block past 32768")
            << container(32769, {QByteArray(32769, 's').prepend('\x80')}) << mismatchError;
        // Items cut off inside their own bytes, including a control word cut short after sixteen
        // literals, count as mismatches rather than read errors, since the container around them
        // is whole.
        QTest::newRow("truncated copy item")
            << container(1, {QByteArray("\x40\x80\x00\x01", 4)}) << mismatchError;
        QTest::newRow("truncated run item")
            << container(16, {QByteArray("\x40\x80\x00\x00\x00\x00", 6)}) << mismatchError;
        QTest::newRow("truncated control word")
            << container(17, {sixteenLiterals + '\x00'}) << mismatchError;
        // clang-format on
    }
    void damaged() {
        QFETCH(QByteArray, coded);
        QFETCH(QString, error);
        // The name given here fills %1; on any error the data comes back empty, never a partial
        // decode.
        const TallyCodec::DecodeResult decoded = TallyCodec::decode(coded, "tally.wrz");
        QCOMPARE(decoded.error, error.contains("%1") ? error.arg("tally.wrz") : error);
        QCOMPARE(decoded.data, QByteArray());
    }
    void damagedFile_data() { damaged_data(); }
    void damagedFile() {
        QFETCH(QByteArray, coded);
        QFETCH(QString, error);
        QVERIFY(writeFile(path("damaged"), coded));
        // The output exists beforehand, so the test shows that a failed decode removes it.
        QVERIFY(writeFile(path("out"), "an older file"));
        const QString expected = error.contains("%1") ? error.arg(fullPath("damaged")) : error;
        QCOMPARE(TallyCodec::decodeFile(path("damaged"), path("out")), expected);
        QVERIFY(!QFile::exists(path("out")));
        // Only the input remains, so a failed decode leaves no temporary or partial file in the
        // folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"damaged"});
    }

    // A missing input is reported with its full native path and no output is created; an output in
    // a folder that does not exist is reported the same way, in both directions.
    void fileErrors() {
        const QString missing = path("missing");
        const QString openInput = "Lzrw1 (de)compression : Failed to open input file : ";
        QCOMPARE(TallyCodec::encodeFile(missing, path("out")), openInput + fullPath("missing"));
        QCOMPARE(TallyCodec::decodeFile(missing, path("out")), openInput + fullPath("missing"));
        QVERIFY(!QFile::exists(path("out")));

        QVERIFY(writeFile(path("plain"), "some text"));
        const QString openOutput = "Lzrw1 (de)compression : Failed to open output file : ";
        const QString nowhere = path("no-folder/out");
        QCOMPARE(TallyCodec::encodeFile(path("plain"), nowhere),
                 openOutput + fullPath("no-folder/out"));
        QCOMPARE(TallyCodec::decodeFile(path("plain"), nowhere),
                 openOutput + fullPath("no-folder/out"));
    }

    void outputReplaced() {
        QVERIFY(writeFile(path("plain"), "new"));
        // The old output is longer than the new result, so the exact comparison shows it was
        // replaced whole rather than overwritten from its start.
        QVERIFY(writeFile(path("coded"), QByteArray(5000, 'o')));
        QCOMPARE(TallyCodec::encodeFile(path("plain"), path("coded")), QString());
        QCOMPARE(readAll(path("coded")), TallyCodec::encode("new"));
        QVERIFY(writeFile(path("decoded"), QByteArray(5000, 'o')));
        QCOMPARE(TallyCodec::decodeFile(path("coded"), path("decoded")), QString());
        QCOMPARE(readAll(path("decoded")), QByteArray("new"));
    }

    // dir is shared by every test function; removing its files after each function and data row
    // keeps leftovers out of the next test, including damagedFile's check that only one file
    // remains.
    void cleanup() {
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(path(name));
    }
};

QTEST_GUILESS_MAIN(TestTallyCodec)
#include "tst_tallycodec.moc"
