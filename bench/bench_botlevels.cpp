// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
//
// The bot's levels against each other, in process through the turn engine with seeded dice:
// games to 5 with the seats swapped every game, at least 10,000 rounds per pair, reporting the
// share of rounds and of games the first level wins with 95 % confidence intervals; and the time
// of one decision per level (one call plans the whole throw) on positions from real games.

#include "percentile.h"
#include "support/enginefixture.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int playTo = 5;
constexpr int minimumRounds = 10000;

// A share with the half-width of its 95 % interval (normal approximation).
struct Share {
    double value = 0;
    double margin = 0;
};

Share share(int wins, int total) {
    const double p = total > 0 ? double(wins) / total : 0;
    return {p, total > 0 ? 1.96 * std::sqrt(p * (1 - p) / total) : 0};
}

struct Tally {
    int roundsWon = 0;
    int rounds = 0;
    int gamesWon = 0;
    int games = 0;
};

// Plays one game between `first` in seat `firstSeat` and `second` in the other; counts rounds
// and the game from `first`'s side.
void playGame(BotLevel first, BotLevel second, int firstSeat, quint32 seed, Tally& tally) {
    EngineFixture f;
    f.dice = ScriptedDice(seed);
    f.engine.setBotLevel([&](int seat) { return seat == firstSeat ? first : second; });
    f.engine.startGame(QStringLiteral("Bench"), playTo);
    bool over = false;
    while (!over && f.runTimers()) {
        for (const QString& notice : f.table.takeBroadcasts()) {
            if (notice.startsWith(QLatin1String("CMD_roundwinner+"))) {
                ++tally.rounds;
                tally.roundsWon += notice.section('+', 1, 1).toInt() == firstSeat ? 1 : 0;
            } else if (notice.startsWith(QLatin1String("CMD_winner+"))) {
                ++tally.games;
                const int seat = notice.section('+', 1, 1) == QLatin1String("Ruvo") ? 2 : 1;
                tally.gamesWon += seat == firstSeat ? 1 : 0;
                over = true;
            }
        }
    }
}

void BM_LevelAgainstLevel(benchmark::State& state) {
    const auto first = BotLevel(state.range(0));
    const auto second = BotLevel(state.range(1));
    Tally tally;
    for (auto _ : state) {
        for (quint32 game = 0; tally.rounds < minimumRounds; ++game) {
            playGame(first, second, 1 + int(game % 2), 1000 + game, tally);
        }
    }
    const Share rounds = share(tally.roundsWon, tally.rounds);
    const Share games = share(tally.gamesWon, tally.games);
    state.counters["rounds"] = tally.rounds;
    state.counters["rounds_won_pct"] = 100 * rounds.value;
    state.counters["rounds_ci95_pct"] = 100 * rounds.margin;
    state.counters["games"] = tally.games;
    state.counters["games_won_pct"] = 100 * games.value;
    state.counters["games_ci95_pct"] = 100 * games.margin;
}

// Positions where a bot decides, taken from Classic games, and the time of each level's choice.
void BM_Decision(benchmark::State& state) {
    const auto level = BotLevel(state.range(0));
    std::vector<std::pair<Game, int>> positions;
    for (quint32 seed = 0; positions.size() < 20000; ++seed) {
        EngineFixture f;
        f.dice = ScriptedDice(seed);
        f.engine.setBotLevel([&](int seat) {
            if (f.engine.game().phase == TurnPhase::Move) {
                positions.emplace_back(f.engine.game(), seat);
            }
            return BotLevel::Classic;
        });
        f.engine.startGame(QStringLiteral("Bench"), 1);
        for (int step = 0; step < 5000 && f.runTimers(); ++step) {
            f.table.takeBroadcasts();
        }
    }
    std::vector<double> micros;
    micros.reserve(positions.size());
    for (auto _ : state) {
        for (const auto& [game, seat] : positions) {
            QElapsedTimer clock;
            clock.start();
            benchmark::DoNotOptimize(Bot::chooseMove(game, seat, level));
            micros.push_back(clock.nsecsElapsed() / 1000.0);
        }
    }
    state.counters["decisions"] = double(micros.size());
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
    state.counters["max_us"] = percentile(micros, 1.0);
}

} // namespace

BENCHMARK(BM_LevelAgainstLevel)
    ->ArgsProduct({{1, 2}, {0}})
    ->Args({2, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_Decision)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);
