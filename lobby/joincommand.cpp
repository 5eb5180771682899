// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "lobby/joincommand.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace {

// 253 characters is the longest a DNS name can be in text form.
constexpr qsizetype maxHostNameLength = 253;

JoinCommand failure(const QString& error) {
    return JoinCommand{QStringList(), error};
}

QString badHostText(const QString& host) {
    return QStringLiteral("'%1' is not a host name or an IP address.").arg(host);
}

QString badPortText(const QString& port) {
    return QStringLiteral("The port must be a number from 1 to 65535, not '%1'.").arg(port);
}

// The address the endpoint can connect to, or nothing.
std::optional<QString> connectableHost(const QString& host) {
    QHostAddress address;
    if (address.setAddress(host)) {
        // Any text setAddress accepts is a literal; anything else is tried as a host name below.
        if (address.protocol() == QAbstractSocket::IPv4Protocol) {
            return address.toString();
        }
        if (address.isLoopback()) {
            return QStringLiteral("127.0.0.1");
        }
        bool mapped = false;
        const quint32 ipv4 = address.toIPv4Address(&mapped);
        return mapped ? QHostAddress(ipv4).toString() : address.toString();
    }
    // Labels start and end with a letter or digit and may hold hyphens inside, the first label
    // must start with a letter, and one trailing dot is allowed: "a-b.c." passes, "1host" and
    // "a-.b" do not.
    static const QRegularExpression hostName(QStringLiteral(
        R"(^[A-Za-z]([A-Za-z0-9-]*[A-Za-z0-9])?(\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*\.?$)"));
    if (host.size() <= maxHostNameLength && hostName.match(host).hasMatch()) {
        return host;
    }
    return std::nullopt;
}

std::optional<quint16> portNumber(const QString& text) {
    static const QRegularExpression digits(QStringLiteral(R"(^\d{1,5}$)"));
    const uint number = text.toUInt();
    // Both tests must pass: "0" and "70000" fail the range, "8a" fails the pattern, and "080"
    // passes as 80.
    if (!digits.match(text).hasMatch() || number < 1 || number > 65535) {
        return std::nullopt;
    }
    return quint16(number);
}

struct Target {
    QString host;
    std::optional<QString> port;
    bool wellFormed = true;
};

// Splits "host", "host:port", "[literal]" and "[literal]:port"; text with more than one ":" and no
// brackets is a bare IPv6 literal without a port.
Target splitAddress(const QString& text) {
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close < 0) {
            // With no closing bracket the whole text is malformed, and the error message shows all
            // of it.
            return Target{text, std::nullopt, false};
        }
        const QString rest = text.sliced(close + 1);
        // Only ":port" may follow the bracket, so "[::1]x" is refused.
        if (!rest.isEmpty() && !rest.startsWith(QLatin1Char(':'))) {
            return Target{text, std::nullopt, false};
        }
        // "[::1]:80" gives host "::1" and port "80"; "[::1]:" gives an empty port, which
        // portNumber then refuses.
        return Target{text.sliced(1, close - 1),
                      rest.isEmpty() ? std::nullopt : std::optional<QString>(rest.sliced(1))};
    }
    // "host:8080" splits at its one colon, while "::1" has two and stays whole as the host.
    if (text.count(QLatin1Char(':')) == 1) {
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        return Target{text.first(colon), text.sliced(colon + 1)};
    }
    return Target{text, std::nullopt};
}

} // namespace

JoinCommand joinCommand(JoinChoice choice, const QString& playerName, const QString& address,
                        std::optional<quint16> port, const std::optional<QString>& dataFolder) {
    const QString name = playerName.trimmed();
    if (name.isEmpty()) {
        return failure(QStringLiteral("Enter your name."));
    }
    // A hosting instance always connects to itself at 127.0.0.1.
    QString host = QStringLiteral("127.0.0.1");
    std::optional<QString> portText;
    // The port argument counts only when hosting; when joining, the port comes from the address
    // alone.
    if (port && choice == JoinChoice::Host) {
        portText = QString::number(*port);
    }
    if (choice == JoinChoice::Join) {
        const QString text = address.trimmed();
        if (text.isEmpty()) {
            return failure(QStringLiteral("Enter the host's address."));
        }
        const Target target = splitAddress(text);
        const std::optional<QString> connectable =
            target.wellFormed ? connectableHost(target.host) : std::nullopt;
        if (!connectable) {
            // A malformed address is shown whole, a well-formed one by its host part only.
            return failure(badHostText(target.wellFormed ? target.host : text));
        }
        host = *connectable;
        portText = target.port;
        // A port of 0 lets a host pick a free one; there is nothing to join there.
        if (portText) {
            const std::optional<quint16> number = portNumber(*portText);
            if (!number) {
                return failure(badPortText(*portText));
            }
            // The port is written back in canonical form, so "0080" becomes "80".
            portText = QString::number(*number);
        }
    }
    QStringList arguments;
    if (portText) {
        arguments << QStringLiteral("--port") << *portText;
    }
    if (dataFolder && !dataFolder->isEmpty()) {
        arguments << QStringLiteral("--data-dir") << *dataFolder;
    }
    // The host flag is passed as the text "true" or "false", after the name and the host's
    // address.
    arguments << QStringLiteral("--") << name << host
              << (choice == JoinChoice::Host ? QStringLiteral("true") : QStringLiteral("false"));
    return JoinCommand{arguments, QString()};
}
