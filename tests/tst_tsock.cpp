// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "net/socketerrors.h"
#include "net/sockexception.h"
#include "net/tsock.h"
#include "support/rawsocket.h"

#include <QHash>
#include <QHostInfo>
#include <QMetaEnum>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <functional>
#include <memory>

namespace {

QString kindName(TSocketInfo kind) {
    switch (kind) {
    case TSocketInfo::Lookup:
        return QStringLiteral("Lookup");
    case TSocketInfo::Connect:
        return QStringLiteral("Connect");
    case TSocketInfo::Close:
        return QStringLiteral("Close");
    case TSocketInfo::Listen:
        return QStringLiteral("Listen");
    case TSocketInfo::Receive:
        return QStringLiteral("Receive");
    case TSocketInfo::Send:
        return QStringLiteral("Send");
    case TSocketInfo::Accept:
        return QStringLiteral("Accept");
    case TSocketInfo::Error:
        return QStringLiteral("Error");
    }
    return QString();
}

const QString socketClosed = QStringLiteral("Close: Socket Closed");

// Everything an endpoint reports, in order: infos as "Kind: text", the other signals by name
// (reads and writes are left out, their number depends on how the bytes travel).
struct Recorder {
    QStringList events;

    void attach(TSock* sock) {
        QObject::connect(sock, &TSock::OnInfo, sock,
                         [this](TSock*, TSocketInfo kind, const QString& text) {
                             events << kindName(kind) + QStringLiteral(": ") + text;
                         });
        QObject::connect(sock, &TSock::OnConnect, sock, [this] { events << "OnConnect"; });
        QObject::connect(sock, &TSock::OnDisconnect, sock, [this] { events << "OnDisconnect"; });
        QObject::connect(sock, &TSock::OnAccept, sock, [this] { events << "OnAccept"; });
    }
    qsizetype count(const QString& event) const { return events.count(event); }
};

// The text of the ESockException that action throws; empty when it throws none.
QString thrownText(const std::function<void()>& action) {
    try {
        action();
    } catch (const ESockException& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

// A port on which nothing listens: the system picks a free one for a listener that then stops.
quint16 unusedPort() {
    TSock probe;
    probe.setPortName("0");
    probe.setListen(true);
    const quint16 port = probe.localPort();
    probe.setListen(false);
    return port;
}

void pointAt(TSock& client, quint16 port) {
    client.setHostName("127.0.0.1");
    client.setPortName(QString::number(port));
}

// A listener on a port the system picks and a client for it; the listener accepts every
// connection as soon as it is offered, and server is the endpoint it made last.
struct LoopbackPair {
    TSock listener;
    TSock client;
    TSock* server = nullptr;

    LoopbackPair() {
        listener.setPortName("0");
        listener.setListen(true);
        QObject::connect(&listener, &TSock::OnAccept, &listener,
                         [this] { QVERIFY(listener.Accept(server)); });
        pointAt(client, listener.localPort());
    }
    // Opens the client unless it is already open and waits until both ends are connected.
    bool establish() {
        client.Open();
        return QTest::qWaitFor([this] { return server != nullptr && client.isConnected(); });
    }
};

// The socket an endpoint works its connection with.
QTcpSocket* socketOf(TSock* endpoint) {
    const auto sockets = endpoint->findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly);
    return sockets.size() == 1 ? sockets.front() : nullptr;
}

int intOption(QTcpSocket* socket, int level, int name) {
    int value = -1;
    socklen_t length = sizeof value;
    if (getsockopt(static_cast<int>(socket->socketDescriptor()), level, name, &value, &length) != 0)
        return -1;
    return value;
}

// An endpoint connected to a raw socket that the test reads with plain system calls: either
// the endpoint accepted the raw socket's connection or it connected to the raw listener.
struct RawPair {
    TSock listener;
    TSock client;
    TSock* endpoint = nullptr;
    RawSocket peer;

    bool establish(bool accepted) {
        if (accepted) {
            listener.setPortName("0");
            listener.setListen(true);
            QObject::connect(&listener, &TSock::OnAccept, &listener,
                             [this] { listener.Accept(endpoint); });
            peer = RawSocket::connectTo(listener.localPort());
            return peer.isValid() && QTest::qWaitFor([this] { return endpoint != nullptr; });
        }
        const RawSocket rawListener = RawSocket::listenOnLoopback();
        pointAt(client, rawListener.localPort());
        client.Open();
        if (!QTest::qWaitFor([this] { return client.isConnected(); }))
            return false;
        endpoint = &client;
        peer = rawListener.accept(5000);
        return peer.isValid();
    }
};

// Numbered notices of `size` bytes each, from `first` on, as the host would relay them.
QByteArray notices(int first, int count, int size) {
    QByteArray bytes;
    for (int i = first; i < first + count; ++i) {
        QByteArray notice = QByteArray::number(i).rightJustified(8, '0');
        notice.append(size - notice.size() - 1, '.').append('\n');
        bytes += notice;
    }
    return bytes;
}

} // namespace

class TestTSock : public QObject {
    Q_OBJECT
private slots:
    void sendBeforeConnectedArrivesInOrder();
    void hostNamesResolveWithoutBlocking_data();
    void hostNamesResolveWithoutBlocking();
    void refusedConnectionReportsOneErrorAndStaysFailed();
    void peerCloseReportsDisconnectThenOneClose_data();
    void peerCloseReportsDisconnectThenOneClose();
    void ownerEndingConnectionReportsOneClose_data();
    void ownerEndingConnectionReportsOneClose();
    void resetByPeerEndsInOneClose();
    void errorOnEstablishedConnectionCloses();
    void listenOnPortInUseThrows();
    void listenersTakeTheAddressesTheyAreGiven_data();
    void listenersTakeTheAddressesTheyAreGiven();
    void acceptWithoutWaitingConnectionFails();
    void lateAcceptDeliversWhatArrivedMeanwhile();
    void largeTransferArrivesWholeAndInOrder();
    void receiveLimitHoldsThePeerBackAndLosesNothing();
    void connectionOptions_data();
    void connectionOptions();
    void sendReachesPeerWithoutAnotherPass_data();
    void sendReachesPeerWithoutAnotherPass();
    void burstToSlowReaderArrivesWholeAndInOrder();
    void sendToResetPeerFromHandlerEndsAfterItOnce();
    void sendLimitClosesInsteadOfGrowing();
    void receiveAfterPeerCloseReturnsEarlierBytes();
    void bytesArrivingDuringNestedEventLoopAreKept();
    void misuseThrows_data();
    void misuseThrows();
    void everySocketErrorHasOneNumberAndName();
    void errorInfoTexts_data();
    void errorInfoTexts();
};

void TestTSock::sendBeforeConnectedArrivesInOrder() {
    LoopbackPair pair;
    QVERIFY(!pair.client.Open());
    QVERIFY(!pair.client.isConnected());
    QVERIFY(pair.client.Send("first "));
    QVERIFY(pair.client.Send("second"));
    QVERIFY(pair.establish());

    QCOMPARE(pair.server->parent(), &pair.listener);
    QCOMPARE(pair.server->HostName(), QStringLiteral("127.0.0.1"));
    QCOMPARE(pair.server->PortName(), QStringLiteral("0"));
    QByteArray received;
    QObject::connect(pair.server, &TSock::OnRead, pair.server,
                     [&] { received += pair.server->Receive(); });
    QTRY_COMPARE(received, QByteArray("first second"));
}

enum class WhileResolving { Wait, Close };

void TestTSock::hostNamesResolveWithoutBlocking_data() {
    QTest::addColumn<QString>("hostName");
    QTest::addColumn<WhileResolving>("owner");
    QTest::addColumn<QStringList>("after");
    // clang-format off
    QTest::newRow("localhost connects")
        << "localhost" << WhileResolving::Wait
        << QStringList{"Connect: Non-Blocking Socket Connected", "OnConnect"};
    // A name with a blank is refused without asking any name server.
    QTest::newRow("unknown name is reported")
        << "no such host" << WhileResolving::Wait
        << QStringList{"Error: Host Lookup - Could Not Find Host Entry"};
    QTest::newRow("closed while resolving")
        << "no such host" << WhileResolving::Close << QStringList{socketClosed};
    // clang-format on
}

// Open returns before a host name is resolved, with the same reports in the same order as for
// an address; bytes sent meanwhile wait. A name without an address leaves the endpoint free to
// be opened again under another name.
void TestTSock::hostNamesResolveWithoutBlocking() {
    QFETCH(QString, hostName);
    QFETCH(WhileResolving, owner);
    QFETCH(QStringList, after);
    Recorder recorder; // outlives the endpoints, which report their closing to it
    LoopbackPair pair;
    recorder.attach(&pair.client);
    pair.client.setHostName(hostName);
    const QString port = QString::number(pair.listener.localPort());

    QVERIFY(!pair.client.Open());
    // A second lookup of the same name waits for the endpoint's own and answers after it: once
    // it has answered, the endpoint has had its answer too, and whatever it reports is in.
    bool sentinelAnswered = false;
    QObject sentinel;
    QHostInfo::lookupHost(hostName, &sentinel, [&](const QHostInfo&) { sentinelAnswered = true; });
    QVERIFY(pair.client.Send("early"));
    const QStringList lookups{"Lookup: Lookup Of Host " + hostName,
                              "Lookup: Lookup Of Port " + port, "Send: Non-Blocking Outgoing Data"};
    QCOMPARE(recorder.events, lookups);
    if (owner == WhileResolving::Close) {
        pair.client.Close();
    }
    QTRY_COMPARE(recorder.events, lookups + after);
    QTRY_VERIFY(sentinelAnswered);
    QCOMPARE(recorder.events, lookups + after);

    if (hostName == QLatin1String("localhost")) {
        QVERIFY(pair.server != nullptr);
        QByteArray received;
        QTRY_COMPARE(received += pair.server->Receive(), QByteArray("early"));
    } else {
        pair.client.setHostName("127.0.0.1");
        QVERIFY(pair.establish());
    }
}

void TestTSock::refusedConnectionReportsOneErrorAndStaysFailed() {
    const quint16 port = unusedPort();
    Recorder recorder;
    TSock client;
    recorder.attach(&client);
    pointAt(client, port);
    QVERIFY(!client.Open());
    QTRY_COMPARE(recorder.count("Error: Error #10061 (WSAECONNREFUSED)"), 1);

    // Something listens there now. A client that tried again would be offered to it before the
    // second client, so by the time that one is accepted a retry would have shown up.
    Recorder listenerRecorder;
    TSock listener;
    listenerRecorder.attach(&listener);
    listener.setPortName(QString::number(port));
    listener.setListen(true);
    QVERIFY(!client.Open());
    TSock second;
    pointAt(second, port);
    second.Open();
    QTRY_VERIFY(listenerRecorder.count("OnAccept") > 0 && second.isConnected());

    QCOMPARE(listenerRecorder.count("OnAccept"), 1);
    QVERIFY(!client.isConnected());
    const QStringList expected{
        "Lookup: Lookup Of Host 127.0.0.1",
        "Lookup: Lookup Of Port " + QString::number(port),
        "Error: Error #10061 (WSAECONNREFUSED)",
    };
    QCOMPARE(recorder.events, expected);
}

enum class OwnerReaction { Nothing, Close, DeleteLater };

void TestTSock::peerCloseReportsDisconnectThenOneClose_data() {
    // clang-format off
    QTest::addColumn<OwnerReaction>("reaction");
    QTest::newRow("owner does nothing") << OwnerReaction::Nothing;
    QTest::newRow("owner closes in OnDisconnect") << OwnerReaction::Close;
    QTest::newRow("owner deletes later in OnDisconnect") << OwnerReaction::DeleteLater;
    // clang-format on
}

void TestTSock::peerCloseReportsDisconnectThenOneClose() {
    QFETCH(OwnerReaction, reaction);
    Recorder recorder;
    auto pair = std::make_unique<LoopbackPair>();
    QVERIFY(pair->establish());
    QPointer<TSock> server = pair->server;
    recorder.attach(server);
    QObject::connect(server, &TSock::OnDisconnect, server, [&](TSock* sender) {
        if (reaction == OwnerReaction::Close)
            QVERIFY(sender->Close());
        else if (reaction == OwnerReaction::DeleteLater)
            sender->deleteLater();
    });

    pair->client.Close();
    QTRY_COMPARE(recorder.count(socketClosed), 1);
    if (reaction == OwnerReaction::DeleteLater)
        QTRY_VERIFY(server.isNull());
    else
        QVERIFY(!server->isConnected());
    pair.reset();
    QCOMPARE(recorder.events, QStringList({"OnDisconnect", socketClosed}));
}

void TestTSock::ownerEndingConnectionReportsOneClose_data() {
    // clang-format off
    QTest::addColumn<bool>("destroy");
    QTest::newRow("Close") << false;
    QTest::newRow("destroy") << true;
    // clang-format on
}

void TestTSock::ownerEndingConnectionReportsOneClose() {
    QFETCH(bool, destroy);
    Recorder clientRecorder;
    Recorder serverRecorder;
    LoopbackPair pair;
    auto client = std::make_unique<TSock>();
    clientRecorder.attach(client.get());
    pointAt(*client, pair.listener.localPort());
    client->Open();
    QTRY_VERIFY(pair.server != nullptr && client->isConnected());
    serverRecorder.attach(pair.server);

    if (destroy) {
        client.reset();
    } else {
        QVERIFY(client->Close());
        QVERIFY(!client->Close());
        client.reset();
    }
    QCOMPARE(clientRecorder.count(socketClosed), 1);
    QTRY_COMPARE(serverRecorder.count("OnDisconnect"), 1);
}

void TestTSock::resetByPeerEndsInOneClose() {
    Recorder recorder;
    auto pair = std::make_unique<LoopbackPair>();
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, pair->listener.localPort());
    QTRY_VERIFY(pair->server != nullptr && peer.state() == QAbstractSocket::ConnectedState);
    recorder.attach(pair->server);

