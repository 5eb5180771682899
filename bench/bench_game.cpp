// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "support/gameprocess.h"
#include "support/processstats.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

// A solo start, offscreen, from starting the process until its chat shows "You are Connected.".
void BM_SoloStartToConnected(benchmark::State& state) {
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        GameProcess game({"--port", freeLoopbackPort()}, QString());
        if (!game.waitForLog(QStringLiteral("chat: You are Connected."), 10000)) {
            state.SkipWithError("the solo game did not connect");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_SoloStartToConnected)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// A solo game logged in and waiting for the player, left alone for 10 seconds, measured from its
// login (argument 0: the text cursor still blinks) or after it has waited that many seconds more
// (the cursor stops blinking after 10 idle seconds): the CPU it uses meanwhile and its resident
// memory.
void BM_IdleWindow(benchmark::State& state) {
    GameProcess game({"--port", freeLoopbackPort()}, QString());
    if (!game.waitForLog(QStringLiteral("chat: You are Connected."), 10000)) {
        state.SkipWithError("the solo game did not connect");
        return;
    }
    QThread::sleep(unsigned(state.range(0)));
    constexpr int seconds = 10;
    for (auto _ : state) {
        const qint64 before = cpuTicksOf(game.pid());
        QThread::sleep(seconds);
        const qint64 used = cpuTicksOf(game.pid()) - before;
        state.counters["cpu_ticks"] = double(used);
        state.counters["cpu_percent"] =
            100.0 * double(used) / double(sysconf(_SC_CLK_TCK) * seconds);
    }
    state.counters["resident_MiB"] = double(residentKiBOf(game.pid())) / 1024.0;
}
BENCHMARK(BM_IdleWindow)->Arg(0)->Arg(11)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
