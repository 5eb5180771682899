// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "lobby/lobbylaunch.h"

#include <QFileInfo>
#include <QProcess>

// The child is started detached, so it keeps running after the game exits.
bool startDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

// The && short-circuits: with no file at the path, `launch` is never called.
bool startInstalledLobby(const QString& lobbyProgram, const Launcher& launch) {
    return QFileInfo(lobbyProgram).isFile() && launch(lobbyProgram, {});
}
