// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "app/datafolder.h"
#include "app/hostlogpattern.h"
#include "app/launchoptions.h"
#include "app/singleinstance.h"
#include "app/stopsignals.h"
#include "client/ui/mainwindow.h"
#include "lobby/lobbydownload.h"
#include "net/sockexception.h"
#include "protocol/version.h"
#include "server/tserver.h"
#include "settings/gamesettings.h"
#include "settings/profilefile.h"
#include "settings/settingsfile.h"
#include "tally/tallybook.h"
#include "windows/aboutwindow.h"
#include "windows/downloadwindow.h"
#include "windows/gamestartwindow.h"
#include "windows/helpwindow.h"
#include "windows/hostjoindialog.h"
#include "windows/phraseeditor.h"
#include "windows/spylistwindow.h"
#include "windows/tallylistwindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

void fail(const QString& text) {
    std::fprintf(stderr, "zorbles: %s\n", qPrintable(text));
}

QStringList argumentList(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

void describeApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("Zorbles"));
    QCoreApplication::setApplicationVersion(QLatin1String(protocolVersion));
}

// Help, version and errors on the command line end the program before anything starts.
std::optional<int> answerCommandLine(const LaunchOptions& options) {
    if (options.showHelp) {
        std::fputs(qPrintable(options.helpText), stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("zorbles %s\n", protocolVersion);
        return 0;
    }
    if (!options.error.isEmpty()) {
        fail(options.error);
        return 2;
    }
    return std::nullopt;
}

// The host alone: no window, no local client; one log line per notable event on stderr.
int runDedicatedHost(const LaunchOptions& options) {
    qSetMessagePattern(hostLogPattern(qEnvironmentVariableIsSet("JOURNAL_STREAM")));
    const QString dataFolder = options.dataFolder;
    // The bot plays at the speed and level the settings file names, read afresh at each of its
    // actions, so that an operator may change them while the host runs; a player who just
    // watches gets the host's level.
    TServer server(TServer::HostKind::Dedicated,
                   [dataFolder] { return int(readBotSpeed(dataFolder)); });
    server.turnEngine().setBotLevel([dataFolder](int) { return readBotLevel(dataFolder); });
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

// The command line of a solo game after this instance: its data folder and port, no parameters.
QStringList soloArguments(const LaunchOptions& options) {
    QStringList arguments;
    if (options.dataFolderGiven) {
        arguments << QStringLiteral("--data-dir") << options.dataFolder;
    }
    if (options.port != QString::number(defaultPort)) {
        arguments << QStringLiteral("--port") << options.port;
    }
    return arguments;
}

// Starts the instance that hosts or joins the game the player chose, once this one has let go
// of the one-instance name and the game port.
void startSuccessor(const QStringList& arguments) {
    qint64 pid = 0;
    if (QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments, {}, &pid)) {
        qInfo("started the next instance, process %lld", pid);
    } else {
        fail(QStringLiteral("the next instance could not be started"));
    }
}

// The game with its window: one instance per desktop session, the windows in their order, then
// the host's server, which stays idle unless this instance hosts.
int runGame(const LaunchOptions& options) {
    SingleInstance instance;
    if (!instance.claim()) {
        return 0;
    }
    const QString dataFolder = settingsFolder(options.dataFolder);
    const QString settings = settingsPath(dataFolder);
    LobbyDownload lobby(LobbySettings::read(ProfileFile(settings)), dataFolder);
    MainWindow window(StartPlan::fromParameters(options.parameters), options.port, settings);
    CompanionWindows companions;
    companions.about = new AboutWindow(&window);
    companions.spyList = new SpyListWindow(&window);
    companions.help = new HelpWindow(&window);
    companions.gameStart = new GameStartWindow(&window);
    companions.phrases = new PhraseEditor(&window);
    companions.download = new DownloadWindow(lobby, &window);
    // The tally is read as its window is made and written back once the program's loop ends.
    TallyBook tally(dataFolder);
    const QString tallyError = tally.load();
    companions.tally = new TallyListWindow(tally.table(), &window);
    companions.hostJoin =
        new HostJoinDialog(settings, options.port.toUShort(), options.dataFolder, &window);
    // The bot plays at the speed and level the window's options hold.
    TServer server(TServer::HostKind::Windowed,
                   [&window] { return int(window.settings().botSpeed); });
    server.turnEngine().setBotLevel([&window](int) { return window.settings().botLevel; });
    window.setCompanions(companions, [&server](const QString& port, const QHostAddress& address) {
        return server.startListening(port, address);
    });

    std::optional<QStringList> successor;
    QObject::connect(companions.hostJoin, &HostJoinDialog::launchRequested, &window,
                     [&successor, &window](const QStringList& arguments) {
                         successor = arguments;
                         window.endWithoutAsking();
                     });
    QObject::connect(&window, &MainWindow::playSoloRequested, &window,
                     [&successor, &options] { successor = soloArguments(options); });
    QObject::connect(&instance, &SingleInstance::activationRequested, &window, [&window] {
        qInfo("another start asked this window to come forward");
        window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window.show();
        window.raise();
        window.activateWindow();
    });
    StopSignals stopSignals;
    QObject::connect(&stopSignals, &StopSignals::stopRequested, &window,
                     &MainWindow::endWithoutAsking);
    window.show();
    if (!tallyError.isEmpty()) {
        window.showError(tallyError);
    }
    const int exitCode = QApplication::exec();
    if (!tally.save()) {
        qInfo("the tally could not be written to %s", qPrintable(tally.path()));
    }
    if (successor) {
        server.closeAll();
        instance.release();
        startSuccessor(*successor);
    }
    return exitCode;
}

} // namespace

int main(int argc, char* argv[]) {
    // Whether a window is wanted decides which application object to make: a dedicated host, help,
    // the version and a wrong command line need no display. The full command line is read once
    // the application exists, as the program's folder is the default data folder.
    const LaunchOptions first = parseLaunchOptions(argumentList(argc, argv), QString());
    const bool needsWindow =
        !first.dedicated && !first.showHelp && !first.showVersion && first.error.isEmpty();
    std::unique_ptr<QCoreApplication> app;
    if (!needsWindow) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    } else {
        app = std::make_unique<QApplication>(argc, argv);
        QApplication::setQuitOnLastWindowClosed(true);
    }
    describeApplication();
    LaunchOptions options =
        parseLaunchOptions(QCoreApplication::arguments(), QCoreApplication::applicationDirPath());
    if (const std::optional<int> answer = answerCommandLine(options)) {
        return *answer;
    }
    if (!options.dataFolderGiven) {
        options.dataFolder =
            defaultDataFolder(options.dataFolder, QStringLiteral(ZORBLES_INSTALLED_FOLDER_NAME));
    }
    return options.dedicated ? runDedicatedHost(options) : runGame(options);
}
