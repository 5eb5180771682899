// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "app/singleinstance.h"

#include <QDir>
#include <QLocalSocket>

#include <unistd.h>

namespace {
constexpr int probeTimeoutMs = 1000;
constexpr char raiseRequest[] = "raise\n";
} // namespace

SingleInstance::SingleInstance(QString name, QObject* parent)
    : QObject(parent), m_name(std::move(name)) {
    // A newline anywhere in a received chunk asks for activation, so a request split over several
    // reads still works. Several requests in one chunk emit the signal once.
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains('\n')) {
                    emit activationRequested();
                }
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString SingleInstance::defaultName() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The runtime folder is used only when it is set and exists. The temporary folder is shared,
    // so its name carries the user id to keep users apart.
    if (!runtime.isEmpty() && QDir(runtime).exists()) {
        return QDir(runtime).filePath(QStringLiteral("zorbles-77nrov"));
    }
    return QDir(QDir::tempPath()).filePath(QStringLiteral("zorbles-77nrov-%1").arg(::getuid()));
}

bool SingleInstance::claim() {
    QLocalSocket probe;
    probe.connectToServer(m_name);
    // A live instance accepts within the timeout. The request is flushed before disconnecting so
    // that it is not dropped.
    if (probe.waitForConnected(probeTimeoutMs)) {
        probe.write(raiseRequest);
        probe.waitForBytesWritten(probeTimeoutMs);
        probe.disconnectFromServer();
        return false;
    }
    // Nobody answers: any socket file left there is stale.
    QLocalServer::removeServer(m_name);
    // Lets only the current user connect to the socket.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    // A name that cannot be claimed (a read-only folder) must not keep the game from starting.
    m_server.listen(m_name);
    return true;
}
