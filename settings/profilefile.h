// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QList>
#include <QString>

#include <utility>

// An INI file read and written by section and key with the desktop's private-profile rules:
// section and key names match without regard to letter case, the first match counts, values are
// trimmed, one pair of surrounding quotes is removed, and a value is read as at most 2047
// characters. The file is opened afresh for every read and write, so a change on disk is seen at
// once. Only a regular file (perhaps behind a link) is read; anything else at the path (a
// folder, a device, a pipe, a dangling link) counts as no file, and reading never waits.
class ProfileFile {
public:
    static constexpr qsizetype maxValueLength = 2047;
    // Bytes past this are ignored: a settings file is a few hundred bytes, and reading an
    // arbitrary file whole would let it take any amount of memory.
    static constexpr qint64 maxFileBytes = 1024 * 1024;

    explicit ProfileFile(QString path);

    // The value, or `fallback` when the file, the section or the key is missing.
    QString readString(const QString& section, const QString& key, const QString& fallback) const;
    // Writes `key`=`value` into `section` as the desktop's private-profile writes do: the first
    // line of the section whose key matches (letter case aside) is replaced in place; otherwise
    // the line is added after the section's last line that is not blank; a missing section is
    // added at the end, and a missing file created. Every other byte of the file stays as it
    // was, and the file keeps its line ends (CRLF in a new file). Line breaks in the value become
    // blanks so the text form never breaks. The new text replaces the file only once it is
    // wholly written, so a failure part-way never loses the other programs' sections. A link at
    // the path is replaced by a regular file with the new text; what it pointed to is never
    // written. Answers
    // false when the file cannot be written (or is too large to be a settings file); the file is
    // then unchanged.
    bool writeString(const QString& section, const QString& key, const QString& value) const;
    using KeyValue = std::pair<QString, QString>;
    // Writes several keys into `section` as writeString does, in one rewrite of the file.
    bool writeStrings(const QString& section, const QList<KeyValue>& pairs) const;

private:
    QString m_path;
};
