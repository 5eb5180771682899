// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "tally/tallycodec.h"

#include "tally/blockcoder.h"
#include "tally/containerio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <limits>

namespace TallyCodec {

namespace {

// The first four bytes of every container; decodeContainer compares them whole, so any other four
// bytes give a header error, not a read error.
const QByteArray tag = QByteArrayLiteral("WRZL");

QString openOutputError(const QString& name) {
    return QStringLiteral("Lzrw1 (de)compression : Failed to open output file : ") + name;
}
QString readError(const QString& name) {
    return QStringLiteral("Lzrw1 : Error reading from input file : ") + name;
}
QString writeError(const QString& name) {
    return QStringLiteral("Lzrw1 : Error writing to output file : ") + name;
}
QString headerError(const QString& name) {
    return name + QStringLiteral(" : Lzrw1 decompression : this file has no valid header !");
}
QString sizeMismatchError() {
    return QStringLiteral(
        "Lzrw1 (decompression LZRW1/KH) : Original and compressed sizes do not match !");
}
QString tooLargeError(const QString& name, qint64 maxLength) {
    return name + QStringLiteral(" : Lzrw1 decompression : the data would be larger than %1 bytes")
                      .arg(maxLength);
}
QString sizeError(const QString& name) {
    return QStringLiteral("Lzrw1 compression : Failed to obtain the size of : ") + name;
}

// Messages name files by their absolute path with native separators, whatever relative form the
// caller passed.
QString fullPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// Gives up on the output: nothing of it is written, and no older file stays in its place.
QString discard(QSaveFile& out, const QString& error) {
    // After cancelWriting, QSaveFile's commit drops the temporary file instead of putting it in
    // place; removing the target afterwards leaves no file at the output path at all.
    out.cancelWriting();
    out.commit();
    QFile::remove(out.fileName());
    return error;
}

// Writes the container of `size` bytes from `in` onto `out`.
template <class Source, class Sink>
QString encodeContainer(Source& in, qint64 size, Sink& out, const QString& inputName,
                        const QString& outputName) {
    // The header stores the length as a signed 32-bit number, so only sizes from 0 to 2147483647
    // can be coded.
    if (size < 0 || size > std::numeric_limits<qint32>::max())
        return sizeError(inputName);
    // The header borrows a whole room, but only its first 8 bytes (tag and length) are kept.
    char* header = out.room();
    std::copy(tag.begin(), tag.end(), header);
    qToLittleEndian<qint32>(qint32(size), header + 4);
    if (!out.keep(8))
        return writeError(outputName);

    qint64 left = size;
    for (;;) {
        // Pieces are full until the last: 40000 bytes give 32768 and 7232; 65536 bytes give 32768,
        // 32768 and an empty piece that marks the end.
        const qint64 pieceSize = std::min<qint64>(left, tallyPieceSize);
        QByteArrayView piece;
        if (!in.take(pieceSize, piece))
            return readError(inputName) + QStringLiteral(" (LZRW1/KH)");
        left -= pieceSize;
        char* block = out.room();
        // The block is coded two bytes into the room so its length can go in front; a block is at
        // most a piece plus its flag byte, which fits 16 bits.
        const qsizetype blockSize = encodeTallyBlock(piece, block + 2);
        qToLittleEndian<quint16>(quint16(blockSize), block);
        if (!out.keep(2 + blockSize))
            return writeError(outputName);
        // Only a short piece ends the container, so a full piece is always followed by another
        // block, even an empty one.
        if (pieceSize < tallyPieceSize)
            return {};
    }
}

// Reads the container on `in` onto `out`; nothing is kept past what the stored length allows.
template <class Source, class Sink>
QString decodeContainer(Source& in, Sink& out, const QString& inputName, const QString& outputName,
                        qint64 maxLength = std::numeric_limits<qint32>::max()) {
    QByteArrayView bytes;
    if (!in.take(4, bytes))
        return readError(inputName);
    if (bytes != tag)
        return headerError(inputName);
    if (!in.take(4, bytes))
        return readError(inputName);
    // Read as signed, so a length with the top bit set comes out negative and is refused.
    const qint64 storedLength = qFromLittleEndian<qint32>(bytes.data());
    if (storedLength < 0)
        return sizeMismatchError();
    // Refused before any block is read, so the claimed length never decides how much is allocated.
    if (storedLength > maxLength)
        return tooLargeError(inputName, maxLength);

    qint64 total = 0;
    for (;;) {
        if (!in.take(2, bytes))
            return readError(inputName);
        const quint16 blockLength = qFromLittleEndian<quint16>(bytes.data());
        // A 16-bit length reaches at most 0xFFFF, the size of DeviceSource's scratch buffer.
        if (!in.take(blockLength, bytes))
            return readError(inputName);
        // Each piece decodes into a fresh room; keep then holds only the piece's bytes, dropping
        // the slack.
        const qsizetype pieceSize = decodeTallyBlock(bytes, out.room());
        if (pieceSize < 0)
            return sizeMismatchError();
        total += pieceSize;
        // Checked before keep, so a block that would overrun the stored length is never written to
        // the sink.
        if (total > storedLength)
            return sizeMismatchError();
        if (!out.keep(pieceSize))
            return writeError(outputName);
        // A short piece is the last, as in encodeContainer; any bytes after it are not read.
        if (pieceSize < tallyPieceSize)
            break;
    }
    // Blocks may also end early: stored 40000 with pieces 32768 and 5000 totals 37768 and is
    // refused.
    if (total != storedLength)
        return sizeMismatchError();
    return {};
}

} // namespace

QString openInputError(const QString& name) {
    return QStringLiteral("Lzrw1 (de)compression : Failed to open input file : ") + name;
}

QString encode(QIODevice& in, qint64 size, QIODevice& out, const QString& inputName,
               const QString& outputName) {
    DeviceSource source(in);
    DeviceSink sink(out);
    return encodeContainer(source, size, sink, inputName, outputName);
}

QString decode(QIODevice& in, QIODevice& out, const QString& inputName, const QString& outputName) {
    DeviceSource source(in);
    DeviceSink sink(out);
    return decodeContainer(source, sink, inputName, outputName);
}

QByteArray encode(const QByteArray& input) {
    MemorySource source(input);
    QByteArray container;
    // The container is never longer than the input stored block by block behind the header.
    container.reserve(8 + input.size() + 3 * (input.size() / tallyPieceSize + 1) +
                      containerRoomSize);
    MemorySink sink(container);
    // The memory source holds exactly the input and MemorySink's keep returns true, so taking and
    // keeping succeed here and the answer is not read.
    encodeContainer(source, input.size(), sink, {}, {});
    return container;
}

DecodeResult decode(const QByteArray& container, const QString& inputName, qint64 maxLength) {
    MemorySource source(container);
    DecodeResult result;
    // Room for what the data usually is, four times the container at most: an allocation sized
    // by the bytes the caller holds, never by the length the container claims. More grows as
    // it is decoded.
    result.data.reserve(std::min<qint64>(maxLength, 4 * qint64(container.size())) +
                        containerRoomSize);
    MemorySink sink(result.data);
    result.error = decodeContainer(source, sink, inputName, {}, maxLength);
    // On an error the partly decoded bytes are dropped, so data and error never come together.
    if (!result.ok())
        result.data.clear();
    return result;
}

QString encodeFile(const QString& inputPath, const QString& outputPath) {
    const QString inputName = fullPath(inputPath);
    const QString outputName = fullPath(outputPath);
    QFile in(inputPath);
    if (!in.open(QIODevice::ReadOnly))
        return openInputError(inputName);
    // The size is fixed here; a file that turns out shorter while streaming gives a read error.
    const qint64 size = in.size();
    QSaveFile out(outputPath);
    if (!out.open(QIODevice::WriteOnly))
        return openOutputError(outputName);
    const QString error = encode(in, size, out, inputName, outputName);
    if (!error.isEmpty())
        return discard(out, error);
    // Committing can still fail after every byte went out; the output is then discarded like any
    // other error.
    if (!out.commit())
        return discard(out, writeError(outputName));
    return {};
}

QString decodeFile(const QString& inputPath, const QString& outputPath) {
    const QString inputName = fullPath(inputPath);
    const QString outputName = fullPath(outputPath);
    QFile in(inputPath);
    if (!in.open(QIODevice::ReadOnly))
        return openInputError(inputName);
    QSaveFile out(outputPath);
    if (!out.open(QIODevice::WriteOnly))
        return openOutputError(outputName);
    // Every failure below goes through discard, so no partly decoded file is left behind.
    const QString error = decode(in, out, inputName, outputName);
    if (!error.isEmpty())
        return discard(out, error);
    if (!out.commit())
        return discard(out, writeError(outputName));
    return {};
}

} // namespace TallyCodec
