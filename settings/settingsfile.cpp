// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "settings/settingsfile.h"

#include "settings/profilefile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

QString settingsPath(const QString& dataFolder) {
    return QDir(dataFolder).filePath(QLatin1String(settingsFileName));
}

QString settingsFolder(const QString& dataFolder) {
    const QFileInfo folder(dataFolder);
    if (folder.isDir() && folder.isWritable()) {
        return dataFolder;
    }
    const QString fallback = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(fallback);
    static bool told = false;
    if (!told) {
        told = true;
        std::fprintf(stderr, "zorbles: %s cannot be written; settings are kept in %s\n",
                     qPrintable(dataFolder), qPrintable(fallback));
    }
    return fallback;
}

int botSpeedFromText(const QString& text) {
    if (text == QLatin1String("2000")) {
        return 2000;
    }
    if (text == QLatin1String("500")) {
        return 500;
    }
    return 1000;
}

int readBotSpeed(const QString& dataFolder) {
    const ProfileFile file(settingsPath(dataFolder));
    return botSpeedFromText(file.readString(QLatin1String(settingsSection),
                                            QStringLiteral("Botspeed"), QStringLiteral("1000")));
}

int botLevelFromText(const QString& text) {
    if (text == QLatin1String("1")) {
        return 1;
    }
    if (text == QLatin1String("2")) {
        return 2;
    }
    return 0;
}

int readBotLevel(const QString& dataFolder) {
    const ProfileFile file(settingsPath(dataFolder));
    return botLevelFromText(file.readString(QLatin1String(settingsSection),
                                            QStringLiteral("Botlevel"), QStringLiteral("0")));
}
