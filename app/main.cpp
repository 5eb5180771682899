// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "app/launchoptions.h"
#include "app/stopsignals.h"
#include "net/sockexception.h"
#include "protocol/version.h"
#include "server/tserver.h"
#include "settings/settingsfile.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

void fail(const QString& text) {
    std::fprintf(stderr, "zorbles: %s\n", qPrintable(text));
}

// The host alone: no window, no local client; one log line per notable event on stderr.
int runDedicatedHost(const LaunchOptions& options) {
    qSetMessagePattern(
        QStringLiteral("%{time yyyy-MM-dd hh:mm:ss.zzz} %{if-warning}warning: %{endif}%{message}"));
    const QString dataFolder = options.dataFolder;
    TServer server(TServer::HostKind::Dedicated, [dataFolder] { return readBotSpeed(dataFolder); });
    try {
        server.startListening(options.port);
    } catch (const ESockException& error) {
        fail(QStringLiteral("%1 (port %2)").arg(QString::fromLatin1(error.what()), options.port));
        return 1;
    }
    StopSignals stopSignals;
    QObject::connect(&stopSignals, &StopSignals::stopRequested, [&server](int signalNumber) {
        qInfo("stopping on signal %d", signalNumber);
        server.closeAll();
        QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Zorbles"));
    QCoreApplication::setApplicationVersion(QLatin1String(protocolVersion));

    const LaunchOptions options =
        parseLaunchOptions(QCoreApplication::arguments(), QCoreApplication::applicationDirPath());
    if (!options.error.isEmpty()) {
        fail(options.error);
        return 2;
    }
    if (!options.dedicated) {
        fail(QStringLiteral("this build has no game window yet; start a host with --server"));
        return 2;
    }
    return runDedicatedHost(options);
}
