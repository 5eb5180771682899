// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "settings/settingsfile.h"

#include "settings/profilefile.h"

#include <QDir>

QString settingspath(const QString& datafolder) {
    return QDir(datafolder).filePath(QLatin1String(settingsfilename));
}

int botspeedfromtext(const QString& text) {
    if (text == QLatin1String("2000")) {
        return 2000;
    }
    if (text == QLatin1String("500")) {
        return 500;
    }
    return 1000;
}

int readbotspeed(const QString& datafolder) {
    const ProfileFile file(settingspath(datafolder));
    return botspeedfromtext(file.readstring(QLatin1String(settingssection),
                                            QStringLiteral("Botspeed"), QStringLiteral("1000")));
}
