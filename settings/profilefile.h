// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QString>

// An INI file read by section and key with the desktop's private-profile rules: section and key
// names match without regard to letter case, the first match counts, values are trimmed, one
// pair of surrounding quotes is removed, and a value is read as at most 2047 characters. The
// file is opened afresh for every read, so a change on disk is seen at once.
class ProfileFile {
public:
    static constexpr qsizetype maxValueLength = 2047;
    // Bytes past this are ignored: a settings file is a few hundred bytes, and reading an
    // arbitrary file whole would let it take any amount of memory.
    static constexpr qint64 maxFileBytes = 1024 * 1024;

    explicit ProfileFile(QString path);

    // The value, or `fallback` when the file, the section or the key is missing.
    QString readString(const QString& section, const QString& key, const QString& fallback) const;

private:
    QString m_path;
};
