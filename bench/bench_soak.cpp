// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "percentile.h"
#include "protocol/colourtext.h"
#include "protocol/commandwords.h"
#include "protocol/framer.h"
#include "protocol/messages.h"
#include "support/hostprocess.h"
#include "support/processstats.h"
#include "support/scriptedclient.h"

#include <QEventLoop>
#include <QHash>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The soak's length; ZORBLES_SOAK_CYCLES and ZORBLES_SOAK_SECONDS override them for a quick run.
constexpr int defaultCycles = 10000;
constexpr int defaultFloodSeconds = 60;

constexpr int honestClientCount = 8;
constexpr auto honestInterval = 200ms;
constexpr qsizetype floodTextChars = 16 * 1024;
// What the flooder keeps queued in its own socket beyond what the system has taken, so that it
// always has the next requests ready when the system takes more.
constexpr qint64 floodWriteAhead = 256 * 1024;
// The flooder's read buffer: once it is full the flooder reads nothing more, and what the host
// sends it stays in the system's buffers and then in the host's.
constexpr qint64 floodReadBuffer = 64 * 1024;
// Time for the host to finish closing connections before its footprint is read.
constexpr auto settleTime = 2s;
// How long honest lines still on their way when the flood stops may take to arrive.
constexpr auto straggleTime = 10s;
// Honest relays are short; anything longer is a relay of the flood.
constexpr qsizetype longestHonestRelay = 256;

const QString colour = QStringLiteral("clBlack");
const QString version = QStringLiteral("1.0.0");

int settingFromEnvironment(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// A host in its own process with a data folder of its own for the benchmark's length.
struct BenchHost {
    QTemporaryDir dataFolder;
    HostProcess process{dataFolder.path()};
};

// Runs the event loop until `done` holds or `timeout` has passed, looking every 20 ms; answers
// `done()`. Running the loop (rather than sleeping) lets sockets finish closing and keeps the
// host's log pipe drained.
bool runEventLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || Clock::now() >= deadline) {
            loop.quit();
        }
    });
    poll.start(20);
    if (!done()) {
        loop.exec();
    }
    return done();
}

void runEventLoopFor(std::chrono::milliseconds duration) {
    runEventLoopUntil([] { return false; }, duration);
}

struct Footprint {
    qint64 residentKiB = -1;
    int descriptors = -1;
};

Footprint footprintOf(qint64 pid) {
    return {residentKiBOf(pid), openDescriptorsOf(pid)};
}

double mebibytes(qint64 kibibytes) {
    return double(kibibytes) / 1024.0;
}

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

QString loginNoticePrefix(int number) {
    return QStringLiteral("%1+%2+").arg(Cmd::newPlayerInfo).arg(number);
}

struct CycleResult {
    int completed = 0;
    int failed = 0;
    double seconds = 0;
};

