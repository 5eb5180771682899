// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "settings/settingsfile.h"

#include "settings/profilefile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <initializer_list>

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

namespace {

// One of the values a host reads afresh: the text stored under `key`, empty when there is none.
QString readHostValue(const QString& dataFolder, const QString& key) {
    return ProfileFile(settingsPath(dataFolder))
        .readString(QLatin1String(settingsSection), key, QString());
}

// The value whose stored number `text` is, when it is one of `known`; else `fallback`.
template <typename Value>
Value oneOf(const QString& text, std::initializer_list<Value> known, Value fallback) {
    for (const Value value : known) {
        if (text == QString::number(int(value))) {
            return value;
        }
    }
    return fallback;
}

} // namespace

BotSpeed botSpeedFromText(const QString& text) {
    return oneOf(text, {BotSpeed::Slow, BotSpeed::Fast}, BotSpeed::Normal);
}

BotSpeed readBotSpeed(const QString& dataFolder) {
    return botSpeedFromText(readHostValue(dataFolder, QStringLiteral("Botspeed")));
}

BotLevel botLevelFromText(const QString& text) {
    return oneOf(text, {BotLevel::Strong, BotLevel::Expert}, BotLevel::Classic);
}

BotLevel readBotLevel(const QString& dataFolder) {
    return botLevelFromText(readHostValue(dataFolder, QStringLiteral("Botlevel")));
}
