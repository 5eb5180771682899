// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QProcess>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QTemporaryDir>

// The game with its window in a process of its own, as a player starts it: with its own
// temporary and runtime folders (so the one-instance rule sees a session of its own unless two
// are given the same folders) and its own data folder. The window's events are logged on stderr
// ("chat: ...", "seat 2 shows Bob") for the test to read, in a file that an instance it starts in
// its place writes to as well.
class GameProcess {
public:
    // `display` is an X display such as ":7"; empty runs the window offscreen. `settings` is
    // written to the data folder's settings file before the game starts.
    GameProcess(const QStringList& arguments, const QString& display,
                const QString& sessionFolder = QString(), const QByteArray& settings = {});
    ~GameProcess();

    QProcess& process() { return m_process; }
    qint64 pid() const { return m_process.processId(); }
    // The session's folder, to start a second instance in the same session.
    QString sessionFolder() const { return m_session; }
    // Everything the game has written on stderr so far.
    QString log();
    // Waits until stderr holds `text`; false on time-out, or when the process ended first unless
    // the text is expected from the instance it started in its place.
    bool waitForLog(const QString& text, int timeoutMs = 10000, bool followsSuccessor = false);

private:
    QTemporaryDir m_folders;
    QString m_session;
    QString m_logPath;
    // The log read so far; the decoder keeps a character cut between two reads for the next.
    qint64 m_logBytesRead = 0;
    QStringDecoder m_logDecoder{QStringDecoder::Utf8};
    QString m_log;
    QProcess m_process;
};

// A virtual X display of its own for the tests that type into a window.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    // ":N", or empty when the server did not start.
    QString name() const { return m_name; }

private:
    QProcess m_server;
    QString m_name;
};

// Brings the visible window of process `pid` whose title contains `title` to the front on
// `display` (waiting up to 20 s for it) and presses `keys` there, as xdotool names them, 300 ms
// apart so that menus have opened before the next key. False when no such window showed.
bool pressKeys(const QString& display, qint64 pid, const QString& title, const QStringList& keys);

// The titles of the visible windows of process `pid` on `display`.
QStringList visibleWindowTitles(const QString& display, qint64 pid);

// Runs a command to its end and gives its standard output; empty on failure.
QString runTool(const QString& program, const QStringList& arguments, int timeoutMs = 10000);
