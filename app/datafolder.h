// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QString>

// The folder of the settings, the tally and a downloaded installer when the command line names
// none: the program's own folder, as a game unpacked anywhere keeps its files beside it; but an
// installed program's folder is shared by every user of the machine (and not theirs to write),
// so an installed program keeps its files in the player's application-data folder, made if
// missing. `installedFolderName` is the name of the folder the program is installed in.
QString defaultDataFolder(const QString& programFolder, const QString& installedFolderName);
