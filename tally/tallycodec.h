// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QByteArray>
#include <QString>

#include <limits>

class QIODevice;

// The tally file's container: the tag "WRZL", the data's length (signed 32-bit little-endian),
// then one block per 32768-byte piece, each behind its 16-bit little-endian length. The last
// piece is shorter than 32768 bytes, empty when the length is a multiple of it.
namespace TallyCodec {

// What decoding gives: the data, or the error's message (and then no data).
struct DecodeResult {
    QByteArray data;
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// The error messages name the files concerned; on memory buffers the names are whatever the
// caller passes.
QByteArray encode(const QByteArray& input);
// A container whose stored length exceeds `maxLength` is refused before anything is decoded, so
// a small file cannot claim any amount of memory.
DecodeResult decode(const QByteArray& container, const QString& inputName = {},
                    qint64 maxLength = std::numeric_limits<qint32>::max());

// Streams `size` bytes from `in` into the container on `out`; the error's message, or an empty
// string.
QString encode(QIODevice& in, qint64 size, QIODevice& out, const QString& inputName,
               const QString& outputName);
// Decodes the container on `in` onto `out`; nothing is written past what the stored length
// allows. The error's message, or an empty string.
QString decode(QIODevice& in, QIODevice& out, const QString& inputName, const QString& outputName);

// The message for an input file that cannot be opened.
QString openInputError(const QString& name);

// File to file; the output is created or replaced only when the whole of it is written, and on
// an error no output file is left. The error's message, or an empty string.
QString encodeFile(const QString& inputPath, const QString& outputPath);
QString decodeFile(const QString& inputPath, const QString& outputPath);

} // namespace TallyCodec
