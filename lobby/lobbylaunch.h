// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Starts `program` with `arguments` as a process of its own that outlives the game; false when it
// cannot be started. The lobby's installer and the installed lobby start through it, so that tests
// can stand in for it and start nothing.
using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;

// The launcher of the running program: QProcess::startDetached.
bool startDetached(const QString& program, const QStringList& arguments);

// What "Play with Others" shows when the installed lobby cannot be started.
inline constexpr auto lobbyMissingText =
    "Please close the game and open the Vorn77 Lobby using the icon on your desktop or using the "
    "your Window's start-up menu.";

// Starts the installed lobby at `lobbyProgram` without arguments; false when no file is there or
// it does not start.
bool startInstalledLobby(const QString& lobbyProgram, const Launcher& launch);
