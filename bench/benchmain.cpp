// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include <QCoreApplication>

#include <benchmark/benchmark.h>

// The entry of every benchmark program: the benchmarks drive sockets and processes through Qt,
// so an application object exists while they run.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
