// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QString>
#include <QStringList>

class ProfileFile;

// What the lobby window and the host-or-join dialog keep in the section "Zorbles" of the settings
// file. Every missing key gives its default.
struct LobbySettings {
    static constexpr qsizetype maxRecentHosts = 5;
    // RecentHosts holds the addresses in one value, split by a character no address contains.
    static constexpr QChar recentHostSeparator = QLatin1Char(',');

    // LobbyDownloadUrl: the installer's address; its last path segment names the saved file.
    QString downloadUrl;
    // LobbyProgram: the installed lobby, started by "Play with Others".
    QString lobbyProgram;
    // LobbyInstallerSha256: the installer's SHA-256 in hex, any letter case; empty for none.
    QString installerSha256;
    // PlayerName: the name last used to host or join.
    QString playerName;
    // RecentHosts: the joined addresses, most recent first.
    QStringList recentHosts;

    static LobbySettings read(const ProfileFile& file);
    // Stores the player's name and, when `joinedAddress` is not empty, puts it at the front of the
    // recent addresses, in one rewrite of the file. False (and the file unchanged) when the file
    // cannot be written.
    static bool storeChoice(const ProfileFile& file, const QString& playerName,
                            const QString& joinedAddress);
};

// The installer's address and the lobby program's path when the settings name none.
QString defaultLobbyDownloadUrl();
QString defaultLobbyProgram();

// `recent` with `address` (trimmed) at the front; an earlier entry equal to it, letter case aside,
// is dropped and the list is cut to maxRecentHosts. An empty address leaves the list as it is.
QStringList withRecentHost(const QStringList& recent, const QString& address);
