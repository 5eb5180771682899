// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "net/tsock.h"

#include "net/socketdescriptor.h"
#include "net/socketerrors.h"
#include "net/sockexception.h"

#include <QHash>
#include <QHostAddress>
#include <QHostInfo>
#include <QMetaMethod>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <arpa/inet.h>
#include <netdb.h>

#include <optional>
#include <utility>

namespace {

constexpr int listenBacklog = 5;
constexpr qint64 readChunkSize = 32768;
constexpr int wsaNoBuffers = 10055;

// Names resolved once stay resolved for the life of the process, so reconnecting to the same
// host does not wait for the resolver again.
QHash<QString, QHostAddress>& hostCache() {
    static QHash<QString, QHostAddress> cache;
    return cache;
}

// An IPv4 or IPv6 address is known at once, as is a name resolved before, and an empty name is
// 0.0.0.0. A name starting with a digit that is no IPv4 address is no host at all; any other name
// is for the resolver.
std::optional<QHostAddress> knownAddress(const QString& name) {
    if (name.isEmpty())
        return QHostAddress(QHostAddress::AnyIPv4);
    if (QHostAddress address;
        address.setAddress(name) &&
        (address.protocol() == QAbstractSocket::IPv6Protocol || name.front().isDigit()))
        return address;
    if (name.front().isDigit())
        throw ESockException(hostNotFoundText);
    auto& cache = hostCache();
    if (const auto cached = cache.constFind(name); cached != cache.constEnd())
        return *cached;
    return std::nullopt;
}

// The first IPv4 address of a name, else its first IPv6 address.
std::optional<QHostAddress> firstAddress(const QHostInfo& result) {
    const QList<QHostAddress> addresses = result.addresses();
    for (const QHostAddress& address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address;
    }
    for (const QHostAddress& address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv6Protocol)
            return address;
    }
    return std::nullopt;
}

// Why a listener could not bind, for the player or the operator to act on.
QString bindFailure(QAbstractSocket::SocketError error) {
    switch (error) {
    case QAbstractSocket::AddressInUseError:
        return QStringLiteral("the port is already in use");
    case QAbstractSocket::SocketAccessError:
        return QStringLiteral("permission denied");
    default:
        return QStringLiteral("the address is not available on this computer");
    }
}

// A peer's address as text: an IPv4 address also when it came in over IPv6 as a mapped address.
QString peerText(const QHostAddress& address) {
    bool isIPv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIPv4);
    return isIPv4 ? QHostAddress(ipv4).toString() : address.toString();
}

// A name starting with a digit is a decimal port number, anything else a TCP service name.
quint16 lookupPort(const QString& name) {
    if (!name.isEmpty() && name.front().isDigit()) {
        bool ok = false;
        const uint port = name.toUInt(&ok);
        if (!ok || port > 65535)
            throw ESockException("Port Lookup - Could Not Find Service Entry");
        return static_cast<quint16>(port);
    }
    const servent* entry = getservbyname(name.toLocal8Bit().constData(), "tcp");
    if (entry == nullptr)
        throw ESockException("Port Lookup - Could Not Find Service Entry");
    return ntohs(static_cast<uint16_t>(entry->s_port));
}

} // namespace

TSock::TSock(QObject* parent) : QObject(parent) {}

TSock::~TSock() {
    Close();
}

void TSock::setHostName(const QString& name) {
    if (m_socket != nullptr || m_server != nullptr) {
        info(TSocketInfo::Lookup, QStringLiteral("Setting HostName While Connected Has No Effect"));
        return;
    }
    m_hostName = name;
}

void TSock::setPortName(const QString& name) {
    if (m_socket != nullptr || m_server != nullptr) {
        info(TSocketInfo::Lookup, QStringLiteral("Setting PortName While Connected Has No Effect"));
        return;
    }
    m_portName = name;
}

