// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "chat/ui/chatpane.h"
#include "client/clientmodels.h"
#include "percentile.h"
#include "support/processstats.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The client's models with a shown chat pane over their log; relayed lines go in as the host's
// notices, through the client's decoder.
struct ShownChat {
    ClientModels models;
    ChatPane pane{models.chat()};

    ChatLog& log() { return models.chat(); }
    // A relayed chat line: the sender's number, "+", the text, "|", the colour.
    void relay(const QString& payload) { models.dispatcher().dispatch("CMD_chat+" + payload); }
};

// A shown chat whose log already holds `bytes` characters of short lines from eight players,
// each in a colour of his own.
std::unique_ptr<ShownChat> filledPane(qsizetype bytes) {
    auto chat = std::make_unique<ShownChat>();
    chat->pane.show();
    QApplication::processEvents();
    for (int n = 0; chat->log().contentSize() < bytes; ++n) {
        const int player = 1 + n % 8;
        chat->relay(QStringLiteral("%1+p%1 chats: filling line %2 of the log|$00%3")
                        .arg(player)
                        .arg(n)
                        .arg(player * 0x101010, 6, 16, QLatin1Char('0')));
    }
    QApplication::processEvents();
    return chat;
}

// One relayed chat line of a peer who alternates two colours, so that every line changes his
// slot's colour, with the pass of the event loop that shows it and repaints the view; the
// argument is the log's size in characters before the first line. Reports the median and the
// 99th percentile per line, and the same for taking the line into the log alone.
void BM_ChatLineAlternatingColours(benchmark::State& state) {
    const auto chat = filledPane(state.range(0));
    std::vector<double> microseconds;
    std::vector<double> appendMicroseconds;
    int sequence = 0;
    for (auto _ : state) {
        const QString colour =
            sequence % 2 == 0 ? QStringLiteral("clRed") : QStringLiteral("clBlue");
        const QString line = QStringLiteral("3+p3 chats: flip %1|%2").arg(++sequence).arg(colour);
        const auto start = std::chrono::steady_clock::now();
        chat->relay(line);
        const auto mid = std::chrono::steady_clock::now();
        // The view shows the line and repaints in the event loop's next pass, as in the game.
        QApplication::processEvents();
        const auto done = std::chrono::steady_clock::now();
        microseconds.push_back(std::chrono::duration<double, std::micro>(done - start).count());
        appendMicroseconds.push_back(
            std::chrono::duration<double, std::micro>(mid - start).count());
    }
    state.counters["median_us"] = percentile(microseconds, 0.5);
    state.counters["p99_us"] = percentile(microseconds, 0.99);
    state.counters["append_median_us"] = percentile(appendMicroseconds, 0.5);
    state.counters["append_p99_us"] = percentile(appendMicroseconds, 0.99);
    state.counters["log_chars"] = double(chat->log().contentSize());
}
BENCHMARK(BM_ChatLineAlternatingColours)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// A burst of system lines written in one pass of the event loop, as one notice that lists
// 10,000 spectators writes 20,000 of them; the argument is the number of lines.
void BM_SystemLineBurst(benchmark::State& state) {
    const auto chat = filledPane(100'000);
    int sequence = 0;
    for (auto _ : state) {
        for (int n = 0; n < state.range(0); ++n) {
            chat->log().addSystemLine(QStringLiteral("Spy%1 is spying.").arg(++sequence));
        }
        QApplication::processEvents();
    }
    state.counters["per_line_us"] =
        benchmark::Counter(double(state.range(0)) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SystemLineBurst)->Arg(20'000)->Unit(benchmark::kMillisecond);

// Lines of 60,000 characters made of distinct link words, as a flooding peer sends them: the
// process's resident memory after the log has turned over several times. The argument is the
// number of lines.
void BM_UniqueLinkWordsMemory(benchmark::State& state) {
    auto chat = std::make_unique<ShownChat>();
    chat->pane.show();
    int word = 0;
    for (auto _ : state) {
        for (int n = 0; n < state.range(0); ++n) {
            QString line = QStringLiteral("4+p4 chats:");
            while (line.size() < 60'000) {
                line += QStringLiteral(" www.%1").arg(++word, 0, 16);
            }
            chat->relay(line + QStringLiteral("|clGreen"));
            QApplication::processEvents();
        }
    }
    state.counters["resident_MiB"] = double(residentKiBOf(QApplication::applicationPid())) / 1024;
    state.counters["log_chars"] = double(chat->log().contentSize());
}
BENCHMARK(BM_UniqueLinkWordsMemory)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond);

// The process's CPU time in milliseconds: what a line costs the window, whatever else runs.
double cpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Text that a hostile peer repeats to fill one chat line, each costly to lay out in its own way.
enum class Hostile { Ascii, DigitArabic, MixedScripts, Smileys, TextAndSmileys, LinkWords, Marks };

QString hostileUnit(Hostile kind) {
    switch (kind) {
    case Hostile::Ascii:
        return QStringLiteral("abcdefg ");
    case Hostile::DigitArabic: // every pair is a change of direction
        return QStringLiteral("1\u0627");
    case Hostile::MixedScripts: // Thai, Arabic, Devanagari
        return QStringLiteral("\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35 \u0645\u0631\u062D\u0628\u0627 "
                              "\u0928\u092E\u0938\u094D\u0924\u0947 ");
    case Hostile::Smileys:
        return QStringLiteral(":)#10");
    case Hostile::TextAndSmileys:
        return QStringLiteral("a:)#11");
    case Hostile::LinkWords: // a link word and a plain one in turn
        return QStringLiteral("x www. ");
    case Hostile::Marks: // one letter under a pile of combining accents
        return QStringLiteral("\u0301\u0302\u0303\u0304");
    }
    return {};
}

// One relayed line of 60,000 bytes of UTF-8 made of `kind`, as a peer sends it through a host
// that passes it on whole.
QString hostileLine(Hostile kind) {
    QString text = kind == Hostile::Marks ? QStringLiteral("Z") : QString();
    const QString unit = hostileUnit(kind);
    const qsizetype unitBytes = unit.toUtf8().size();
    for (qsizetype bytes = text.size(); bytes + unitBytes <= 60'000; bytes += unitBytes) {
        text += unit;
    }
    return QStringLiteral("5+p5 chats: ") + text + QStringLiteral("|clRed");
}

// What one hostile chat line costs the window's CPU: relayed into a log of 100 KB of ordinary
// lines, shown and painted in the event loop's next pass, as in the game. The same line again
// and again keeps the log full, so removals at its top are counted too. Reports the median and
// the 99th percentile per line in milliseconds of the process's CPU.
void BM_HostileChatLine(benchmark::State& state, Hostile kind) {
    const auto chat = filledPane(100'000);
    const QString line = hostileLine(kind);
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const double start = cpuMilliseconds();
        chat->relay(line);
        QApplication::processEvents();
        milliseconds.push_back(cpuMilliseconds() - start);
    }
    state.counters["cpu_median_ms"] = percentile(milliseconds, 0.5);
    state.counters["cpu_p99_ms"] = percentile(milliseconds, 0.99);
    state.counters["line_bytes"] = double(line.toUtf8().size());
}

void registerHostileLines() {
    const std::pair<const char*, Hostile> kinds[] = {
        {"ascii", Hostile::Ascii},
        {"digit_arabic", Hostile::DigitArabic},
        {"thai_arabic_devanagari", Hostile::MixedScripts},
        {"smileys", Hostile::Smileys},
        {"text_and_smileys", Hostile::TextAndSmileys},
        {"link_words", Hostile::LinkWords},
        {"combining_marks", Hostile::Marks},
    };
    for (const auto& [name, kind] : kinds) {
        benchmark::RegisterBenchmark((std::string("BM_HostileChatLine/") + name).c_str(),
                                     BM_HostileChatLine, kind)
            ->Iterations(200)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

// The chat is a widget, so this program has an application with a (headless) screen.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerHostileLines();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
