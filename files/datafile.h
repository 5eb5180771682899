// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The game's data files live in folders that others may share, so whatever stands at a data
// file's path is handled with care: only a regular file is read, reading never waits, and saving
// never writes into whatever a link at the path points to.
namespace DataFile {

struct ReadResult {
    enum class Found {
        Bytes,     // a regular file, perhaps behind a link: `bytes` holds its start
        Nothing,   // no regular file: nothing at all, a dangling link, a folder, a device, a
                   // pipe or a socket, all of which the game treats as a missing file
        Unreadable // a regular file that could not be opened or read
    };
    Found found = Found::Nothing;
    QByteArray bytes;
};

// Reads at most `maxBytes` bytes of the regular file at `path`. The path is opened without
// waiting (a pipe would block) and checked as opened, so a file swapped after any earlier look
// cannot make the read wait or run on for ever.
ReadResult read(const QString& path, qint64 maxBytes);

// Makes `path` a regular file holding `bytes`: they go to a new file in the same folder, which is
// then renamed over the path. Whatever stood there (a link included) is replaced only once the
// new file is wholly written and on disk; a link's target is never touched. A regular file that
// is replaced keeps its permissions, and one that may not be written is refused, as is a folder.
// False, and the path unchanged, when the file cannot be written.
bool replace(const QString& path, QByteArrayView bytes);

} // namespace DataFile
