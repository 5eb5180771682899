// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "tally/blockcoder.h"
#include "tally/tallycodec.h"

#include <QFile>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace {

// Every benchmark works over this many bytes, 8 * 1024 * 1024 = 8388608, so each iteration counts
// as 8.39 megabytes in MB_per_s.
constexpr qsizetype inputSize = 8 * 1024 * 1024;

// Appends exactly `length` bytes of words from the list, each followed by a space or, one time in
// twelve, by CRLF. The loop can overshoot by one word and its separator, so the truncate cuts the
// last word back to the target, sometimes in the middle.
void appendText(QByteArray& out, QRandomGenerator& random, qsizetype length) {
    static const std::array<const char*, 24> words = {
        "the",  "zorble", "dice", "round", "player", "wins",  "tally", "score",
        "turn", "roll",   "safe", "up",    "down",   "board", "chat",  "spectator",
        "game", "bot",    "seat", "host",  "of",     "and",   "a",     "to",
    };
    // The target counts from the current size because `out` already holds the earlier pieces.
    const qsizetype end = out.size() + length;
    while (out.size() < end) {
        out.append(words[random.bounded(int(words.size()))]);
        out.append(random.bounded(12) == 0 ? "\r\n" : " ");
    }
    out.truncate(end);
}

// Uniform bytes 0..255, which no compressor can shrink.
void appendBinary(QByteArray& out, QRandomGenerator& random, qsizetype length) {
    for (qsizetype i = 0; i < length; ++i)
        out.append(char(random.bounded(256)));
}

// Each run repeats one random byte 16..615 times (16 plus 0..599) and is clipped to what is left:
// with 20 bytes left and a draw of 300, the run is 20 long.
void appendRuns(QByteArray& out, QRandomGenerator& random, qsizetype length) {
    const qsizetype end = out.size() + length;
    while (out.size() < end)
        out.append(std::min<qsizetype>(end - out.size(), 16 + random.bounded(600)),
                   char(random.bounded(256)));
}

// 8 MiB of pieces between 1 and 16 KiB, each text (six in ten), random bytes (three in ten) or
// runs of one byte (one in ten), the same on every run. Set ZORBLES_TALLY_BENCH_INPUT to a path
// to also write it there, so other compressors can be measured on the same bytes.
const QByteArray& mixedInput() {
    // Built once, on the first call, and shared by all four benchmarks, so generating it never
    // counts in their timings.
    static const QByteArray input = [] {
        // The fixed seed keeps the pieces identical from run to run, so ratios of different runs
        // compare.
        QRandomGenerator random(20261213);
        QByteArray out;
        out.reserve(inputSize);
        while (out.size() < inputSize) {
            // 1024 plus 0..15359 gives 1024..16383 bytes, clipped so the input ends at exactly
            // inputSize.
            const qsizetype length =
                std::min<qsizetype>(inputSize - out.size(), 1024 + random.bounded(15 * 1024));
            // Kinds 0..5 are text, 6..8 random bytes and 9 runs.
            const int kind = random.bounded(10);
            if (kind < 6)
                appendText(out, random, length);
            else if (kind < 9)
                appendBinary(out, random, length);
            else
                appendRuns(out, random, length);
        }
        // If the file cannot be opened, nothing is written and the benchmarks still run.
        if (const char* path = std::getenv("ZORBLES_TALLY_BENCH_INPUT")) {
            QFile file(QString::fromLocal8Bit(path));
            if (file.open(QIODevice::WriteOnly))
                file.write(out);
        }
        return out;
    }();
    return input;
}

// Speed in megabytes (10^6 bytes) of input a second, the unit other compressors report in.
benchmark::Counter megabytesPerSecond(qsizetype bytesPerIteration) {
    // The counter is multiplied by the iteration count and divided by the elapsed time: 8.388608
    // MB an iteration at 20 ms an iteration gives about 419 MB/s.
    return benchmark::Counter(double(bytesPerIteration) / 1e6,
                              benchmark::Counter::kIsIterationInvariantRate);
}

