// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The built executable, for tests and benchmarks that run it as players meet it.
QString zorblesExecutable();

// A dedicated host in its own process on a free loopback port, with its settings in
// `dataFolder` and the test's environment unless another is given. The constructor waits until
// the host has announced its port.
class HostProcess {
public:
    explicit HostProcess(const QString& dataFolder, const QProcessEnvironment& environment =
                                                        QProcessEnvironment::systemEnvironment());
    // Stops a host that still runs with SIGTERM.
    ~HostProcess();

    // The announced port; 0 when the host did not start or announced none within 10 seconds.
    quint16 port() const { return m_port; }
    QProcess& process() { return m_process; }
    // Everything the host has written on stderr so far.
    QString log();

private:
    QProcess m_process;
    QString m_log;
    quint16 m_port = 0;
};