void TSock::setListen(bool on) {
    if (!on) {
        if (m_listening) {
            Close();
            info(TSocketInfo::Listen, QStringLiteral("Listening Stopped"));
        }
        return;
    }
    if (m_socket != nullptr)
        throw ESockException("Listen - Socket Already In Use");
    if (m_listening) {
        info(TSocketInfo::Listen, QStringLiteral("Listening Already Running"));
        return;
    }
    info(TSocketInfo::Lookup, QStringLiteral("Lookup Of Port ") + m_portName);
    const quint16 port = lookupPort(m_portName);

    auto* server = new QTcpServer(this);
    server->setListenBacklogSize(listenBacklog);
    server->setMaxPendingConnections(listenBacklog);
    if (!server->listen(m_listenAddress, port)) {
        const QAbstractSocket::SocketError error = server->serverError();
        delete server;
        if (error == QAbstractSocket::AddressInUseError ||
            error == QAbstractSocket::SocketAddressNotAvailableError ||
            error == QAbstractSocket::SocketAccessError)
            throw ESockException(QStringLiteral("Listen - Error Binding Socket: %1")
                                     .arg(bindFailure(error))
                                     .toStdString());
        throw ESockException("Listen - Error Starting Listen");
    }
    // The server takes connections off the system queue itself; the owner only sees OnAccept and
    // decides when to call Accept. Until then the connection waits in the server.
    connect(server, &QTcpServer::newConnection, this, [this] {
        enterSocketSignal();
        emit OnAccept(this);
        leaveSocketSignal();
    });
    m_server = server;
    m_listening = true;
    info(TSocketInfo::Listen, QStringLiteral("Listening Started"));
}

bool TSock::Open() {
    if (m_socket != nullptr || m_server != nullptr)
        return m_connected;
    info(TSocketInfo::Lookup, QStringLiteral("Lookup Of Host ") + m_hostName);
    const std::optional<QHostAddress> address = knownAddress(m_hostName);
    info(TSocketInfo::Lookup, QStringLiteral("Lookup Of Port ") + m_portName);
    const quint16 port = lookupPort(m_portName);

    auto* socket = new QTcpSocket(this);
    attachSocket(socket);
    connect(socket, &QTcpSocket::connected, this, [this] {
        enterSocketSignal();
        handleConnected();
        leaveSocketSignal();
    });
    m_socket = socket;
    if (address)
        socket->connectToHost(*address, port);
    else
        resolveThenConnect(port);
    return m_connected;
}

// The system's resolver may take many seconds on a bad network, so the name is resolved beside
// the event loop; the endpoint has its socket meanwhile, so Send queues and Close works as for a
// connection under way. A name without an address leaves the endpoint free again, to be
// given a better name and opened anew, and is reported as an Error info.
void TSock::resolveThenConnect(quint16 port) {
    m_lookupId = QHostInfo::lookupHost(m_hostName, this, [this, port](const QHostInfo& result) {
        if (result.lookupId() != m_lookupId)
            return;
        m_lookupId = -1;
        if (const std::optional<QHostAddress> address = firstAddress(result)) {
            hostCache().insert(m_hostName, *address);
            m_socket->connectToHost(*address, port);
            return;
        }
        QTcpSocket* const socket = std::exchange(m_socket, nullptr);
        socket->disconnect(this);
        retire(socket);
        m_outgoing.clear();
        info(TSocketInfo::Error, QLatin1String(hostNotFoundText));
    });
}

bool TSock::Close() {
    if (m_socket == nullptr && m_server == nullptr)
        return false;
    // A lookup under way is left to finish and its answer ignored: aborting it would leak what
    // Qt keeps for the answer's delivery.
    m_lookupId = -1;
    if (QTcpSocket* socket = std::exchange(m_socket, nullptr)) {
        socket->disconnect(this);
        // Hand what Send queued to the system without waiting, so a last message sent just
        // before Close still reaches the peer; abort alone would throw it away.
        socket->flush();
        socket->abort();
        retire(socket);
    }
    if (QTcpServer* server = std::exchange(m_server, nullptr)) {
        server->disconnect(this);
        server->close();
        retire(server);
    }
    m_connected = false;
    m_outgoing.clear();
    if (!m_listening)
        info(TSocketInfo::Close, QStringLiteral("Socket Closed"));
    m_listening = false;
    return true;
}

bool TSock::Send(const QByteArray& bytes) {
    if (m_socket == nullptr && m_server == nullptr)
        throw ESockException("Send - Socket Not Connected");
    if (m_listening)
        throw ESockException("Send - Cannot Send On A Listener Socket");
    if (bytes.isEmpty() && m_outgoing.isEmpty())
        return true;
    if (m_sendOverflow)
        return false;
    const qint64 waiting = m_outgoing.size() + (m_socket != nullptr ? m_socket->bytesToWrite() : 0);
    if (m_sendLimit > 0 && waiting + bytes.size() > m_sendLimit) {
        m_sendOverflow = true;
        info(TSocketInfo::Error, errorInfoText(wsaNoBuffers));
        QTimer::singleShot(0, this, [this] { Close(); });
        return false;
    }
    info(TSocketInfo::Send, QStringLiteral("Non-Blocking Outgoing Data"));
    // The owner may have closed the endpoint from its OnInfo handler.
    if (m_socket == nullptr)
        return false;
    m_outgoing.append(bytes);
    flushOutgoing();
    return true;
}

