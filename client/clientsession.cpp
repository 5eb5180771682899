// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/clientsession.h"

#include "net/socketerrors.h"
#include "net/sockexception.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcClient, "zorbles.client")

using namespace std::chrono_literals;

namespace {

// Why an attempt to connect failed, from the endpoint's Error info, in the player's words.
QString failureReason(const QString& errorText) {
    // Compares the error text with the text the endpoint gives for that socket error, by way of
    // its WSA error number.
    const auto is = [&errorText](QAbstractSocket::SocketError error) {
        return errorText == errorInfoText(wsaErrorNumber(error));
    };
    if (errorText == QLatin1String(hostNotFoundText)) {
        return QStringLiteral("the name was not found");
    }
    if (is(QAbstractSocket::ConnectionRefusedError)) {
        return QStringLiteral("the connection was refused");
    }
    if (is(QAbstractSocket::NetworkError)) {
        return QStringLiteral("there is no route to that computer");
    }
    if (is(QAbstractSocket::SocketTimeoutError)) {
        return QStringLiteral("there was no answer");
    }
    // A failure not matched above reaches the player in the endpoint's own words.
    return errorText;
}

} // namespace

ClientSession::ClientSession(QObject* parent)
    : QObject(parent),
      m_receivedList(0ms, [this](const QueuedMessage& m) { emit noticeReceived(m.text); }) {
    connect(&m_sock, &TSock::OnRead, this, &ClientSession::sockRead);
    connect(&m_sock, &TSock::OnInfo, this, &ClientSession::sockInfo);
    // Started by open; stopped by the Connect info or by attemptFailed, so a failure that has
    // already been reported is never reported again by a late timeout.
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setInterval(connectTimeout);
    connect(&m_connectTimer, &QTimer::timeout, this, &ClientSession::connectTimedOut);
}

// The endpoint reports its closing when it is destroyed; nobody is left to hear it.
ClientSession::~ClientSession() {
    m_sock.disconnect(this);
}

// Clearing m_broken means the Close that ends this connection reads as HostEnded unless an Error
// or abandon sets it again first.
void ClientSession::open(const QString& host, const QString& port) {
    if (!m_connected) {
        m_sock.Close(); // an earlier attempt that failed
    }
    m_sock.setHostName(host);
    m_sock.setPortName(port);
    m_broken = false;
    m_sock.Open();
    m_connectTimer.start();
}

// If Connect has already arrived, nothing is done. Otherwise the attempt is closed and reported.
// duration_cast truncates the count, so a timeout of 1500 ms would read as 1 second.
void ClientSession::connectTimedOut() {
    if (m_connected) {
        return;
    }
    m_sock.Close();
    attemptFailed(
        QStringLiteral("there was no answer within %1 seconds")
            .arg(std::chrono::duration_cast<std::chrono::seconds>(connectTimeout).count()));
}

void ClientSession::openLobbyLink(const QString& port) {
    m_lobbyLink.setHostName(QStringLiteral("127.0.0.1"));
    m_lobbyLink.setPortName(port);
    try {
        // A failure to open the lobby link is only logged; the session goes on without it.
        m_lobbyLink.Open();
    } catch (const ESockException& error) {
        qCInfo(lcClient) << "lobby link not opened:" << error.what();
    }
}

// A message sent while not connected is dropped without notice.
void ClientSession::send(const QString& message) {
    if (!m_sock.isConnected()) {
        return;
    }
    m_sock.Send(frame(message));
}

// The flag is set before closing so that, on a connected socket, the Close info that follows emits
// Lost and not HostEnded.
void ClientSession::abandon() {
    m_broken = true;
    m_sock.Close();
}

void ClientSession::sockRead() {
    const QStringList notices = m_framer.append(m_sock.Receive());
    // The overflow is checked before any notice of this read is queued, so none of them is handed
    // on.
    if (m_framer.overflowed()) {
        // No honest host sends 64 KiB without a terminator; the stream cannot be trusted further.
        qCWarning(lcClient) << "the host sent more than 64 KiB without a terminator; closing";
        abandon();
        return;
    }
    for (const QString& notice : notices) {
        // The limit is checked before each notice, so the notices queued before it is reached stay
        // queued and the rest of this read is dropped.
        if (m_receivedList.waiting(0) >= maxWaitingNotices) {
            qCWarning(lcClient) << "the host sent more than" << maxWaitingNotices
                                << "notices at once; closing";
            abandon();
            return;
        }
        m_receivedList.enqueue({0, notice});
    }
}

void ClientSession::sockInfo(TSock*, TSocketInfo kind, const QString& text) {
    switch (kind) {
    case TSocketInfo::Connect:
        m_connected = true;
        m_connectTimer.stop();
        return;
    // An Error before Connect ends the attempt; after Connect it only marks the connection as
    // broken, so the Close that follows reports Lost.
    case TSocketInfo::Error:
        if (m_connected) {
            m_broken = true;
        } else {
            attemptFailed(failureReason(text));
        }
        return;
    case TSocketInfo::Close:
        // Only a connected socket reports its closing, so a failed attempt reaches the owner
        // through openFailed alone.
        if (m_connected) {
            m_connected = false;
            emit connectionClosed(m_broken ? Ending::Lost : Ending::HostEnded);
        }
        return;
    default:
        return;
    }
}

void ClientSession::attemptFailed(const QString& reason) {
    m_connectTimer.stop();
    emit openFailed(reason);
}
