// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for. The lobby starts the game with three positional parameters
// (name, host, "true" to host); the options choose a dedicated host, the game port and the
// folder of the settings and tally files.
struct LaunchOptions {
    bool dedicated = false;
    QString port = QStringLiteral("7772");
    QString datafolder;
    QStringList positional;
    QString error; // not empty when the command line cannot be used; the reason
};

// `arguments` include the program name first; `programfolder` is the default data folder.
LaunchOptions parselaunchoptions(const QStringList& arguments, const QString& programfolder);