QByteArray TSock::Receive() {
    if (m_socket == nullptr && m_server == nullptr && m_incoming.isEmpty())
        throw ESockException("Receive - Socket Not Connected");
    if (m_listening)
        throw ESockException("Receive - Cannot Receive On A Listener Socket");
    // Under a receive limit the socket may hold more than was taken; it announces nothing more
    // until it is read, so it is read on the next pass.
    if (m_receiveLimit > 0 && m_socket != nullptr && m_socket->bytesAvailable() > 0) {
        QTimer::singleShot(0, this, [this] {
            enterSocketSignal();
            readIncoming();
            leaveSocketSignal();
        });
    }
    return std::exchange(m_incoming, QByteArray());
}

bool TSock::Accept(TSock*& accepted) {
    if (!m_listening)
        throw ESockException("Accept - Socket Not In Listening Mode");
    QTcpSocket* socket = m_server->nextPendingConnection();
    if (socket == nullptr) {
        info(TSocketInfo::Accept, QStringLiteral("Could Not Accept Connection"));
        return false;
    }
    auto* endpoint = new TSock(this);
    socket->setParent(endpoint);
    tune(socket);
    endpoint->m_portName = m_portName;
    endpoint->m_hostName = peerText(socket->peerAddress());
    endpoint->attachSocket(socket);
    endpoint->m_socket = socket;
    endpoint->m_connected = true;
    // While it waited in the server the connection may already have received bytes or even been
    // closed by the peer; those signals went unheard. Deliver them once the owner has had the
    // chance to connect to the new endpoint.
    if (socket->bytesAvailable() > 0 || socket->state() != QAbstractSocket::ConnectedState)
        QTimer::singleShot(0, endpoint, [endpoint, socket] { endpoint->catchUp(socket); });
    info(TSocketInfo::Accept, QStringLiteral("Created New TSock Structure"));
    accepted = endpoint;
    return true;
}

quint16 TSock::localPort() const {
    if (m_server != nullptr)
        return m_server->serverPort();
    if (m_socket != nullptr)
        return m_socket->localPort();
    return 0;
}

void TSock::info(TSocketInfo kind, const QString& text) {
    emit OnInfo(this, kind, text);
}

void TSock::attachSocket(QTcpSocket* socket) {
    connect(socket, &QTcpSocket::readyRead, this, [this] {
        enterSocketSignal();
        readIncoming();
        leaveSocketSignal();
    });
    connect(socket, &QTcpSocket::bytesWritten, this, [this] {
        enterSocketSignal();
        emit OnWrite(this);
        leaveSocketSignal();
    });
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        enterSocketSignal();
        handleDisconnected();
        leaveSocketSignal();
    });
    connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        enterSocketSignal();
        handleError(error);
        leaveSocketSignal();
    });
}

void TSock::enterSocketSignal() {
    ++m_signalDepth;
}

void TSock::leaveSocketSignal() {
    if (--m_signalDepth > 0)
        return;
    for (QObject* object : std::exchange(m_retired, {}))
        object->deleteLater();
}

// A closed socket or server is deleted once none of the endpoint's handlers for its signals is
// running. Deleting it earlier, even with deleteLater, is not safe: an owner that runs a nested
// event loop from OnRead (a message box) lets deferred deletes run while the socket is still
// inside its readyRead.
void TSock::retire(QObject* object) {
    if (m_signalDepth > 0)
        m_retired.append(object);
    else
        object->deleteLater();
}

void TSock::catchUp(QTcpSocket* socket) {
    if (m_socket != socket)
        return;
    readIncoming();
    if (m_socket == socket && socket->state() == QAbstractSocket::UnconnectedState)
        handleDisconnected();
}

// A connection that ended while it waited to be accepted has no descriptor left to tune.
void TSock::tune(QTcpSocket* socket) {
    const qintptr descriptor = socket->socketDescriptor();
    if (descriptor != -1 && !tuneConnection(descriptor))
        qWarning("TSock: keep-alive or immediate sending could not be set up for a connection");
}

// The queue empties at once: what the system does not take waits in the socket.
void TSock::flushOutgoing() {
    if (!m_connected || m_outgoing.isEmpty())
        return;
    writeToSocket(std::exchange(m_outgoing, QByteArray()));
}

