// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "support/hostprocess.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

// ZORBLES_EXECUTABLE is set when the tests are built and must be a string literal for
// QStringLiteral.
QString zorblesExecutable() {
    return QStringLiteral(ZORBLES_EXECUTABLE);
}

HostProcess::HostProcess(const QString& dataFolder, const QProcessEnvironment& environment) {
    m_process.setProgram(zorblesExecutable());
    m_process.setProcessEnvironment(environment);
    m_process.setArguments({"--server", "--port", "0", "--data-dir", dataFolder});
    // Reading stderr makes waitForReadyRead below wake when the host writes its announcement
    // there.
    m_process.setReadChannel(QProcess::StandardError);
    m_process.start();
    if (!m_process.waitForStarted()) {
        return;
    }
    const QRegularExpression listening(QStringLiteral("listening on port (\\d+)"));
    const QDeadlineTimer deadline(10000);
    // Every 100 ms for up to 10 s, or until the host exits, the whole log so far is searched;
    // "listening on port 40123" sets m_port to 40123, and without a match the port stays 0.
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        m_process.waitForReadyRead(100);
        const QRegularExpressionMatch match = listening.match(log());
        if (match.hasMatch()) {
            m_port = match.captured(1).toUShort();
            return;
        }
    }
}

HostProcess::~HostProcess() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
}

QString HostProcess::log() {
    m_log += QString::fromUtf8(m_process.readAllStandardError());
    return m_log;
}
