// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "lobby/lobbysettings.h"

#include "settings/profilefile.h"
#include "settings/settingsfile.h"

namespace {

// These key names are what the settings file holds; a renamed key would make a stored value read
// as missing, and its default would be used.
const QString section = QLatin1String(settingsSection);
const QString downloadUrlKey = QStringLiteral("LobbyDownloadUrl");
const QString lobbyProgramKey = QStringLiteral("LobbyProgram");
const QString installerSha256Key = QStringLiteral("LobbyInstallerSha256");
const QString playerNameKey = QStringLiteral("PlayerName");
const QString recentHostsKey = QStringLiteral("RecentHosts");

// The stored list read as untrusted: blank entries, later repeats and entries past the cap are
// dropped. Pushed from the oldest end, so the most recent entries are the ones kept.
QStringList readRecentHosts(const QString& value) {
    QStringList hosts;
    const QStringList entries = value.split(LobbySettings::recentHostSeparator);
    // Example: "a, b,,A" splits into "a", " b", "" and "A"; walking from the end, "A" goes in, ""
    // is skipped, " b" goes in front as "b", then "a" goes in front and drops "A" as a
    // case-insensitive repeat, giving ["a", "b"].
    for (auto entry = entries.crbegin(); entry != entries.crend(); ++entry) {
        hosts = withRecentHost(hosts, *entry);
    }
    return hosts;
}

} // namespace

QString defaultLobbyDownloadUrl() {
    return QStringLiteral("https://zorbles.example.org/download/lobby/LobbySetup.exe");
}

QString defaultLobbyProgram() {
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\Program Files\\Vorn77\\Vorn77Lobby.exe");
#else
    return QStringLiteral("/opt/vorn77/vorn77lobby");
#endif
}

QStringList withRecentHost(const QStringList& recent, const QString& address) {
    // Only the new entry is trimmed; the entries already in `recent` are compared and kept as they
    // are.
    const QString entry = address.trimmed();
    if (entry.isEmpty()) {
        return recent;
    }
    QStringList hosts{entry};
    for (const QString& host : recent) {
        // The cap counts the new entry, so with maxRecentHosts 5 the result holds the new address
        // and at most four older ones in their order; the loop goes on past the cap but adds
        // nothing more.
        if (hosts.size() < LobbySettings::maxRecentHosts &&
            host.compare(entry, Qt::CaseInsensitive) != 0) {
            hosts << host;
        }
    }
    return hosts;
}

LobbySettings LobbySettings::read(const ProfileFile& file) {
    LobbySettings settings;
    // With no RecentHosts key, readRecentHosts gets a blank value, splits it into one blank entry,
    // skips it and returns an empty list.
    settings.downloadUrl = file.readString(section, downloadUrlKey, defaultLobbyDownloadUrl());
    settings.lobbyProgram = file.readString(section, lobbyProgramKey, defaultLobbyProgram());
    settings.installerSha256 = file.readString(section, installerSha256Key, QString());
    settings.playerName = file.readString(section, playerNameKey, QString());
    settings.recentHosts = readRecentHosts(file.readString(section, recentHostsKey, QString()));
    return settings;
}

bool LobbySettings::storeChoice(const ProfileFile& file, const QString& playerName,
                                const QString& joinedAddress) {
    // The name is written trimmed even when it is empty, so a blank name replaces the stored one.
    QList<ProfileFile::KeyValue> pairs{{playerNameKey, playerName.trimmed()}};
    if (!joinedAddress.trimmed().isEmpty()) {
        // The recent list is reread from the file rather than taken from the caller, and both keys
        // then go out in a single writeStrings call.
        const QStringList recent = withRecentHost(read(file).recentHosts, joinedAddress);
        pairs.append({recentHostsKey, recent.join(recentHostSeparator)});
    }
    return file.writeStrings(section, pairs);
}
