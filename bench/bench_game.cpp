// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "support/gameprocess.h"
#include "support/processstats.h"

#include <QElapsedTimer>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>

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

// A solo game to one point at the fastest bot speed, with the player's seat handed to the bot
// ("Just Watch") so that the bot plays both seats, under a virtual display where the keys go
// through the window's own menus. Measured: the window's CPU time per turn from the start to the
// winner, its CPU use in the pauses between turns (from reading one turn's end to reading the
// next turn's start, so the repaints at both ends count, to the 10 ms of a clock tick), and its
// CPU use while the finished game is left alone.
void BM_BotPlaysBothSeats(benchmark::State& state) {
    VirtualDisplay screen;
    if (screen.name().isEmpty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    for (auto _ : state) {
        GameProcess game({"--port", freeLoopbackPort()}, screen.name(), {},
                         "[Zorbles]\r\nBotspeed=500\r\n");
        const qint64 pid = game.pid();
        if (!game.waitForLog(QStringLiteral("chat: You are Connected."), 10000) ||
            !pressKeys(screen.name(), pid, "Zorbles by", {"alt+f", "Return"}) ||
            !pressKeys(screen.name(), pid, "Game Start",
                       {"Down", "Down", "Down", "Down", "Return"}) ||
            !game.waitForLog(QStringLiteral("chat: You have started a game."), 10000) ||
            !pressKeys(screen.name(), pid, "Zorbles by", {"alt+o", "Up", "Return"})) {
            state.SkipWithError("the game did not start");
            return;
        }
        const qint64 startTicks = cpuTicksOf(pid);
        QElapsedTimer gameClock;
        gameClock.start();
        QElapsedTimer pauseClock;
        qint64 pauseStartTicks = -1;
        qint64 pauseTicks = 0;
        qint64 pauseNs = 0;
        int turns = 0;
        qsizetype seen = 0;
        bool over = false;
        while (!over) {
            if (game.process().state() != QProcess::Running || gameClock.elapsed() > 300000) {
                state.SkipWithError("the game did not end");
                return;
            }
            game.process().waitForReadyRead(20);
            const QString log = game.log();
            const qsizetype end = log.lastIndexOf(QLatin1Char('\n')) + 1;
            const QStringList lines = log.mid(seen, end - seen).split(QLatin1Char('\n'));
            seen = end;
            const qint64 now = cpuTicksOf(pid);
            for (const QString& line : lines) {
                if (line.contains(QLatin1String("turn ended."))) {
                    ++turns;
                    pauseStartTicks = now;
                    pauseClock.start();
                } else if (pauseStartTicks >= 0 && line.contains(QLatin1String("status: "))) {
                    pauseTicks += now - pauseStartTicks;
                    pauseNs += pauseClock.nsecsElapsed();
                    pauseStartTicks = -1;
                }
                over = over || line.contains(QLatin1String("game over:"));
            }
        }
        const double gameCpuMs = 1000.0 * double(cpuTicksOf(pid) - startTicks) / ticksPerSecond;
        state.SetIterationTime(double(gameClock.nsecsElapsed()) / 1e9);
        state.counters["turns"] = turns;
        state.counters["cpu_ms_per_turn"] = gameCpuMs / std::max(turns, 1);
        state.counters["pause_cpu_percent"] =
            pauseNs > 0 ? 100.0 * double(pauseTicks) / ticksPerSecond / (double(pauseNs) / 1e9) : 0;
        // The finished game left alone: the winner panel shows and nothing moves.
        constexpr int idleSeconds = 10;
        const qint64 beforeIdle = cpuTicksOf(pid);
        QThread::sleep(idleSeconds);
        state.counters["after_game_cpu_percent"] =
            100.0 * double(cpuTicksOf(pid) - beforeIdle) / double(ticksPerSecond * idleSeconds);
    }
}
BENCHMARK(BM_BotPlaysBothSeats)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