    // Closing with a zero linger time makes the system answer with a reset instead of an
    // orderly close.
    const linger abortive{1, 0};
    QCOMPARE(setsockopt(static_cast<int>(peer.socketDescriptor()), SOL_SOCKET, SO_LINGER, &abortive,
                        sizeof abortive),
             0);
    peer.abort();
    QTRY_COMPARE(recorder.count(socketClosed), 1);
    QVERIFY(!pair->server->isConnected());
    pair.reset();
    QCOMPARE(recorder.count(socketClosed), 1);
}

// Qt raises no other error on a healthy loopback connection, so the socket is made to report
// one; the endpoint must give up the connection rather than keep a dead seat.
void TestTSock::errorOnEstablishedConnectionCloses() {
    Recorder recorder;
    Recorder peerRecorder;
    LoopbackPair pair;
    QVERIFY(pair.establish());
    recorder.attach(pair.server);
    peerRecorder.attach(&pair.client);
    const auto sockets = pair.server->findChildren<QTcpSocket*>();
    QCOMPARE(sockets.size(), 1);

    emit sockets.front()->errorOccurred(QAbstractSocket::NetworkError);
    QCOMPARE(recorder.events, QStringList({"Error: Error #10050 (WSAENETDOWN)", socketClosed}));
    QVERIFY(!pair.server->isConnected());
    QTRY_COMPARE(peerRecorder.count("OnDisconnect"), 1);
    QCOMPARE(recorder.count(socketClosed), 1);
}

