// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "percentile.h"
#include "support/hostprocess.h"
#include "support/processstats.h"
#include "support/scriptedclient.h"

#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <unistd.h>

namespace {

// A host in its own process with a data folder of its own for the benchmark's length.
struct BenchHost {
    QTemporaryDir dataFolder;
    HostProcess process{dataFolder.path()};
};

// Nine logged-in clients, each having seen everyone's login.
std::vector<std::unique_ptr<ScriptedClient>> fillGame(quint16 port) {
    std::vector<std::unique_ptr<ScriptedClient>> clients;
    for (int i = 1; i <= 9; ++i) {
        clients.push_back(std::make_unique<ScriptedClient>());
        clients.back()->login(port, QStringLiteral("p%1").arg(i));
    }
    for (auto& client : clients) {
        client->waitFor(QStringLiteral("CMD_newplayerinfo+9+"));
    }
    // The last to come also hears who was there before it.
    clients.back()->waitFor(QStringLiteral("CMD_existingplayers+"));
    return clients;
}

// One chat request from a spectator until all nine players have its relay. The argument paces
// the requests that many milliseconds apart, start to start, so the host idles between them as
// in a real game; 0 sends each as soon as the last relay arrived. The spectators p4 to p9 take
// turns, so none of them runs out of the host's chat budget.
void BM_RequestToBroadcastLatency(benchmark::State& state) {
    const auto pace = std::chrono::milliseconds(state.range(0));
    BenchHost host;
    auto clients = fillGame(host.process.port());
    constexpr int firstSpectator = 4;
    std::vector<double> microseconds;
    int sequence = 0;
    for (auto _ : state) {
        const int spectator =
            firstSpectator + sequence % (int(clients.size()) - firstSpectator + 1);
        ScriptedClient& sender = *clients[size_t(spectator - 1)];
        const QString text = QStringLiteral("ping %1").arg(++sequence);
        const QString relay = QStringLiteral("CMD_chat+%1+p%2 chats: %3|clBlack")
                                  .arg(sender.number)
                                  .arg(spectator)
                                  .arg(text);
        const auto start = std::chrono::steady_clock::now();
        sender.send(QStringLiteral("CMD_chat+%1+%2|clBlack").arg(sender.number).arg(text));
        for (auto& client : clients) {
            if (client->next() != relay) {
                state.SkipWithError("a relay was lost or out of order");
                return;
            }
        }
        const auto arrived = std::chrono::steady_clock::now();
        microseconds.push_back(std::chrono::duration<double, std::micro>(arrived - start).count());
        std::this_thread::sleep_until(start + pace);
    }
    state.counters["median_us"] = percentile(microseconds, 0.5);
    state.counters["p99_us"] = percentile(microseconds, 0.99);
}
BENCHMARK(BM_RequestToBroadcastLatency)
    ->ArgName("pace_ms")
    ->Arg(0)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RequestToBroadcastLatency)
    ->ArgName("pace_ms")
    ->Arg(20)
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// Chat relayed to nine players with up to `window` requests in flight from one sender; every
// relay must arrive, in order. Each iteration has a sender of its own, whose requests stay
// within the host's chat budget.
void BM_RelayThroughput(benchmark::State& state) {
    const int window = int(state.range(0));
    BenchHost host;
    auto clients = fillGame(host.process.port());
    constexpr int messages = 2000;
    size_t iteration = 0;
    for (auto _ : state) {
        const size_t index = iteration++ % clients.size();
        ScriptedClient& sender = *clients[index];
        const QString request = QStringLiteral("CMD_chat+%1+m%2|clBlack").arg(sender.number);
        const QString relay =
            QStringLiteral("CMD_chat+%1+p%2 chats: m%3|clBlack").arg(sender.number).arg(index + 1);
        int sent = 0;
        std::vector<int> received(clients.size(), 0);
        while (received[0] < messages) {
            while (sent < messages && sent - received[0] < window) {
                sender.send(request.arg(sent++));
            }
            for (size_t i = 0; i < clients.size(); ++i) {
                if (clients[i]->next() != relay.arg(received[i])) {
                    state.SkipWithError("a relay was lost or out of order");
                    return;
                }
                ++received[i];
            }
        }
    }
    state.counters["requests_per_s"] =
        benchmark::Counter(double(messages), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["deliveries_per_s"] =
        benchmark::Counter(double(messages) * 9, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RelayThroughput)
    ->Arg(1)
    ->Arg(32)
    ->Arg(128)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The host's CPU use while nine players are connected and nothing happens.
void BM_IdleHostCpu(benchmark::State& state) {
    BenchHost host;
    auto clients = fillGame(host.process.port());
    constexpr int seconds = 5;
    double percent = 0;
    for (auto _ : state) {
        const qint64 before = cpuTicksOf(host.process.process().processId());
        QThread::sleep(seconds);
        const qint64 used = cpuTicksOf(host.process.process().processId()) - before;
        percent = 100.0 * double(used) / double(sysconf(_SC_CLK_TCK) * seconds);
        state.counters["cpu_ticks"] = double(used);
    }
    state.counters["cpu_percent"] = percent;
}
BENCHMARK(BM_IdleHostCpu)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
