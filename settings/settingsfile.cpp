// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "settings/settingsfile.h"

#include "settings/profilefile.h"

#include <QDir>

QString settingsPath(const QString& dataFolder) {
    return QDir(dataFolder).filePath(QLatin1String(settingsFileName));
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