// Connect, login, disconnect, `count` times one after another. A cycle waits for the invitation,
// logs in, waits until the host has announced the login (to this client as to everyone) and hangs
// up. It stops early when the host has gone or ten cycles in a row have failed.
CycleResult runCycles(HostProcess& host, int count) {
    CycleResult result;
    int failedInARow = 0;
    const auto start = Clock::now();
    for (int cycle = 0; cycle < count && failedInARow < 10; ++cycle) {
        if (host.process().state() != QProcess::Running) {
            break;
        }
        ScriptedClient client;
        const int number = client.login(host.port(), QStringLiteral("c%1").arg(cycle));
        if (number != 0 && !client.waitFor(loginNoticePrefix(number)).isEmpty()) {
            ++result.completed;
            failedInARow = 0;
        } else {
            ++result.failed;
            ++failedInARow;
        }
        client.socket.disconnectFromHost();
        client.waitClosed();
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return result;
}

// A client that logs in and then sends chat requests of floodTextChars characters as fast as its
// socket takes them, reading nothing the host sends it after the invitation. When the host closes
// it (or refuses it while the game is full), it connects and logs in again.
class Flooder {
public:
    explicit Flooder(quint16 port) : m_port(port) {}
    ~Flooder() { stop(); }

    void start() {
        m_running = true;
        connectAgain();
    }

    void stop() {
        m_running = false;
        if (m_socket != nullptr) {
            m_socket->disconnect();
            m_socket->abort();
            delete m_socket;
            m_socket = nullptr;
        }
    }

    // How many times it logged in: 1 when the host never closed it.
    int logins() const { return m_logins; }
    // The request bytes the system has taken from it.
    qint64 bytesSent() const { return m_bytesSent; }

private:
    void connectAgain() {
        if (m_socket != nullptr) {
            m_socket->disconnect();
            m_socket->deleteLater();
        }
        m_socket = new QTcpSocket;
        m_framer = Framer();
        m_flooding = false;
        QObject::connect(m_socket, &QTcpSocket::readyRead, m_socket, [this] { readInvitation(); });
        QObject::connect(m_socket, &QTcpSocket::bytesWritten, m_socket, [this](qint64 bytes) {
            m_bytesSent += bytes;
            topUp();
        });
        QObject::connect(m_socket, &QTcpSocket::stateChanged, m_socket,
                         [this](QAbstractSocket::SocketState state) {
                             if (state == QAbstractSocket::UnconnectedState) {
                                 closed();
                             }
                         });
        m_socket->connectToHost(QStringLiteral("127.0.0.1"), m_port);
    }

    void readInvitation() {
        if (m_flooding) {
            return;
        }
        const QString invitation = QString(Cmd::sendLoginInfo) + QLatin1Char('+');
        for (const QString& message : m_framer.append(m_socket->readAll())) {
            if (message.startsWith(invitation)) {
                const int number = message.sliced(invitation.size()).toInt();
                m_socket->setReadBufferSize(floodReadBuffer);
                m_socket->write(frame(Msg::loginInfo(number, version, QStringLiteral("flood"))));
                m_request = frame(
                    Msg::chatRequest(number, QString(floodTextChars, QLatin1Char('x')), colour));
                m_flooding = true;
                ++m_logins;
                topUp();
                return;
            }
        }
    }

    void topUp() {
        while (m_flooding && m_socket->state() == QAbstractSocket::ConnectedState &&
               m_socket->bytesToWrite() < floodWriteAhead) {
            m_socket->write(m_request);
        }
    }

    void closed() {
        m_flooding = false;
        if (m_running) {
            QTimer::singleShot(20ms, m_socket, [this] { connectAgain(); });
        }
    }

    quint16 m_port;
    bool m_running = false;
    bool m_flooding = false;
    QTcpSocket* m_socket = nullptr;
    Framer m_framer;
    QByteArray m_request;
    int m_logins = 0;
    qint64 m_bytesSent = 0;
};

// Logged-in clients that each send one short chat line every honestInterval and time how long
// each line takes to come back to every one of them (the host relays chat to its sender too).
class HonestChatters {
public:
    bool logIn(quint16 port) {
        for (int index = 0; index < honestClientCount; ++index) {
            auto chatter = std::make_unique<Chatter>();
            chatter->name = QStringLiteral("h%1").arg(index + 1);
            const int number = chatter->client.login(port, chatter->name);
            if (number == 0 || chatter->client.waitFor(loginNoticePrefix(number)).isEmpty()) {
                return false;
            }
            m_chatters.push_back(std::move(chatter));
        }
        return true;
    }

    // Starts the lines, spread evenly over the interval; from here on every arrival is timed as
    // soon as its socket reports it.
    void start() {
        for (int index = 0; index < honestClientCount; ++index) {
            Chatter& chatter = *m_chatters[index];
            chatter.client.received.clear();
            QTcpSocket& socket = chatter.client.socket;
            QObject::connect(&socket, &QTcpSocket::readyRead, &socket,
                             [this, index] { collect(index); });
            QObject::connect(&socket, &QTcpSocket::stateChanged, &socket,
                             [this, index](QAbstractSocket::SocketState state) {
                                 if (state == QAbstractSocket::UnconnectedState) {
                                     dropped(index);
                                 }
                             });
            chatter.timer.setInterval(honestInterval);
            QObject::connect(&chatter.timer, &QTimer::timeout, &chatter.timer,
                             [this, index] { sendLine(index); });
            QTimer::singleShot(honestInterval * index / honestClientCount, &chatter.timer,
                               [&chatter] { chatter.timer.start(); });
        }
    }

    void stopSending() {
        for (auto& chatter : m_chatters) {
            chatter->timer.stop();
        }
    }

    void hangUp() {
        m_hangingUp = true;
        for (auto& chatter : m_chatters) {
            chatter->client.socket.disconnectFromHost();
        }
    }

    // Lines that have not reached every honest client that is still connected.
    int missingLines() const {
        quint32 connected = 0;
        for (int index = 0; index < honestClientCount; ++index) {
            if (!m_chatters[index]->dropped) {
                connected |= 1u << index;
            }
        }
        return int(std::count_if(m_lines.begin(), m_lines.end(), [connected](const Line& line) {
            return (line.arrivedAt & connected) != connected;
        }));
    }

    int lines() const { return int(m_lines.size()); }
    // Milliseconds from a line's request to its relay, one sample per line and receiver.
    const std::vector<double>& latencies() const { return m_latencies; }
    int disconnects() const { return m_disconnects; }
    // System lines the host sent to honest clients, such as a notice that chat went unsent.
    int systemLines() const { return m_systemLines; }
    // Relays of the flood that reached the first honest client.
    int floodRelays() const { return m_floodRelays; }

private:
    struct Chatter {
        ScriptedClient client;
        QString name;
        QTimer timer;
        int sequence = 0;
        bool dropped = false;
    };

    struct Line {
        Clock::time_point sentAt;
        quint32 arrivedAt = 0; // one bit per honest client
    };

    void sendLine(int index) {
        Chatter& chatter = *m_chatters[index];
        const int number = chatter.client.number;
        const QString text =
            QStringLiteral("line %1 from %2").arg(++chatter.sequence).arg(chatter.name);
        m_lineByRelay.insert(
            Msg::chatNotice(QString::number(number), chatter.name, text + colourSeparator + colour),
            m_lines.size());
        m_lines.push_back({Clock::now()});
        chatter.client.send(Msg::chatRequest(number, text, colour));
    }

    void collect(int index) {
        const auto now = Clock::now();
        ScriptedClient& client = m_chatters[index]->client;
        const QString systemLinePrefix = QString(Cmd::chat) + QStringLiteral("+0+");
        for (const QString& message : std::as_const(client.received)) {
            if (message.size() > longestHonestRelay) {
                m_floodRelays += index == 0 ? 1 : 0;
            } else if (message.startsWith(systemLinePrefix)) {
                ++m_systemLines;
            } else if (const auto found = m_lineByRelay.constFind(message);
                       found != m_lineByRelay.cend()) {
                Line& line = m_lines[*found];
                const quint32 bit = 1u << index;
                if ((line.arrivedAt & bit) == 0) {
                    line.arrivedAt |= bit;
                    m_latencies.push_back(milliseconds(now - line.sentAt));
                }
            }
        }
        client.received.clear();
    }

    void dropped(int index) {
        Chatter& chatter = *m_chatters[index];
        if (m_hangingUp || chatter.dropped) {
            return;
        }
        chatter.dropped = true;
        chatter.timer.stop();
        ++m_disconnects;
    }

    std::vector<std::unique_ptr<Chatter>> m_chatters;
    std::vector<Line> m_lines;
    QHash<QString, size_t> m_lineByRelay;
    std::vector<double> m_latencies;
    int m_disconnects = 0;
    int m_systemLines = 0;
    int m_floodRelays = 0;
    bool m_hangingUp = false;
};

// One dedicated host through a soak: connect-login-disconnect cycles one after another, then a
// chat flood from one client that never reads beside eight honest clients chatting at a human
// pace, then everyone gone. Reported: the cycle rate; the host's resident memory and open
// descriptors at the start, after the cycles and at the end (each after the host has had
// settleTime to finish closing connections), and its peak resident memory and CPU use during the
// flood; the honest lines' relay latency during the flood, the lines that never arrived and the
// honest clients the host disconnected.
void BM_Soak(benchmark::State& state) {
    const int cycles = int(state.range(0));
    const auto floodTime = std::chrono::seconds(state.range(1));
    for (auto _ : state) {
        BenchHost host;
        if (host.process.port() == 0) {
            state.SkipWithError("the host did not start");
            return;
        }
        const quint16 port = host.process.port();
        const qint64 pid = host.process.process().processId();
        runEventLoopFor(settleTime);
        const Footprint atStart = footprintOf(pid);

        const CycleResult cycled = runCycles(host.process, cycles);
        if (cycled.completed + cycled.failed < cycles) {
            state.SkipWithError("the cycles stopped early: the host went or kept failing");
            return;
        }
        runEventLoopFor(settleTime);
        const Footprint afterCycles = footprintOf(pid);

        HonestChatters honest;
        if (!honest.logIn(port)) {
            state.SkipWithError("an honest client could not log in");
            return;
        }
        Flooder flooder(port);
        qint64 peakResidentKiB = residentKiBOf(pid);
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout,
                         [&] { peakResidentKiB = std::max(peakResidentKiB, residentKiBOf(pid)); });
        const qint64 ticksBefore = cpuTicksOf(pid);
        flooder.start();
        honest.start();
        sampler.start(250);
        runEventLoopFor(floodTime);
        const qint64 floodTicks = cpuTicksOf(pid) - ticksBefore;
        flooder.stop();
        honest.stopSending();
        runEventLoopUntil([&] { return honest.missingLines() == 0; }, straggleTime);
        sampler.stop();
        const int lostLines = honest.missingLines();
        const bool hostRan = host.process.process().state() == QProcess::Running;

        honest.hangUp();
        runEventLoopFor(settleTime);
        const Footprint atEnd = footprintOf(pid);
        if (!hostRan || host.process.process().state() != QProcess::Running) {
            state.SkipWithError("the host exited during the flood");
            return;
        }

        const double floodSeconds = std::chrono::duration<double>(floodTime).count();
        state.counters["cycles_per_s"] = double(cycled.completed) / cycled.seconds;
        state.counters["cycles_failed"] = cycled.failed;
        state.counters["resident_start_MiB"] = mebibytes(atStart.residentKiB);
        state.counters["resident_cycles_MiB"] = mebibytes(afterCycles.residentKiB);
        state.counters["resident_flood_peak_MiB"] = mebibytes(peakResidentKiB);
        state.counters["resident_end_MiB"] = mebibytes(atEnd.residentKiB);
        state.counters["fds_start"] = atStart.descriptors;
        state.counters["fds_cycles"] = afterCycles.descriptors;
        state.counters["fds_end"] = atEnd.descriptors;
        state.counters["flood_host_cpu_percent"] =
            100.0 * double(floodTicks) / (double(sysconf(_SC_CLK_TCK)) * floodSeconds);
        state.counters["flood_sent_MiB_per_s"] =
            double(flooder.bytesSent()) / (1024.0 * 1024.0) / floodSeconds;
        state.counters["flood_relays_per_s"] = double(honest.floodRelays()) / floodSeconds;
        state.counters["flooder_logins"] = flooder.logins();
        state.counters["honest_lines"] = honest.lines();
        state.counters["honest_median_ms"] = percentile(honest.latencies(), 0.5);
        state.counters["honest_p99_ms"] = percentile(honest.latencies(), 0.99);
        state.counters["honest_lost_lines"] = lostLines;
        state.counters["honest_disconnected"] = honest.disconnects();
        state.counters["honest_system_lines"] = honest.systemLines();
        if (lostLines > 0 || honest.disconnects() > 0) {
            state.SetLabel("honest clients lost lines or were disconnected");
        }
    }
}
BENCHMARK(BM_Soak)
    ->Apply([](benchmark::internal::Benchmark* soak) {
        soak->Args({settingFromEnvironment("ZORBLES_SOAK_CYCLES", defaultCycles),
                    settingFromEnvironment("ZORBLES_SOAK_SECONDS", defaultFloodSeconds)});
    })
    ->ArgNames({"cycles", "flood_s"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
