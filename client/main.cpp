// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/launchoptions.h"
#include "net/sockexception.h"
#include "server/stopsignals.h"
#include "server/tserver.h"
#include "settings/settingsfile.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// Prefixes the program's name and ends the line, so each failure is one stderr line.
void fail(const QString& text) {
    std::fprintf(stderr, "zorbles: %s\n", qPrintable(text));
}

// The host alone: no window, no local client; one log line per notable event on stderr.
int rundedicatedhost(const LaunchOptions& options) {
    // Each log line gets a millisecond timestamp, and warnings are marked apart from info lines.
    qSetMessagePattern(
        QStringLiteral("%{time yyyy-MM-dd hh:mm:ss.zzz} %{if-warning}warning: %{endif}%{message}"));
    const QString datafolder = options.datafolder;
    // The server gets a function rather than a value, so the bot speed is read from the data
    // folder each time the server calls it; the folder is captured by copy.
    TServer server(TServer::HostKind::dedicated, [datafolder] { return readbotspeed(datafolder); });
    try {
        // A port that cannot be listened on ends the program with status 1 before the event loop
        // runs.
        server.startlistening(options.port);
    } catch (const ESockException& error) {
        fail(QStringLiteral("%1 (port %2)").arg(QString::fromLatin1(error.what()), options.port));
        return 1;
    }
    StopSignals stopsignals;
    // Connections are closed before the event loop is told to quit.
    QObject::connect(&stopsignals, &StopSignals::stoprequested, [&server](int signalnumber) {
        qInfo("stopping on signal %d", signalnumber);
        server.closeall();
        QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}

} // namespace

// Status 2 means the command line cannot be used here; otherwise the host's own exit status is
// returned.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Zorbles"));
    QCoreApplication::setApplicationVersion(QLatin1String(TServer::version));

    const LaunchOptions options =
        parselaunchoptions(QCoreApplication::arguments(), QCoreApplication::applicationDirPath());
    if (!options.error.isEmpty()) {
        fail(options.error);
        return 2;
    }
    if (!options.dedicated) {
        fail(QStringLiteral("this build has no game window yet; start a host with --server"));
        return 2;
    }
    return rundedicatedhost(options);
}
