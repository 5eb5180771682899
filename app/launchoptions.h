// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "protocol/defaultport.h"

#include <QString>
#include <QStringList>

// What the command line asks for: the lobby's positional parameters (name, host, "true" to host),
// a dedicated host, the game port and the folder of the settings and tally files.
struct LaunchOptions {
    QStringList parameters;
    bool dedicated = false;
    QString port = QString::number(defaultPort);
    QString dataFolder;
    bool dataFolderGiven = false; // by --data-dir; else dataFolder is the program's folder
    bool showHelp = false;
    bool showVersion = false;
    QString helpText;
    QString error; // not empty when the command line cannot be used; the reason
};

// `arguments` include the program name first; `programFolder` is the default data folder (empty:
// not known yet, and not checked).
LaunchOptions parseLaunchOptions(const QStringList& arguments, const QString& programFolder);
