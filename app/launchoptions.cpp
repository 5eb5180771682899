// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "app/launchoptions.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

// Qt's usage line names the program by the path it was started from and shows the lobby's
// parameters as if each were required; the program's two forms replace it.
QString helpText(const QCommandLineParser& parser) {
    // Qt's text starts with its own usage line. Everything after the first newline (the option and
    // argument lists) is kept behind the program's two usage lines; with no newline, indexOf gives
    // -1 and mid(0) keeps the whole text.
    const QString qtHelp = parser.helpText();
    return QStringLiteral("Usage: zorbles [options] [name [host [true]]]\n"
                          "       zorbles --server [--port <N>] [--data-dir <DIR>]\n") +
           qtHelp.mid(qtHelp.indexOf(u'\n') + 1);
}

} // namespace

LaunchOptions parseLaunchOptions(const QStringList& arguments, const QString& programFolder) {
    QCommandLineParser parser;
    const QCommandLineOption server(QStringLiteral("server"),
                                    QStringLiteral("Run a dedicated host with no window."));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Game port (default 7772; 0 picks a free one)."),
                                  QStringLiteral("N"));
    const QCommandLineOption dataDir(
        QStringLiteral("data-dir"),
        QStringLiteral("Folder of the settings and tally files (default: the program's folder; "
                       "for an installed game, your own data folder)."),
        QStringLiteral("DIR"));
    // Not Qt's help option, which also offers a --help-all that this program does not answer.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on commandline options."));
    parser.addOptions({server, port, dataDir, help});
    // Added apart from the others so that its handle can be tested below; Qt makes it answer both
    // -v and --version.
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("name"),
                                 QStringLiteral("The player's name; none for a solo game."));
    parser.addPositionalArgument(QStringLiteral("host"), QStringLiteral("The host to join."));
    parser.addPositionalArgument(
        QStringLiteral("true"),
        QStringLiteral("\"true\" to host the game, any other word to join."));

    LaunchOptions options;
    // Fails on an unknown option or an option missing its value; only error is then set, and every
    // other field keeps its default.
    if (!parser.parse(arguments)) {
        options.error = parser.errorText();
        return options;
    }
    // Parsing goes on after help and version, so a bad port or folder still sets error; the caller
    // decides which of them to answer first.
    options.showHelp = parser.isSet(help);
    if (options.showHelp) {
        options.helpText = helpText(parser);
    }
    options.showVersion = parser.isSet(version);
    options.parameters = parser.positionalArguments();
    options.dedicated = parser.isSet(server);
    if (parser.isSet(port)) {
        bool ok = false;
        // Base 10 with ok rejects empty text, signs and hex. "70000" parses but is refused below,
        // "-1" fails to parse, and "007" is stored as "7".
        const uint number = parser.value(port).toUInt(&ok, 10);
        if (!ok || number > 65535) {
            options.error = QStringLiteral("--port needs a number from 0 to 65535, not '%1'")
                                .arg(parser.value(port));
            return options;
        }
        options.port = QString::number(number);
    }
    options.dataFolderGiven = parser.isSet(dataDir);
    // On the first pass the program folder is empty and no --data-dir is given, so nothing is
    // checked. A given --data-dir is always checked, even an empty one, whose QFileInfo is not a
    // folder. The error still comes back with every other field filled.
    options.dataFolder = options.dataFolderGiven ? parser.value(dataDir) : programFolder;
    if ((parser.isSet(dataDir) || !programFolder.isEmpty()) &&
        !QFileInfo(options.dataFolder).isDir()) {
        options.error =
            QStringLiteral("the data folder '%1' is not a folder").arg(options.dataFolder);
    }
    return options;
}
