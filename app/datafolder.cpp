// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "app/datafolder.h"

#include <QDir>
#include <QStandardPaths>

QString defaultDataFolder(const QString& programFolder, const QString& installedFolderName) {
    // Compares only the last component of the program's path, case-sensitively, so a copy unpacked
    // into a folder of any other name keeps its files beside it.
    if (QDir(programFolder).dirName() != installedFolderName) {
        return programFolder;
    }
    const QString own = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(own);
    return own;
}
