// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/clientsession.h"

#include "net/sockexception.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcClient, "zorbles.client")

using namespace std::chrono_literals;

ClientSession::ClientSession(QObject* parent)
    : QObject(parent),
      m_receivedList(0ms, [this](const QueuedMessage& m) { emit noticeReceived(m.text); }) {
    connect(&m_sock, &TSock::OnRead, this, &ClientSession::sockRead);
    connect(&m_sock, &TSock::OnInfo, this, &ClientSession::sockInfo);
}

void ClientSession::open(const QString& host, const QString& port) {
    m_sock.setHostName(host);
    m_sock.setPortName(port);
    m_sock.Open();
}

void ClientSession::openLobbyLink(const QString& port) {
    m_lobbyLink.setHostName(QStringLiteral("127.0.0.1"));
    m_lobbyLink.setPortName(port);
    try {
        m_lobbyLink.Open();
    } catch (const ESockException& error) {
        qCInfo(lcClient) << "lobby link not opened:" << error.what();
    }
}

void ClientSession::send(const QString& message) {
    if (!m_sock.isConnected()) {
        return;
    }
    m_sock.Send(frame(message));
}

void ClientSession::close() {
    m_sock.Close();
}

void ClientSession::sockRead() {
    const QStringList notices = m_framer.append(m_sock.Receive());
    if (m_framer.overflowed()) {
        // No honest host sends 64 KiB without a terminator; the stream cannot be trusted further.
        qCWarning(lcClient) << "the host sent more than 64 KiB without a terminator; closing";
        m_sock.Close();
        return;
    }
    for (const QString& notice : notices) {
        if (m_receivedList.waiting(0) >= maxWaitingNotices) {
            qCWarning(lcClient) << "the host sent more than" << maxWaitingNotices
                                << "notices at once; closing";
            m_sock.Close();
            return;
        }
        m_receivedList.enqueue({0, notice});
    }
}

void ClientSession::sockInfo(TSock*, TSocketInfo kind, const QString& text) {
    if (kind == TSocketInfo::Close) {
        emit connectionClosed();
    } else if (kind == TSocketInfo::Error && text == QLatin1String(hostNotFoundText)) {
        emit openFailed(text);
    }
}
