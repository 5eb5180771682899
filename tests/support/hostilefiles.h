// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

#include <sys/stat.h>

// Files as a shared data folder may hold them, for the tests of the files the game keeps there.

// A file's bytes, or "(unreadable)".
inline QByteArray fileContents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Puts something at `path` that is not a regular file: "link to a device", "pipe", "folder", or
// else a link into `outsideFolder` to a file that is not there.
inline bool makeHostileFile(const QString& kind, const QString& path,
                            const QString& outsideFolder) {
    if (kind == QLatin1String("link to a device")) {
        return QFile::link(QStringLiteral("/dev/zero"), path);
    }
    if (kind == QLatin1String("pipe")) {
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    }
    if (kind == QLatin1String("folder")) {
        return QDir().mkdir(path);
    }
    return QFile::link(QDir(outsideFolder).filePath(QStringLiteral("gone")), path);
}

// The rows of a test over each of those: "kind", and "saved", whether saving may replace it (all
// but a folder).
inline void addHostileFileRows() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("saved");
    for (const char* kind : {"link to a device", "pipe", "folder", "dangling link"}) {
        QTest::newRow(kind) << QString::fromLatin1(kind) << (QLatin1String(kind) != "folder");
    }
}
