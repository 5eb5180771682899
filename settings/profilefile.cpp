// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "settings/profilefile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>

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

} // namespace

ProfileFile::ProfileFile(QString path) : m_path(std::move(path)) {}

QString ProfileFile::readString(const QString& section, const QString& key,
                                const QString& fallback) const {
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        return fallback;
    }
    const QString text = decodeFile(file.read(maxFileBytes));
    bool inSection = false;
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            const QString name = line.sliced(1, (close < 0 ? line.size() : close) - 1).trimmed();
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inSection || equals < 0) {
            continue;
        }
        if (line.first(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            return unquoted(line.sliced(equals + 1).trimmed()).left(maxValueLength);
        }
    }
    return fallback;
}
