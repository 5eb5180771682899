// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "settings/profilefile.h"

#include "files/datafile.h"

#include <QStringDecoder>
#include <QStringList>

#include <optional>
#include <utility>

namespace {

// Settings written by older versions are in a single-byte character set; read the file as UTF-8
// when it is valid UTF-8 and as Latin-1 otherwise.
QString decodeFile(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

QString unquoted(const QString& value) {
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first) {
            return value.sliced(1, value.size() - 2);
        }
    }
    return value;
}

// The name of a section header line ("[ Name ]"), or nothing for any other line.
std::optional<QString> sectionName(const QString& line) {
    if (!line.startsWith(QLatin1Char('['))) {
        return std::nullopt;
    }
    const qsizetype close = line.indexOf(QLatin1Char(']'));
    return line.sliced(1, (close < 0 ? line.size() : close) - 1).trimmed();
}

// The key of a "key=value" line, or nothing.
std::optional<QString> keyName(const QString& line) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0) {
        return std::nullopt;
    }
    return line.first(equals).trimmed();
}

// The file's lines, each with its own line end; the last may have none.
QList<QByteArray> splitLines(const QByteArray& bytes) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype newline = bytes.indexOf('\n', start);
        const qsizetype end = newline < 0 ? bytes.size() : newline + 1;
        lines.append(bytes.sliced(start, end - start));
        start = end;
    }
    return lines;
}

QByteArray lineEnd(const QByteArray& line) {
    return line.endsWith("\r\n") ? QByteArray("\r\n")
           : line.endsWith('\n') ? QByteArray("\n")
                                 : QByteArray();
}

QString readable(const QByteArray& line) {
    return decodeFile(line).trimmed();
}

// Puts `key`=`value` into the lines of a file, as writeString describes.
void setKey(QList<QByteArray>& lines, const QByteArray& newLineEnd, const QString& section,
            const QString& key, const QString& value) {
    QString flatValue = value;
    flatValue.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QByteArray pair = key.toUtf8() + '=' + flatValue.toUtf8();

    qsizetype header = -1;
    qsizetype lastInSection = -1;
    qsizetype keyLine = -1;
    for (qsizetype i = 0; i < lines.size() && keyLine < 0; ++i) {
        const QString line = readable(lines[i]);
        if (const std::optional<QString> name = sectionName(line)) {
            if (header >= 0) {
                break; // the first matching section has ended
            }
            if (name->compare(section, Qt::CaseInsensitive) == 0) {
                header = lastInSection = i;
            }
            continue;
        }
        if (header < 0 || line.isEmpty()) {
            continue;
        }
        lastInSection = i;
        const std::optional<QString> name = keyName(line);
        if (name && name->compare(key, Qt::CaseInsensitive) == 0) {
            keyLine = i;
        }
    }
    // A line that gets a line after it must end in a line end.
    const auto endLine = [&](qsizetype i) {
        if (lineEnd(lines[i]).isEmpty()) {
            lines[i] += newLineEnd;
        }
    };
    if (keyLine >= 0) {
        const QByteArray end = lineEnd(lines[keyLine]);
        lines[keyLine] = pair + end;
    } else if (header >= 0) {
        endLine(lastInSection);
        lines.insert(lastInSection + 1, pair + newLineEnd);
    } else {
        if (!lines.isEmpty()) {
            endLine(lines.size() - 1);
        }
        lines.append('[' + section.toUtf8() + ']' + newLineEnd);
        lines.append(pair + newLineEnd);
    }
}

} // namespace

ProfileFile::ProfileFile(QString path) : m_path(std::move(path)) {}

QString ProfileFile::readString(const QString& section, const QString& key,
                                const QString& fallback) const {
    const DataFile::ReadResult file = DataFile::read(m_path, maxFileBytes);
    if (file.found != DataFile::ReadResult::Found::Bytes) {
        return fallback;
    }
    const QString text = decodeFile(file.bytes);
    bool inSection = false;
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (const std::optional<QString> name = sectionName(line)) {
            inSection = name->compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const std::optional<QString> name = keyName(line);
        if (inSection && name && name->compare(key, Qt::CaseInsensitive) == 0) {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            return unquoted(line.sliced(equals + 1).trimmed()).left(maxValueLength);
        }
    }
    return fallback;
}

bool ProfileFile::writeString(const QString& section, const QString& key,
                              const QString& value) const {
    return writeStrings(section, {{key, value}});
}

bool ProfileFile::writeStrings(const QString& section, const QList<KeyValue>& pairs) const {
    // One byte past the bound tells a file too large to be a settings file, which is kept.
    const DataFile::ReadResult file = DataFile::read(m_path, maxFileBytes + 1);
    if (file.found == DataFile::ReadResult::Found::Unreadable || file.bytes.size() > maxFileBytes) {
        return false;
    }
    const QByteArray& original = file.bytes;
    QList<QByteArray> lines = splitLines(original);
    const QByteArray newLineEnd = original.isEmpty() || original.contains("\r\n") ? "\r\n" : "\n";
    for (const auto& [key, value] : pairs) {
        setKey(lines, newLineEnd, section, key, value);
    }
    return DataFile::replace(m_path, lines.join());
}
