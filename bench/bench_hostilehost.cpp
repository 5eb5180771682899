// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "protocol/framer.h"
#include "support/gameprocess.h"
#include "support/processstats.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// What a hostile host sends, or makes honest hosts relay from hostile players, after the login.
struct Attack {
    const char* name;
    std::function<QStringList()> notices;
    // Notices a second, as a host's chat budget lets them through; 0 sends them all at once.
    int perSecond = 0;
};

QStringList repeated(const QString& notice, int count) {
    return QStringList(count, notice);
}

// 64 KiB chat lines made of link words that never repeat.
QStringList uniqueLinkLines() {
    QStringList lines;
    int word = 0;
    for (int n = 0; n < 300; ++n) {
        QString line = QStringLiteral("CMD_chat+3+Eve chats:");
        while (line.size() < 64000) {
            line += QStringLiteral(" www.%1").arg(++word, 0, 16);
        }
        lines << line + QStringLiteral("|clGreen");
    }
    return lines;
}

// Three notices of 10,000 spectators each (60 KB, within the 64 KiB a notice may have).// A full
// chat log, then a peer whose every short line changes his colour.
QStringList colourFlood() {
    QStringList lines;
    for (int n = 0; n < 25; ++n) {
        lines << QStringLiteral("CMD_chat+4+Dan chats: ") + QString(45000, QLatin1Char('a')) +
                     QStringLiteral("|clBlack");
    }
    for (int n = 0; n < 3000; ++n) {
        lines << QStringLiteral("CMD_chat+3+Eve chats: hi %1|%2")
                     .arg(n)
                     .arg(n % 2 == 0 ? QStringLiteral("clRed") : QStringLiteral("clBlue"));
    }
    return lines;
}

// Three notices of 10,000 spectators each (60 KB, within the 64 KiB a notice may have).
QStringList longPlayerLists() {
    QStringList entries;
    for (int n = 0; n < 10000; ++n) {
        entries << QStringLiteral("%1+%2+0").arg(3 + n % 7).arg(QChar(u'a' + n % 26));
    }
    return repeated(QStringLiteral("CMD_existingplayers+") + entries.join(QLatin1Char('+')), 3);
}

const Attack attacks[] = {
    {"markup names",
     [] {
         const QString name = QStringLiteral("<img src=/dev/zero>");
         return QStringList{"CMD_newplayerinfo+1+" + name + "+0",
                            "CMD_newplayerinfo+5+" + name + "+0",
                            "CMD_startgame+" + name + "+5++",
                            "CMD_nextplayer+1+0",
                            "CMD_roundwinner+1+1+",
                            "CMD_winner+" + name + "+"};
     }},
    {"markup field",
     [] {
         return QStringList{QStringLiteral("CMD_startround+") +
                            QStringLiteral("<table><tr><td>").repeated(30)};
     }},
    {"unique link words", uniqueLinkLines},
    {"colour flood", colourFlood},
    // About 2,000 short lines in 10 s get past a host's chat budget.
    {"colour flood at the chat budget", colourFlood, 200},
    {"long player lists", longPlayerLists},
    {"game full boxes", [] { return repeated(QStringLiteral("CMD_full+"), 9000); }},
};

// Sends an attack's notices to the window over `connection`, followed by a chat line that the
// window logs once it has handled everything before it, then waits until the window is idle
// again (no more than one clock tick of CPU in 200 ms). Measures how long the window took to
// handle the notices from the first byte and from the last, how long until it was idle, and the
// most resident memory seen. False when the window ended or did not get through in three
// minutes.
struct Watched {
    double handledSeconds = 0;
    double afterLastSeconds = 0;
    double idleSeconds = 0;
    double peakMiB = 0;
};

bool sendAndWatch(QTcpSocket& connection, GameProcess& game, const Attack& attack,
                  Watched& watched) {
    const QString marker = QStringLiteral("all sent");
    QList<QByteArray> frames;
    for (const QString& notice : attack.notices()) {
        frames << frame(notice);
    }
    frames << frame(QStringLiteral("CMD_chat+2+") + marker + QStringLiteral("|clBlack"));
    QElapsedTimer clock;
    clock.start();
    qint64 peakKiB = 0;
    const auto sample = [&] {
        peakKiB = std::max(peakKiB, residentKiBOf(game.pid()));
        return game.process().state() == QProcess::Running && clock.elapsed() < 180000;
    };
    if (attack.perSecond > 0) {
        for (qsizetype n = 0; n < frames.size(); ++n) {
            connection.write(frames.at(n));
            connection.waitForBytesWritten(0);
            QThread::usleep(ulong(
                std::max<qint64>(0, n * 1000000 / attack.perSecond - clock.nsecsElapsed() / 1000)));
            if (n % 100 == 0 && !sample()) {
                return false;
            }
        }
    } else {
        connection.write(frames.join());
    }
    qint64 lastSent = connection.bytesToWrite() == 0 ? clock.elapsed() : -1;
    while (!game.log().contains(QStringLiteral("chat: ") + marker)) {
        connection.waitForBytesWritten(20);
        if (lastSent < 0 && connection.bytesToWrite() == 0) {
            lastSent = clock.elapsed();
        }
        game.process().waitForReadyRead(20);
        if (!sample()) {
            return false;
        }
    }
    watched.handledSeconds = double(clock.elapsed()) / 1000.0;
    watched.afterLastSeconds = double(clock.elapsed() - std::max<qint64>(lastSent, 0)) / 1000.0;
    for (qint64 ticks = cpuTicksOf(game.pid());;) {
        QThread::msleep(200);
        if (!sample()) {
            return false;
        }
        const qint64 now = cpuTicksOf(game.pid());
        if (now - ticks <= 1) {
            break;
        }
        ticks = now;
    }
    watched.idleSeconds = double(clock.elapsed() - 200) / 1000.0;
    watched.peakMiB = double(peakKiB) / 1024.0;
    return true;
}

// A joined window, offscreen, fed one attack by a host of the benchmark's own on loopback.
void BM_HostileHost(benchmark::State& state) {
    const Attack& attack = attacks[state.range(0)];
    state.SetLabel(attack.name);
    for (auto _ : state) {
        QTcpServer host;
        if (!host.listen(QHostAddress::LocalHost, 0)) {
            state.SkipWithError("no port to listen on");
            return;
        }
        GameProcess game({"Me", "127.0.0.1", "join", "--port", QString::number(host.serverPort())},
                         QString());
        if (!host.waitForNewConnection(10000)) {
            state.SkipWithError("the window did not connect");
            return;
        }
        std::unique_ptr<QTcpSocket> connection(host.nextPendingConnection());
        connection->write(frame(QStringLiteral("CMD_sendlogininfo+2")));
        while (!connection->readAll().contains("CMD_logininfo") &&
               connection->waitForReadyRead(10000)) {
        }
        connection->write(frame(QStringLiteral("CMD_newplayerinfo+2+Me+0")));
        if (!game.waitForLog(QStringLiteral("chat: You are Connected."), 10000)) {
            state.SkipWithError("the window did not log in");
            return;
        }
        Watched watched;
        if (!sendAndWatch(*connection, game, attack, watched)) {
            state.SkipWithError("the window ended or stayed busy");
            return;
        }
        state.counters["handled_s"] = watched.handledSeconds;
        state.counters["after_last_s"] = watched.afterLastSeconds;
        state.counters["idle_s"] = watched.idleSeconds;
        state.counters["peak_MiB"] = watched.peakMiB;
    }
}
BENCHMARK(BM_HostileHost)->DenseRange(0, 6)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
