// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "net/tsock.h"
#include "protocol/framer.h"
#include "protocol/messagequeue.h"

#include <QObject>
#include <QString>

// The client's connection to the host: the endpoint, its framing, and the receive queue that
// hands one notice per pass of the event loop to whoever listens to noticeReceived; the queue
// sleeps while nothing waits. Also keeps the local connection to the lobby's port, which is only
// opened and held.
class ClientSession : public QObject {
    Q_OBJECT
public:
    static constexpr auto lobbyPort = "9001";
    // More notices waiting than any honest host sends at once; past this the host is flooding
    // and the connection is closed instead of letting the queue grow without end.
    static constexpr qsizetype maxWaitingNotices = 10000;

    explicit ClientSession(QObject* parent = nullptr);

    // Connects to the host; throws ESockException for a malformed address or port. A host name
    // is resolved without blocking, and one that has no address is reported by openFailed. A
    // refused or failed connection is only reported by the endpoint; nothing retries.
    void open(const QString& host, const QString& port);
    // Opens the connection to 127.0.0.1 on the lobby's port and keeps it; nothing is sent or read
    // on it, and a refusal or a bad name changes nothing.
    void openLobbyLink(const QString& port = QLatin1String(lobbyPort));
    // Sends one message (without its terminator) to the host.
    void send(const QString& message);
    // Ends the connection; connectionClosed follows.
    void close();

    // Waiting notices; the queue's timer runs only while this is above 0.
    qsizetype waiting() const { return m_receivedList.waiting(0); }
    bool queueTimerActive() const { return m_receivedList.timerActive(); }

signals:
    void noticeReceived(const QString& notice);
    // The connection to the host has ended ("Socket Closed"), for whatever reason.
    void connectionClosed();
    // The host's name has no address; `text` says so for the player.
    void openFailed(const QString& text);

private:
    void sockRead();
    void sockInfo(TSock* sock, TSocketInfo kind, const QString& text);

    TSock m_sock;      // the connection to the host (sock)
    TSock m_lobbyLink; // the local connection to the lobby's port (Sock11)
    Framer m_framer;
    MessageQueue m_receivedList;
};
