// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "support/hostprocess.h"
#include "support/processstats.h"
#include "support/scriptedclient.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

double percentile(std::vector<double> samples, double fraction) {
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, size_t(fraction * double(samples.size())))];
}

// One chat request from a spectator until all nine players have its relay.
void BM_RequestToBroadcastLatency(benchmark::State& state) {
    BenchHost host;
    auto clients = fillGame(host.process.port());
    ScriptedClient& sender = *clients[3];
    std::vector<double> microseconds;
    int sequence = 0;
    for (auto _ : state) {
        const QString text = QStringLiteral("ping %1").arg(++sequence);
        const QString relay = QStringLiteral("CMD_chat+4+p4 chats: %1|clBlack").arg(text);
        const auto start = std::chrono::steady_clock::now();
        sender.send(QStringLiteral("CMD_chat+4+%1|clBlack").arg(text));
        for (auto& client : clients) {
            if (client->next() != relay) {
                state.SkipWithError("a relay was lost or out of order");
                return;
            }
        }
        microseconds.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    state.counters["median_us"] = percentile(microseconds, 0.5);
    state.counters["p99_us"] = percentile(microseconds, 0.99);
}
BENCHMARK(BM_RequestToBroadcastLatency)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// Chat relayed to nine players with up to `window` requests in flight from one sender; every
// relay must arrive, in order.
void BM_RelayThroughput(benchmark::State& state) {
    const int window = int(state.range(0));
    BenchHost host;
    auto clients = fillGame(host.process.port());
    ScriptedClient& sender = *clients[0];
    constexpr int messages = 2000;
    for (auto _ : state) {
        int sent = 0;
        std::vector<int> received(clients.size(), 0);
        while (received[0] < messages) {
            while (sent < messages && sent - received[0] < window) {
                sender.send(QStringLiteral("CMD_chat+1+m%1|clBlack").arg(sent++));
            }
            for (size_t i = 0; i < clients.size(); ++i) {
                const QString expected =
                    QStringLiteral("CMD_chat+1+p1 chats: m%1|clBlack").arg(received[i]);
                if (clients[i]->next() != expected) {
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

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
