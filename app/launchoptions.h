// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "protocol/defaultport.h"

#include <QString>

// What the command line asks for: a dedicated host, the game port and the folder of the
// settings and tally files.
struct LaunchOptions {
    bool dedicated = false;
    QString port = QString::number(defaultPort);
    QString dataFolder;
    QString error; // not empty when the command line cannot be used; the reason
};

// `arguments` include the program name first; `programFolder` is the default data folder.
LaunchOptions parseLaunchOptions(const QStringList& arguments, const QString& programFolder);