void TestTSock::listenOnPortInUseThrows() {
    TSock holder;
    holder.setPortName("0");
    holder.setListen(true);
    TSock second;
    second.setPortName(QString::number(holder.localPort()));
    QCOMPARE(thrownText([&] { second.setListen(true); }),
             QStringLiteral("Listen - Error Binding Socket: the port is already in use"));
    QVERIFY(!second.Listen());
    QVERIFY(holder.Listen());
}

// A listener takes IPv6 and IPv4 connections unless it is given one address, and tells each
// peer's address as text (an IPv4 peer as IPv4, also when it came in over IPv6).
void TestTSock::listenersTakeTheAddressesTheyAreGiven_data() {
    QTest::addColumn<QString>("listenOn");
    QTest::addColumn<QString>("connectTo");
    QTest::addColumn<QString>("peer");
    QTest::newRow("every address, IPv4") << ""
                                         << "127.0.0.1"
                                         << "127.0.0.1";
    QTest::newRow("every address, IPv6") << ""
                                         << "::1"
                                         << "::1";
    QTest::newRow("loopback, IPv4") << "127.0.0.1"
                                    << "127.0.0.1"
                                    << "127.0.0.1";
    QTest::newRow("loopback, not IPv6") << "127.0.0.1"
                                        << "::1"
                                        << "";
}

