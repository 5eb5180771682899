// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "support/gameprocess.h"

#include "support/hostprocess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

// The initializers use m_folders, which is declared first and so is built first. An empty
// sessionFolder puts the session inside this object's temporary folder, while passing another
// GameProcess's sessionFolder() puts both games in one session.
GameProcess::GameProcess(const QStringList& arguments, const QString& display,
                         const QString& sessionFolder, const QByteArray& settings)
    : m_session(sessionFolder.isEmpty() ? m_folders.filePath(QStringLiteral("session"))
                                        : sessionFolder),
      m_logPath(m_folders.filePath(QStringLiteral("stderr.log"))) {
    // TMPDIR and XDG_RUNTIME_DIR below point into these folders, so each game's temporary and
    // runtime files stay in its session.
    QDir().mkpath(m_session + QStringLiteral("/tmp"));
    QDir().mkpath(m_session + QStringLiteral("/run"));
    // Owner-only access, as the XDG base directory rules ask of a runtime folder.
    QFile::setPermissions(m_session + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString data = m_folders.filePath(QStringLiteral("data"));
    QDir().mkpath(data);
    // With no settings no file is written, and a settings file that cannot be opened is skipped
    // without a word.
    if (!settings.isEmpty()) {
        QFile file(QDir(data).filePath(QStringLiteral("vornlobby.ini")));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(settings);
        }
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), m_session + QStringLiteral("/tmp"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_session + QStringLiteral("/run"));
    // Turns on the info messages of the events category, which are the lines waitForLog looks for.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                       QStringLiteral("zorbles.client.events.info=true"));
    // Without a display the window draws offscreen; with one it goes to that X server, where
    // pressKeys can reach it.
    if (display.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), display);
    }
    m_process.setProcessEnvironment(environment);
    // A file, not a pipe: an instance the game starts in its place inherits it and logs on.
    m_process.setStandardErrorFile(m_logPath);
    m_process.setProgram(zorblesExecutable());
    m_process.setArguments(QStringList{QStringLiteral("--data-dir"), data} + arguments);
    m_process.start();
    m_process.waitForStarted();
}

// A game still running is killed rather than asked to quit, then waited for at most 5 s.
GameProcess::~GameProcess() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

// Reads only the bytes added since the last call, from m_logBytesRead on, and appends their
// decoded text; when the file cannot be opened the text read before is returned unchanged.
QString GameProcess::log() {
    QFile file(m_logPath);
    if (file.open(QIODevice::ReadOnly) && file.seek(m_logBytesRead)) {
        const QByteArray added = file.readAll();
        m_logBytesRead += added.size();
        m_log += m_logDecoder(added);
    }
    return m_log;
}

bool GameProcess::waitForLog(const QString& text, int timeoutMs, bool followsSuccessor) {
    const QDeadlineTimer deadline(timeoutMs);
    QEventLoop loop;
    // A file gives no signal when written, so it is looked at every 2 ms: often enough for the
    // benchmarks that time a start by its log.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&m_process, &QProcess::finished, &loop, &QEventLoop::quit);
    // Each pass rereads the log. The loop is woken by the timer or by the process finishing, so
    // with a 10000 ms time-out the file is looked at about every 2 ms until the text shows.
    while (!log().contains(text)) {
        // On time-out, or when the process has ended and no successor is expected, the log is read
        // once more so that text written just before the end still counts.
        if (deadline.hasExpired() ||
            (!followsSuccessor && m_process.state() == QProcess::NotRunning)) {
            return log().contains(text);
        }
        wake.start(std::min<qint64>(deadline.remainingTime(), 2));
        loop.exec();
    }
    return true;
}

VirtualDisplay::VirtualDisplay() {
    // The server picks a free display number and writes it on the given descriptor.
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")});
    if (!m_server.waitForStarted(5000)) {
        return;
    }
    QByteArray number;
    const QDeadlineTimer deadline(10000);
    // Collects standard output in 100 ms waits until a full line arrives, the 10 s deadline passes
    // or the server ends; "7\n" becomes the name ":7", and no line leaves the name empty.
    while (!number.contains('\n') && !deadline.hasExpired() &&
           m_server.state() == QProcess::Running) {
        m_server.waitForReadyRead(100);
        number += m_server.readAllStandardOutput();
    }
    if (number.contains('\n')) {
        m_name = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    }
}

VirtualDisplay::~VirtualDisplay() {
    m_server.terminate();
    m_server.waitForFinished(5000);
}

namespace {

// The visible windows of process `pid` on `display` whose title matches `title`; with `wait`
// xdotool waits up to 20 s for one to show.
QStringList visibleWindows(const QString& display, qint64 pid, const QString& title, bool wait) {
    // Sets DISPLAY in this test process's own environment, where it stays after the call, so that
    // every xdotool started from here talks to that display.
    qputenv("DISPLAY", display.toLocal8Bit());
    QStringList arguments{QStringLiteral("search"),
                          QStringLiteral("--all"),
                          QStringLiteral("--onlyvisible"),
                          QStringLiteral("--pid"),
                          QString::number(pid),
                          QStringLiteral("--name"),
                          title};
    if (wait) {
        // --sync goes before --onlyvisible and makes the search wait for a match instead of
        // answering at once.
        arguments.insert(2, QStringLiteral("--sync"));
    }
    // A failed or timed-out search gives an empty string, which the split turns into an empty
    // list.
    return runTool(QStringLiteral("xdotool"), arguments, 20000)
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

bool pressKeys(const QString& display, qint64 pid, const QString& title, const QStringList& keys) {
    // value(0) gives an empty string when no window showed; only the first match gets the keys.
    const QString window = visibleWindows(display, pid, title, true).value(0);
    if (window.isEmpty()) {
        return false;
    }
    // Waits until the focus has arrived, so the keys go to that window.
    runTool(QStringLiteral("xdotool"),
            {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    runTool(QStringLiteral("xdotool"),
            QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("300")} +
                keys);
    return true;
}

QStringList visibleWindowTitles(const QString& display, qint64 pid) {
    QStringList titles;
    for (const QString& window : visibleWindows(display, pid, QStringLiteral(".*"), false)) {
        titles << runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window})
                      .trimmed();
    }
    return titles;
}

QString runTool(const QString& program, const QStringList& arguments, int timeoutMs) {
    QProcess tool;
    tool.start(program, arguments);
    // A program that does not start, runs past the time-out or exits non-zero gives an empty
    // string, the same as a program with empty output.
    if (!tool.waitForFinished(timeoutMs) || tool.exitCode() != 0) {
        return QString();
    }
    return QString::fromUtf8(tool.readAllStandardOutput());
}
