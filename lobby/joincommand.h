// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

enum class JoinChoice { Host, Join };

// The command line of a new instance of the game, or why there is none.
struct JoinCommand {
    QStringList arguments; // without the program; empty when `error` is set
    QString error;
};

// The command line of an instance that hosts a game, or joins the game at `address`, as
// `playerName`. It carries the data folder when there is one, the port (this instance's when
// hosting; the one the address names when joining, else none, which is the game's own), then,
// after "--" so that a name starting with "-" is not read as an option, the lobby's three
// positional parameters: the name, the host's address (127.0.0.1 when hosting) and "true" to host
// or "false" to join.
//
// `address` (only read when joining) is a host name, an IPv4 address, or an IPv6 literal, bare or
// in brackets, each with or without ":port". The game's endpoint reads a name that starts with a
// digit as an IPv4 address, so a host name must start with a letter; the IPv6 loopback is given
// as 127.0.0.1 and an IPv4-mapped address as its IPv4 address.
JoinCommand joinCommand(JoinChoice choice, const QString& playerName, const QString& address,
                        std::optional<quint16> port, const std::optional<QString>& dataFolder);