void TestTSock::listenersTakeTheAddressesTheyAreGiven() {
    QFETCH(QString, listenOn);
    QFETCH(QString, connectTo);
    QFETCH(QString, peer);
    if (QTcpServer probe; !probe.listen(QHostAddress::LocalHostIPv6, 0)) {
        QSKIP("this computer has no IPv6 loopback");
    }
    TSock listener;
    if (!listenOn.isEmpty()) {
        listener.setListenAddress(QHostAddress(listenOn));
    }
    listener.setPortName("0");
    listener.setListen(true);
    Recorder recorder;
    TSock client;
    recorder.attach(&client);
    client.setHostName(connectTo);
    client.setPortName(QString::number(listener.localPort()));
    client.Open();
    if (peer.isEmpty()) {
        QTRY_COMPARE(recorder.count("Error: Error #10061 (WSAECONNREFUSED)"), 1);
        return;
    }
    QSignalSpy accepted(&listener, &TSock::OnAccept);
    QTRY_VERIFY(client.isConnected() && accepted.count() == 1);
    TSock* endpoint = nullptr;
    QVERIFY(listener.Accept(endpoint));
    QCOMPARE(endpoint->HostName(), peer);
}

void TestTSock::acceptWithoutWaitingConnectionFails() {
    Recorder recorder;
    TSock listener;
    recorder.attach(&listener);
    listener.setPortName("0");
    listener.setListen(true);
    TSock* const untouched = &listener;
    TSock* accepted = untouched;
    QVERIFY(!listener.Accept(accepted));
    QCOMPARE(accepted, untouched);
    QCOMPARE(recorder.events.last(), QStringLiteral("Accept: Could Not Accept Connection"));
}

