// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "protocol/connection.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

// What an OnInfo report is about.
enum class TSocketInfo { Lookup, Connect, Close, Listen, Receive, Send, Accept, Error };

// One TCP endpoint driven by the event loop: either an outgoing connection (Open), a listener
// (setListen) or a connection taken from a listener (Accept). It never blocks, not even to resolve
// a host name; progress is reported through the On* signals, and every step is also described by
// an OnInfo text. Misuse, malformed addresses and unknown services throw ESockException; a host
// name without an address is reported by an Error info "Host Lookup - Could Not Find Host
// Entry". Every established connection sends small
// writes without delay and probes an idle peer (see socketdescriptor.h), so a peer that vanished
// without closing ends like one that closed.
class TSock : public QObject, public Connection {
    Q_OBJECT
public:
    explicit TSock(QObject* parent = nullptr);
    // Closes an open or listening endpoint first, so an open connection reports "Socket Closed".
    ~TSock() override;

    QString HostName() const { return m_hostName; }
    void setHostName(const QString& name);
    QString PortName() const { return m_portName; }
    void setPortName(const QString& name);

    bool Listen() const { return m_listening; }
    // Starts listening on PortName at the listen address, or stops. A port that cannot be bound
    // throws "Listen - Error Binding Socket: " and why (the port is in use, permission denied,
    // or the address is not this computer's).
    void setListen(bool on);
    // Where a listener takes connections: every address of the computer, IPv6 and IPv4, unless
    // set otherwise (the loopback address, for a game nobody else may join).
    void setListenAddress(const QHostAddress& address) { m_listenAddress = address; }

    // Free for the owner; the host keeps the player number here.
    int Tag = 0;

    // Starts an outgoing connection to HostName:PortName and returns the connected flag, which is
    // normally still false: OnConnect or an Error info follows, once a host name is resolved.
    // Does nothing while the endpoint has a socket, including one whose connection attempt
    // failed; a name that did not resolve leaves the endpoint without one.
    bool Open();
    bool Close() override;
    // Hands bytes to the system at once while the connection is up; what the system's buffer
    // does not take waits in the endpoint and goes out, in order, as the peer reads.
    // Bytes sent while the connection is still being made go out, in order, once it is up.
    // Never calls back into the owner except through OnInfo; a failed connection is reported
    // on a later pass of the event loop.
    bool Send(const QByteArray& bytes) override;
    // The whole receive buffer, which is emptied.
    QByteArray Receive();
    // Takes a waiting connection of a listener into a new endpoint that is a child of this one.
    bool Accept(TSock*& accepted);

    bool isConnected() const { return m_connected; }

    // Caps the bytes waiting in the endpoint because the system's buffer is full (0: no cap). A
    // peer that stops reading would otherwise make them grow without end; past the cap the
    // endpoint reports an Error info (WSAENOBUFS), drops further sends and closes on the next
    // pass of the event loop.
    void setSendLimit(qint64 bytes) { m_sendLimit = bytes; }
    // Caps the bytes held for Receive (0: no cap). Past the cap the endpoint stops reading, so
    // the kernel's flow control holds the peer back, until the owner calls resumeReceiving.
    void setReceiveLimit(qint64 bytes);
    // Reads on up to the cap and reports OnRead when anything waits for Receive; for an owner that
    // left data unreceived while it was busy.
    void resumeReceiving();
    // The bound port of a listener, the local port of a connection, otherwise 0.
    quint16 localPort() const;

signals:
    void OnConnect(TSock* sender);
    void OnDisconnect(TSock* sender);
    void OnInfo(TSock* sender, TSocketInfo kind, const QString& text);
    // count is the number of bytes now in the receive buffer.
    void OnRead(TSock* sender, int count);
    // Bytes have gone out to the system; reported from the event loop, never from inside Send.
    void OnWrite(TSock* sender);
    void OnAccept(TSock* sender);

private:
    void info(TSocketInfo kind, const QString& text);
    void attachSocket(QTcpSocket* socket);
    void resolveThenConnect(quint16 port);
    void enterSocketSignal();
    void leaveSocketSignal();
    void retire(QObject* object);
    void catchUp(QTcpSocket* socket);
    void tune(QTcpSocket* socket);
    void flushOutgoing();
    void writeToSocket(const QByteArray& bytes);
    void reportWritten();
    void readIncoming();
    // Moves what the socket holds into the receive buffer, up to the cap; the bytes moved.
    qint64 pullIncoming();
    void handleConnected();
    void handleDisconnected();
    void handleError(QAbstractSocket::SocketError error);

    QString m_hostName;
    QString m_portName;
    QHostAddress m_listenAddress{QHostAddress::Any};
    QTcpSocket* m_socket = nullptr;
    QTcpServer* m_server = nullptr;
    // The host-name lookup under way for Open, -1 for none.
    int m_lookupId = -1;
    bool m_connected = false;
    bool m_listening = false;
    // How many handlers for signals of this endpoint's sockets are running, and the sockets
    // closed meanwhile that wait for them to finish before being deleted.
    int m_signalDepth = 0;
    QList<QObject*> m_retired;
    QByteArray m_incoming;
    // Bytes handed to Send before the connection is up; once it is up they go to the socket.
    QByteArray m_outgoing;
    bool m_writeReportPending = false;
    qint64 m_sendLimit = 0;
    qint64 m_receiveLimit = 0;
    bool m_sendOverflow = false;
};