// Bytes go to the system at once, not on the socket's next write notification, as long as none
// wait in the socket's buffer ahead of them; what the system does not take waits there, behind
// anything already waiting, and the socket writes it as the system's buffer drains.
// Writing past the socket raises none of its signals, so Send never calls back into an owner
// from here. A failed connection leaves its bytes to the socket, whose own write finds the
// failure on a later pass and ends the connection the usual way (handleError or
// handleDisconnected). The handler depth is held all the same, so that a signal the socket
// might raise from write() cannot have it deleted before write() returns.
void TSock::writeToSocket(const QByteArray& bytes) {
    enterSocketSignal();
    QTcpSocket* const socket = m_socket;
    qint64 taken = 0;
    if (socket->bytesToWrite() == 0 && socket->state() == QAbstractSocket::ConnectedState)
        taken = qMax<qint64>(
            0, sendWithoutWaiting(socket->socketDescriptor(), bytes.constData(), bytes.size()));
    if (taken < bytes.size())
        socket->write(bytes.constData() + taken, bytes.size() - taken);
    if (taken > 0)
        reportWritten();
    leaveSocketSignal();
}

// Bytes the system took straight from Send are reported like those the socket writes later:
// from the event loop, once for everything written in a pass. Nothing is queued for an owner
// that does not listen.
void TSock::reportWritten() {
    static const QMetaMethod onWrite = QMetaMethod::fromSignal(&TSock::OnWrite);
    if (m_writeReportPending || !isSignalConnected(onWrite))
        return;
    m_writeReportPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_writeReportPending = false;
            if (m_connected)
                emit OnWrite(this);
        },
        Qt::QueuedConnection);
}

qint64 TSock::pullIncoming() {
    if (m_socket == nullptr)
        return 0;
    qint64 received = 0;
    while (m_socket->bytesAvailable() > 0) {
        qint64 wanted = qMin(m_socket->bytesAvailable(), readChunkSize);
        if (m_receiveLimit > 0)
            wanted = qMin(wanted, m_receiveLimit - m_incoming.size());
        if (wanted <= 0)
            break;
        const QByteArray chunk = m_socket->read(wanted);
        if (chunk.isEmpty())
            break;
        m_incoming.append(chunk);
        received += chunk.size();
    }
    return received;
}

void TSock::readIncoming() {
    if (pullIncoming() == 0)
        return;
    info(TSocketInfo::Receive, QStringLiteral("Non-Blocking Incoming Data"));
    emit OnRead(this, static_cast<int>(m_incoming.size()));
}

void TSock::setReceiveLimit(qint64 bytes) {
    m_receiveLimit = bytes;
    if (m_socket != nullptr)
        m_socket->setReadBufferSize(bytes);
}

void TSock::resumeReceiving() {
    pullIncoming();
    if (!m_incoming.isEmpty())
        emit OnRead(this, static_cast<int>(m_incoming.size()));
}

void TSock::handleConnected() {
    m_connected = true;
    tune(m_socket);
    flushOutgoing();
    info(TSocketInfo::Connect, QStringLiteral("Non-Blocking Socket Connected"));
    emit OnConnect(this);
}

// The peer closed the connection in order. Qt reports a reset by the peer the same way (see
// handleError), so this is also where a reset connection ends.
void TSock::handleDisconnected() {
    QTcpSocket* const socket = m_socket;
    // The socket does not announce bytes that arrive while an OnRead handler runs a nested event
    // loop; collect them now, they belong to the owner before the disconnect.
    readIncoming();
    if (m_socket != socket)
        return;
    emit OnDisconnect(this);
    // The owner may have closed (and even reopened) the endpoint from its OnDisconnect handler.
    if (m_socket == socket)
        Close();
}

void TSock::handleError(QAbstractSocket::SocketError error) {
    // On Linux Qt 6.4 reports a reset by the peer (ECONNRESET on read or write) as
    // RemoteHostClosedError, exactly like an orderly close, and follows it with disconnected().
    // Both are left to handleDisconnected so the connection ends once.
    if (m_connected && error == QAbstractSocket::RemoteHostClosedError)
        return;
    info(TSocketInfo::Error, errorInfoText(wsaErrorNumber(error)));
    // A failed connection attempt keeps its socket so that Open does not retry on its own; an
    // established connection that fails is closed, so a dead connection does not hold its seat.
    if (m_connected)
        Close();
}