// The owner need not accept at once. A connection that received bytes and was closed by its
// peer while it waited still delivers both once accepted.
void TestTSock::lateAcceptDeliversWhatArrivedMeanwhile() {
    Recorder recorder;
    TSock listener;
    listener.setPortName("0");
    listener.setListen(true);
    TSock client;
    pointAt(client, listener.localPort());
    client.Open();
    QVERIFY(client.Send("early"));
    QTRY_VERIFY(client.isConnected());
    client.Close();
    const auto waitingEnded = [&] {
        const auto waiting = listener.findChildren<QTcpSocket*>();
        return waiting.size() == 1 && waiting.front()->state() == QAbstractSocket::UnconnectedState;
    };
    QTRY_VERIFY(waitingEnded());

    TSock* server = nullptr;
    QVERIFY(listener.Accept(server));
    recorder.attach(server);
    QByteArray received;
    QObject::connect(server, &TSock::OnRead, server, [&] { received += server->Receive(); });
    QTRY_COMPARE(recorder.count(socketClosed), 1);
    QCOMPARE(received, QByteArray("early"));
    QCOMPARE(recorder.events,
             QStringList({"Receive: Non-Blocking Incoming Data", "OnDisconnect", socketClosed}));
}

void TestTSock::largeTransferArrivesWholeAndInOrder() {
    LoopbackPair pair;
    QVERIFY(pair.establish());
    QByteArray payload(1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<char>((i * 7 + i / 251) % 256);
    QByteArray received;
    QObject::connect(pair.server, &TSock::OnRead, pair.server,
                     [&] { received += pair.server->Receive(); });

    QSignalSpy written(&pair.client, &TSock::OnWrite);
    QVERIFY(pair.client.Send(payload));
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), payload.size(), 20000);
    QVERIFY(received == payload);
    QVERIFY(!written.isEmpty());
}

// An owner that is busy every other time it is told of bytes, and takes them only when it
// resumes on a later pass, as the host does while a connection's requests wait: every byte still
// arrives, in order, and no Receive returns more than the limit.
void TestTSock::receiveLimitHoldsThePeerBackAndLosesNothing() {
    LoopbackPair pair;
    QVERIFY(pair.establish());
    constexpr qint64 limit = 1024;
    pair.server->setReceiveLimit(limit);
    QByteArray payload(1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<char>((i * 13 + i / 509) % 256);
    QByteArray received;
    qsizetype largest = 0;
    bool busy = false;
    QObject::connect(pair.server, &TSock::OnRead, pair.server, [&] {
        busy = !busy;
        if (busy) {
            QTimer::singleShot(0, pair.server, [&] { pair.server->resumeReceiving(); });
            return;
        }
        const QByteArray chunk = pair.server->Receive();
        largest = std::max(largest, chunk.size());
        received += chunk;
    });
    QVERIFY(pair.client.Send(payload));
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), payload.size(), 20000);
    QVERIFY(received == payload);
    QVERIFY(largest <= limit);
}

