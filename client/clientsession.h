// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "net/tsock.h"
#include "protocol/framer.h"
#include "protocol/messagequeue.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

// The client's connection to the host: the endpoint, its framing, and the receive queue that
// hands one notice per pass of the event loop to whoever listens to noticeReceived; the queue
// sleeps while nothing waits. A connection that cannot be made is reported with why (refused, no
// route, a name that was not found, no answer within connectTimeout); one that was made and ends
// is reported as ended by the host or lost. Also keeps the local connection to the lobby's port,
// which is only opened and held.
class ClientSession : public QObject {
    Q_OBJECT
public:
    static constexpr auto lobbyPort = "9001";
    // More notices waiting than any honest host sends at once; past this the host is flooding
    // and the connection is closed instead of letting the queue grow without end.
    static constexpr qsizetype maxWaitingNotices = 10000;
    // How long a connection may take to be made before the attempt is given up.
    static constexpr std::chrono::milliseconds connectTimeout{10000};

    // How a connection that was made ended: the host closed it, or it broke (a network error, or a
    // host that flooded this client, which then left it).
    enum class Ending { HostEnded, Lost };
    Q_ENUM(Ending)

    explicit ClientSession(QObject* parent = nullptr);
    ~ClientSession() override;

    // Connects to the host, giving up an earlier attempt that failed; throws ESockException for a
    // malformed address or port. A host name is resolved without blocking. An attempt that fails
    // is reported by openFailed; nothing retries by itself.
    void open(const QString& host, const QString& port);
    // Opens the connection to 127.0.0.1 on the lobby's port and keeps it; nothing is sent or read
    // on it, and a refusal or a bad name changes nothing.
    void openLobbyLink(const QString& port = QLatin1String(lobbyPort));
    // Sends one message (without its terminator) to the host.
    void send(const QString& message);

    // Waiting notices; the queue's timer runs only while this is above 0.
    qsizetype waiting() const { return m_receivedList.waiting(0); }
    bool queueTimerActive() const { return m_receivedList.timerActive(); }
    // Gives the connection attempt under way up, as its time-out does.
    void connectTimedOut();
    bool connectTimerActive() const { return m_connectTimer.isActive(); }

signals:
    void noticeReceived(const QString& notice);
    // The connection to the host, once made, has ended ("Socket Closed").
    void connectionClosed(ClientSession::Ending ending);
    // No connection could be made; `reason` says why for the player: "the connection was
    // refused", "there is no route to that computer", "the name was not found", "there was no
    // answer within 10 seconds", or the endpoint's error text.
    void openFailed(const QString& reason);

private:
    void sockRead();
    void sockInfo(TSock* sock, TSocketInfo kind, const QString& text);
    // Leaves a connection the host abused.
    void abandon();
    void attemptFailed(const QString& reason);

    TSock m_sock;      // the connection to the host (sock)
    TSock m_lobbyLink; // the local connection to the lobby's port (Sock11)
    Framer m_framer;
    MessageQueue m_receivedList;
    QTimer m_connectTimer;
    bool m_connected = false;
    bool m_broken = false;
};