// Times the whole container path, output allocation included, on every iteration.
void BM_EncodeMixed(benchmark::State& state) {
    const QByteArray& input = mixedInput();
    qsizetype encodedSize = 0;
    for (auto _ : state) {
        const QByteArray container = TallyCodec::encode(input);
        // The ratio uses the size from the last iteration.
        encodedSize = container.size();
        // Keeps the compiler from discarding an encode whose result is never read.
        benchmark::DoNotOptimize(container.constData());
    }
    state.counters["MB_per_s"] = megabytesPerSecond(input.size());
    // For example, 4194304 encoded bytes out of 8388608 give 50.
    state.counters["ratio_percent"] = 100.0 * double(encodedSize) / double(input.size());
}
BENCHMARK(BM_EncodeMixed)->Unit(benchmark::kMillisecond);

void BM_DecodeMixed(benchmark::State& state) {
    const QByteArray& input = mixedInput();
    // Encoded once, outside the timed loop, so only decoding is measured.
    const QByteArray container = TallyCodec::encode(input);
    for (auto _ : state) {
        const TallyCodec::DecodeResult result = TallyCodec::decode(container);
        // The check compares sizes only, and a failure ends the benchmark with an error instead of
        // a timing.
        if (!result.ok() || result.data.size() != input.size()) {
            state.SkipWithError("the container did not decode to the input");
            return;
        }
        benchmark::DoNotOptimize(result.data.constData());
    }
    state.counters["MB_per_s"] = megabytesPerSecond(input.size());
}
BENCHMARK(BM_DecodeMixed)->Unit(benchmark::kMillisecond);

// The block coder alone over the same input, piece by piece into one buffer used again and
// again: no allocation and no container, as compressors' own benchmarks measure themselves.
void BM_EncodeBlocks(benchmark::State& state) {
    const QByteArray& input = mixedInput();
    std::vector<char> block(tallyBlockBufferSize);
    qsizetype encodedSize = 0;
    for (auto _ : state) {
        encodedSize = 0;
        // Pieces of tallyPieceSize each; the last one takes whatever is left.
        for (qsizetype at = 0; at < input.size(); at += tallyPieceSize) {
            const QByteArrayView piece =
                QByteArrayView(input).sliced(at, std::min(tallyPieceSize, input.size() - at));
            // Each piece overwrites the previous one's output in `block`; only the returned sizes
            // are summed.
            encodedSize += encodeTallyBlock(piece, block.data());
        }
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["MB_per_s"] = megabytesPerSecond(input.size());
    state.counters["ratio_percent"] = 100.0 * double(encodedSize) / double(input.size());
}
BENCHMARK(BM_EncodeBlocks)->Unit(benchmark::kMillisecond);

void BM_DecodeBlocks(benchmark::State& state) {
    const QByteArray& input = mixedInput();
    QList<QByteArray> blocks;
    std::vector<char> buffer(tallyBlockBufferSize);
    for (qsizetype at = 0; at < input.size(); at += tallyPieceSize) {
        const QByteArrayView piece =
            QByteArrayView(input).sliced(at, std::min(tallyPieceSize, input.size() - at));
        // The encoded bytes are copied out of `buffer` because the next piece overwrites it.
        blocks << QByteArray(buffer.data(), encodeTallyBlock(piece, buffer.data()));
    }
    for (auto _ : state) {
        qsizetype decodedSize = 0;
        for (const QByteArray& block : blocks)
            decodedSize += decodeTallyBlock(block, buffer.data());
        if (decodedSize != input.size()) {
            state.SkipWithError("the blocks did not decode to the input");
            return;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["MB_per_s"] = megabytesPerSecond(input.size());
}
BENCHMARK(BM_DecodeBlocks)->Unit(benchmark::kMillisecond);

} // namespace