void TestTSock::connectionOptions_data() {
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("expected");
    struct Option {
        const char* name;
        int level;
        int option;
        int expected;
    };
    // Keep-alive after 30 s idle, probing every 10 s, giving up after 3 probes; no holding back
    // of small segments.
    const Option options[] = {
        {"SO_KEEPALIVE", SOL_SOCKET, SO_KEEPALIVE, 1},
        {"TCP_KEEPIDLE", IPPROTO_TCP, TCP_KEEPIDLE, 30},
        {"TCP_KEEPINTVL", IPPROTO_TCP, TCP_KEEPINTVL, 10},
        {"TCP_KEEPCNT", IPPROTO_TCP, TCP_KEEPCNT, 3},
        {"TCP_NODELAY", IPPROTO_TCP, TCP_NODELAY, 1},
    };
    for (const bool accepted : {true, false}) {
        for (const Option& option : options) {
            QTest::addRow("%s %s", accepted ? "accepted" : "outgoing", option.name)
                << accepted << option.level << option.option << option.expected;
        }
    }
}

void TestTSock::connectionOptions() {
    QFETCH(bool, accepted);
    QFETCH(int, level);
    QFETCH(int, option);
    QFETCH(int, expected);
    LoopbackPair pair;
    QVERIFY(pair.establish());
    QTcpSocket* const socket = socketOf(accepted ? pair.server : &pair.client);
    QVERIFY(socket != nullptr);
    QCOMPARE(intOption(socket, level, option), expected);
}

void TestTSock::sendReachesPeerWithoutAnotherPass_data() {
    // clang-format off
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted endpoint") << true;
    QTest::newRow("outgoing endpoint") << false;
    // clang-format on
}

// The peer reads with a blocking system call, so the sender's event loop gets no pass between
// Send and the read: whatever arrives was written by Send itself.
void TestTSock::sendReachesPeerWithoutAnotherPass() {
    QFETCH(bool, accepted);
    RawPair pair;
    QVERIFY(pair.establish(accepted));

    QVERIFY(pair.endpoint->Send("CMD_chat+4+one|clBlack\r\n"));
    QCOMPARE(pair.peer.readExactly(24, 5000), QByteArray("CMD_chat+4+one|clBlack\r\n"));
    QVERIFY(pair.endpoint->Send("CMD_chat+4+two|clBlack\r\n"));
    QVERIFY(pair.endpoint->Send("CMD_chat+4+three|clBlack\r\n"));
    QCOMPARE(pair.peer.readExactly(50, 5000),
             QByteArray("CMD_chat+4+two|clBlack\r\nCMD_chat+4+three|clBlack\r\n"));
}

// A burst larger than the system's buffers waits partly in the endpoint. Bytes sent while some
// wait must queue behind them even when the peer has just made room in the system's buffer.
void TestTSock::burstToSlowReaderArrivesWholeAndInOrder() {
    RawPair pair;
    QVERIFY(pair.establish(true));
    QTcpSocket* const socket = socketOf(pair.endpoint);
    constexpr int noticeSize = 200;
    // Notices until the system's buffers are full and some wait in the endpoint, then a
    // thousand more, all without a pass of the event loop.
    QByteArray expected;
    int count = 0;
    while (socket->bytesToWrite() == 0 && count < 1000000) {
        expected += notices(count++, 1, noticeSize);
        QVERIFY(pair.endpoint->Send(expected.last(noticeSize)));
    }
    QVERIFY(socket->bytesToWrite() > 0);
    for (const int end = count + 1000; count < end; ++count) {
        expected += notices(count, 1, noticeSize);
        QVERIFY(pair.endpoint->Send(expected.last(noticeSize)));
    }

    QByteArray received = pair.peer.readExactly(64 * 1024, 5000);
    QCOMPARE(received.size(), 64 * 1024);
    const QByteArray later = notices(count, 100, noticeSize);
    for (qsizetype at = 0; at < later.size(); at += noticeSize)
        QVERIFY(pair.endpoint->Send(later.mid(at, noticeSize)));
    expected += later;

    // A slow reader: a little at a time, with the sender's event loop running in between.
    QVERIFY(QTest::qWaitFor(
        [&] {
            received += pair.peer.readAvailable(128 * 1024);
            return received.size() >= expected.size();
        },
        20000));
    QCOMPARE(received.size(), expected.size());
    qsizetype firstDifference = 0;
    while (firstDifference < expected.size() &&
           received[firstDifference] == expected[firstDifference])
        ++firstDifference;
    QVERIFY2(firstDifference == expected.size(),
             qPrintable(QStringLiteral("differs from byte %1 on: %2")
                            .arg(firstDifference)
                            .arg(QString::fromLatin1(received.mid(firstDifference, 40)))));
}

