// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "protocol/gamevalues.h"

#include <QString>

// Where the game keeps its settings: the section "Zorbles" of "vornlobby.ini" in the data
// folder. Other programs keep their own sections in the same file.
inline constexpr auto settingsFileName = "vornlobby.ini";
inline constexpr auto settingsSection = "Zorbles";

QString settingsPath(const QString& dataFolder);

// The folder the settings file goes to: `dataFolder` when it can be written, as the program's own
// folder usually can; otherwise, as for a program installed in a system folder, the user's
// application-data folder, which is said once on stderr.
QString settingsFolder(const QString& dataFolder);

// The bot's speed as stored: "2000" Slow, "500" Fast, anything else Normal.
BotSpeed botSpeedFromText(const QString& text);
// The stored bot speed, read from the settings file now.
BotSpeed readBotSpeed(const QString& dataFolder);

// The bot's level as stored: "1" Strong, "2" Expert, anything else Classic.
BotLevel botLevelFromText(const QString& text);
// The stored bot level, read from the settings file now.
BotLevel readBotLevel(const QString& dataFolder);
