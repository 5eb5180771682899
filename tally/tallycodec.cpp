// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "tally/tallycodec.h"

#include "tally/blockcoder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <limits>

namespace TallyCodec {

namespace {

const QByteArray tag = QByteArrayLiteral("WRZL");

QString openInputError(const QString& name) {
    return QStringLiteral("Lzrw1 (de)compression : Failed to open input file : ") + name;
}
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
QString sizeError(const QString& name) {
    return QStringLiteral("Lzrw1 compression : Failed to obtain the size of : ") + name;
}

// Reads exactly `count` bytes; fewer means the input ended early.
bool readExactly(QIODevice& in, qint64 count, QByteArray& bytes) {
    bytes = in.read(count);
    return bytes.size() == count;
}

bool writeAll(QIODevice& out, QByteArrayView bytes) {
    return out.write(bytes.data(), bytes.size()) == bytes.size();
}

QString fullPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// Gives up on the output: nothing of it is written, and no older file stays in its place.
QString discard(QSaveFile& out, const QString& error) {
    out.cancelWriting();
    out.commit();
    QFile::remove(out.fileName());
    return error;
}

} // namespace

QString encode(QIODevice& in, qint64 size, QIODevice& out, const QString& inputName,
               const QString& outputName) {
    if (size < 0 || size > std::numeric_limits<qint32>::max())
        return sizeError(inputName);
    char header[8];
    std::copy(tag.begin(), tag.end(), header);
    qToLittleEndian<qint32>(qint32(size), header + 4);
    if (!writeAll(out, QByteArrayView(header, sizeof header)))
        return writeError(outputName);

    qint64 left = size;
    QByteArray piece;
    for (;;) {
        const qint64 pieceSize = std::min<qint64>(left, tallyPieceSize);
        if (!readExactly(in, pieceSize, piece))
            return readError(inputName) + QStringLiteral(" (LZRW1/KH)");
        left -= pieceSize;
        const QByteArray block = encodeTallyBlock(piece);
        char length[2];
        qToLittleEndian<quint16>(quint16(block.size()), length);
        if (!writeAll(out, QByteArrayView(length, 2)) || !writeAll(out, block))
            return writeError(outputName);
        if (pieceSize < tallyPieceSize)
            return {};
    }
}

QString decode(QIODevice& in, QIODevice& out, const QString& inputName, const QString& outputName) {
    QByteArray bytes;
    if (!readExactly(in, 4, bytes))
        return readError(inputName);
    if (bytes != tag)
        return headerError(inputName);
    if (!readExactly(in, 4, bytes))
        return readError(inputName);
    const qint64 storedLength = qFromLittleEndian<qint32>(bytes.constData());
    if (storedLength < 0)
        return sizeMismatchError();

    qint64 total = 0;
    for (;;) {
        if (!readExactly(in, 2, bytes))
            return readError(inputName);
        const quint16 blockLength = qFromLittleEndian<quint16>(bytes.constData());
        if (!readExactly(in, blockLength, bytes))
            return readError(inputName);
        const std::optional<QByteArray> piece = decodeTallyBlock(bytes);
        if (!piece)
            return sizeMismatchError();
        total += piece->size();
        if (total > storedLength)
            return sizeMismatchError();
        if (!writeAll(out, *piece))
            return writeError(outputName);
        if (piece->size() < tallyPieceSize)
            break;
    }
    if (total != storedLength)
        return sizeMismatchError();
    return {};
}

QByteArray encode(const QByteArray& input) {
    QBuffer in;
    in.setData(input);
    in.open(QIODevice::ReadOnly);
    QByteArray container;
    QBuffer out(&container);
    out.open(QIODevice::WriteOnly);
    encode(in, input.size(), out, {}, {});
    return container;
}

DecodeResult decode(const QByteArray& container, const QString& inputName) {
    QBuffer in;
    in.setData(container);
    in.open(QIODevice::ReadOnly);
    DecodeResult result;
    QBuffer out(&result.data);
    out.open(QIODevice::WriteOnly);
    result.error = decode(in, out, inputName, {});
    out.close();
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
    const qint64 size = in.size();
    QSaveFile out(outputPath);
    if (!out.open(QIODevice::WriteOnly))
        return openOutputError(outputName);
    const QString error = encode(in, size, out, inputName, outputName);
    if (!error.isEmpty())
        return discard(out, error);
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
    const QString error = decode(in, out, inputName, outputName);
    if (!error.isEmpty())
        return discard(out, error);
    if (!out.commit())
        return discard(out, writeError(outputName));
    return {};
}

} // namespace TallyCodec