// The host relays a request to every player from the handler that read it. A player whose
// connection was reset meanwhile must not end inside that handler, where the host is still
// walking its players, but after it, and once.
void TestTSock::sendToResetPeerFromHandlerEndsAfterItOnce() {
    RawPair dead;
    QVERIFY(dead.establish(true));
    RawPair relay;
    QVERIFY(relay.establish(true));
    Recorder recorder;
    recorder.attach(dead.endpoint);
    QStringList eventsInHandler;
    QStringList thrownInHandler;
    QObject::connect(relay.endpoint, &TSock::OnRead, relay.endpoint, [&] {
        relay.endpoint->Receive();
        dead.peer.abortWithReset();
        for (const char* notice : {"one\r\n", "two\r\n", "three\r\n"})
            thrownInHandler << thrownText([&] { dead.endpoint->Send(notice); });
        eventsInHandler = recorder.events;
    });

    QVERIFY(relay.peer.write("go"));
    QTRY_COMPARE(recorder.count(socketClosed), 1);
    const QString sent = QStringLiteral("Send: Non-Blocking Outgoing Data");
    QCOMPARE(thrownInHandler, QStringList({QString(), QString(), QString()}));
    QCOMPARE(eventsInHandler, QStringList({sent, sent, sent}));
    QCOMPARE(recorder.events, QStringList({sent, sent, sent, "OnDisconnect", socketClosed}));
    QVERIFY(!dead.endpoint->isConnected());
}

void TestTSock::sendLimitClosesInsteadOfGrowing() {
    LoopbackPair pair;
    Recorder recorder;
    recorder.attach(&pair.client);
    pair.client.setSendLimit(10);
    QVERIFY(!pair.client.Open());
    QVERIFY(pair.client.Send("0123456789"));
    QVERIFY(!pair.client.Send("x"));
    QVERIFY(!pair.client.Send("y"));
    QCOMPARE(recorder.count("Error: Error #10055 (WSAENOBUFS)"), 1);
    QTRY_COMPARE(recorder.count(socketClosed), 1);
    QVERIFY(!pair.client.isConnected());
}

void TestTSock::receiveAfterPeerCloseReturnsEarlierBytes() {
    Recorder recorder;
    LoopbackPair pair;
    QVERIFY(pair.establish());
    recorder.attach(pair.server);
    QVERIFY(pair.client.Send("last words"));
    pair.client.Close();
    QTRY_COMPARE(recorder.count(socketClosed), 1);
    QByteArray last;
    QCOMPARE(thrownText([&] { last = pair.server->Receive(); }), QString());
    QCOMPARE(last, QByteArray("last words"));
    QCOMPARE(thrownText([&] { pair.server->Receive(); }),
             QStringLiteral("Receive - Socket Not Connected"));
}

// An owner may run a nested event loop from OnRead, as a message box does. The socket does not
// announce bytes that arrive meanwhile, so they must still be collected when the peer closes.
void TestTSock::bytesArrivingDuringNestedEventLoopAreKept() {
    LoopbackPair pair;
    QVERIFY(pair.establish());
    QByteArray received;
    bool inHandler = false;
    QObject::connect(pair.server, &TSock::OnRead, pair.server, [&] {
        received += pair.server->Receive();
        if (inHandler)
            return;
        inHandler = true;
        pair.client.Send("second");
        pair.client.Close();
        QVERIFY(QTest::qWaitFor([&] { return !pair.server->isConnected(); }));
    });
    QVERIFY(pair.client.Send("first "));
    QTRY_VERIFY(inHandler && !pair.server->isConnected());
    QCOMPARE(received, QByteArray("first second"));
}

enum class Setup { Fresh, Listening, Connecting };
enum class Operation { Send, Receive, Accept, Listen, Open };

