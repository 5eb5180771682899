// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QString>

// What the command line asks for: a dedicated host, the game port and the folder of the
// settings and tally files.
struct LaunchOptions {
    bool dedicated = false;
    QString port = QStringLiteral("7772");
    QString datafolder;
    QString error; // not empty when the command line cannot be used; the reason
};

// `arguments` include the program name first; `programfolder` is the default data folder.
LaunchOptions parselaunchoptions(const QStringList& arguments, const QString& programfolder);