void TestTSock::misuseThrows_data() {
    // clang-format off
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("hostName");
    QTest::addColumn<QString>("portName");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("thrown");

    const QString host = QStringLiteral("127.0.0.1");
    const QString port = QStringLiteral("0");
    QTest::newRow("send unopened")
        << Setup::Fresh << host << port << Operation::Send << "Send - Socket Not Connected";
    QTest::newRow("send on listener") << Setup::Listening << host << port << Operation::Send
                                      << "Send - Cannot Send On A Listener Socket";
    QTest::newRow("receive unopened")
        << Setup::Fresh << host << port << Operation::Receive << "Receive - Socket Not Connected";
    QTest::newRow("receive on listener") << Setup::Listening << host << port << Operation::Receive
                                         << "Receive - Cannot Receive On A Listener Socket";
    QTest::newRow("receive while connecting")
        << Setup::Connecting << host << port << Operation::Receive << QString();
    QTest::newRow("accept unopened") << Setup::Fresh << host << port << Operation::Accept
                                     << "Accept - Socket Not In Listening Mode";
    QTest::newRow("accept while connecting")
        << Setup::Connecting << host << port << Operation::Accept
        << "Accept - Socket Not In Listening Mode";
    QTest::newRow("listen while connecting")
        << Setup::Connecting << host << port << Operation::Listen
        << "Listen - Socket Already In Use";
    QTest::newRow("open unknown service")
        << Setup::Fresh << host << "no-such-zorbles-service" << Operation::Open
        << "Port Lookup - Could Not Find Service Entry";
    QTest::newRow("listen on unknown service")
        << Setup::Fresh << host << "no-such-zorbles-service" << Operation::Listen
        << "Port Lookup - Could Not Find Service Entry";
    QTest::newRow("open malformed address")
        << Setup::Fresh << "999.0.0.1" << port << Operation::Open
        << "Host Lookup - Could Not Find Host Entry";
    // clang-format on
}

void TestTSock::misuseThrows() {
    QFETCH(Setup, setup);
    QFETCH(QString, hostName);
    QFETCH(QString, portName);
    QFETCH(Operation, operation);
    QFETCH(QString, thrown);

    TSock target;
    TSock peer;
    if (setup == Setup::Listening) {
        target.setPortName("0");
        target.setListen(true);
    } else if (setup == Setup::Connecting) {
        peer.setPortName("0");
        peer.setListen(true);
        pointAt(target, peer.localPort());
        target.Open();
    } else {
        target.setHostName(hostName);
        target.setPortName(portName);
    }

    QCOMPARE(thrownText([&] {
                 TSock* accepted = nullptr;
                 switch (operation) {
                 case Operation::Send:
                     target.Send("x");
                     break;
                 case Operation::Receive:
                     target.Receive();
                     break;
                 case Operation::Accept:
                     target.Accept(accepted);
                     break;
                 case Operation::Listen:
                     target.setListen(true);
                     break;
                 case Operation::Open:
                     target.Open();
                     break;
                 }
             }),
             thrown);
}

// Every Qt socket error maps to no number (-1) or to a number of its own that has a name, so no
// two errors are reported alike and no reported number lacks its name.
void TestTSock::everySocketErrorHasOneNumberAndName() {
    const QMetaEnum errors = QMetaEnum::fromType<QAbstractSocket::SocketError>();
    QHash<int, QString> seen;
    for (int i = 0; i < errors.keyCount(); ++i) {
        const auto error = static_cast<QAbstractSocket::SocketError>(errors.value(i));
        const int number = wsaErrorNumber(error);
        if (number == -1) {
            continue;
        }
        const QString key = QString::fromLatin1(errors.key(i));
        QVERIFY2(!seen.contains(number), qPrintable(key + " and " + seen.value(number)));
        seen.insert(number, key);
        QVERIFY2(wsaErrorName(number).startsWith("WSA"), qPrintable(key));
    }
    QVERIFY(seen.size() >= 10);
}

void TestTSock::errorInfoTexts_data() {
    // clang-format off
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("refused") << 10061 << "Error #10061 (WSAECONNREFUSED)";
    QTest::newRow("reset") << 10054 << "Error #10054 (WSAECONNRESET)";
    QTest::newRow("host not found") << 11001 << "Error #11001 (WSAHOST_NOT_FOUND)";
    QTest::newRow("would block") << 10035 << "Error #10035 (WSAEWOULDBLOCK)";
    QTest::newRow("no equivalent") << -1 << "Error #-1 (UNKNOWN ERROR)";
    QTest::newRow("unknown number") << 99999 << "Error #99999 (UNKNOWN ERROR)";
    // clang-format on
}

void TestTSock::errorInfoTexts() {
    QFETCH(int, number);
    QFETCH(QString, text);
    QCOMPARE(errorInfoText(number), text);
}

QTEST_GUILESS_MAIN(TestTSock)
#include "tst_tsock.moc"
