// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "protocol/framer.h"
#include "support/gameprocess.h"
#include "support/processstats.h"
#include "tally/tallycodec.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>

#include <sys/stat.h>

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

// A full chat log, then a peer whose every short line changes his colour.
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

// Chat lines of 60,000 bytes from seven spectators, each in a script or of a shape that costs
// the most to lay out: digits and Arabic letters in turn, Thai, Arabic and Devanagari words,
// smileys, words and smileys in turn, link words and plain words in turn, a pile of accents.
QStringList hostileChatLines() {
    const QString units[] = {
        QStringLiteral("1\u0627"),
        QStringLiteral("\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35 \u0645\u0631\u062D\u0628\u0627 "
                       "\u0928\u092E\u0938\u094D\u0924\u0947 "),
        QStringLiteral(":)#10"),
        QStringLiteral("a:)#11"),
        QStringLiteral("x www. "),
        QStringLiteral("\u0301\u0302\u0303\u0304"),
        QStringLiteral("\U0001F600"),
    };
    QStringList lines;
    for (int round = 0; round < 4; ++round) {
        int sender = 3;
        for (const QString& unit : units) {
            QString text = QStringLiteral("Z");
            const qsizetype unitBytes = unit.toUtf8().size();
            for (qsizetype bytes = 1; bytes + unitBytes <= 60000; bytes += unitBytes) {
                text += unit;
            }
            lines << QStringLiteral("CMD_chat+%1+Spy%1 chats: %2|clRed").arg(sender++).arg(text);
        }
    }
    return lines;
}

// Names that pass for something they are not: an empty seat, the bot, the tally's old marker,
// reversed text, blank fillers, a pile of accents, a line break; then a game that the player
// named like the seat's opponent wins.
QStringList namesThatFool() {
    return QStringList{
        "CMD_newplayerinfo+1+<Waiting>+0",
        "CMD_newplayerinfo+3+Ruvo+0",
        QStringLiteral("CMD_newplayerinfo+4+\u202Eevil+0"),
        QStringLiteral("CMD_newplayerinfo+5+\u3164\u3164+0"),
        "CMD_newplayerinfo+6+Z" + QString(31, QChar(0x0301)) + "+0",
        QStringLiteral("CMD_newplayerinfo+7+a\u2028b+0"),
        "CMD_newplayerinfo+8+addtomine+0",
        "CMD_startgame+<Waiting>+1++",
        "CMD_nextplayer+1+0",
        "CMD_playerdisconnected+3+Ruvo",
        "CMD_roundwinner+1+1+",
        "CMD_winner+Me+",
    };
}

// 200 lists of 2,000 entries each.
QStringList manyPlayerLists() {
    QStringList entries;
    for (int n = 0; n < 2000; ++n) {
        entries << QStringLiteral("%1+p%2+0").arg(3 + n % 7).arg(n);
    }
    return repeated(QStringLiteral("CMD_existingplayers+") + entries.join(QLatin1Char('+')), 200);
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
    {"hostile chat lines", hostileChatLines},
    // One line a second, more than eight spectators send within the host's chat budget.
    {"hostile chat lines at a line a second", hostileChatLines, 1},
    {"names that fool the window", namesThatFool},
    {"200 player lists of 2,000 entries", manyPlayerLists},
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
BENCHMARK(BM_HostileHost)
    ->DenseRange(0, int(std::size(attacks)) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// A data folder that holds one hostile file, and the outside file a link in it points to.
struct HostileFolder {
    const char* name;
    std::function<void(const QDir& data, const QDir& outside)> make;
};

QByteArray newlineTally() {
    return TallyCodec::encode("9\r\n10000\r\n" + QByteArray(16 * 1024 * 1024 - 16, '\n'));
}

const HostileFolder hostileFolders[] = {
    {"settings linked to /dev/zero",
     [](const QDir& data, const QDir&) {
         QFile::link(QStringLiteral("/dev/zero"), data.filePath(QStringLiteral("vornlobby.ini")));
     }},
    {"settings as a FIFO",
     [](const QDir& data, const QDir&) {
         mkfifo(QFile::encodeName(data.filePath(QStringLiteral("vornlobby.ini"))).constData(),
                0600);
     }},
    {"tally of newlines",
     [](const QDir& data, const QDir&) {
         QFile tally(data.filePath(QStringLiteral("Zorblestally.tld")));
         if (tally.open(QIODevice::WriteOnly)) {
             tally.write(newlineTally());
         }
     }},
    {"phrases of markup",
     [](const QDir& data, const QDir&) {
         QFile settings(data.filePath(QStringLiteral("vornlobby.ini")));
         if (settings.open(QIODevice::WriteOnly)) {
             settings.write("[Zorbles]\r\nPhrase1=<img src=/dev/zero>\r\nPhrase2=" +
                            QByteArray("<table><tr><td>").repeated(30) + "\r\n");
         }
     }},
    {"tally and settings linked outside",
     [](const QDir& data, const QDir& outside) {
         for (const char* name : {"Zorblestally.tld", "vornlobby.ini"}) {
             QFile target(outside.filePath(QLatin1String(name)));
             if (target.open(QIODevice::WriteOnly)) {
                 target.write("# a file of the player's\n");
             }
             QFile::link(target.fileName(), data.filePath(QLatin1String(name)));
         }
     }},
};

// A solo game started over a data folder with one hostile file, then ended by a stop signal,
// which saves the settings and the tally: how long until it is connected, how long until it is
// idle, how long it takes to end, and the most memory it held. Links must leave their targets as
// they were.
void BM_HostileDataFolder(benchmark::State& state) {
    const HostileFolder& folder = hostileFolders[state.range(0)];
    state.SetLabel(folder.name);
    for (auto _ : state) {
        QTemporaryDir root;
        QDir(root.path()).mkpath(QStringLiteral("data"));
        QDir(root.path()).mkpath(QStringLiteral("outside"));
        const QDir data(root.filePath(QStringLiteral("data")));
        const QDir outside(root.filePath(QStringLiteral("outside")));
        folder.make(data, outside);
        QElapsedTimer clock;
        clock.start();
        GameProcess game({"--data-dir", data.path(), "--port", freeLoopbackPort()}, QString());
        qint64 peakKiB = 0;
        const auto sample = [&] { peakKiB = std::max(peakKiB, residentKiBOf(game.pid())); };
        while (!game.log().contains(QStringLiteral("chat: You are Connected."))) {
            sample();
            if (!game.waitForLog(QStringLiteral("chat: You are Connected."), 50) &&
                clock.elapsed() > 60000) {
                state.SkipWithError("the solo game did not connect");
                return;
            }
        }
        const double connectedSeconds = double(clock.elapsed()) / 1000.0;
        for (qint64 ticks = cpuTicksOf(game.pid());;) {
            QThread::msleep(200);
            sample();
            const qint64 now = cpuTicksOf(game.pid());
            if (now - ticks <= 1) {
                break;
            }
            ticks = now;
        }
        const double idleSeconds = double(clock.elapsed() - 200) / 1000.0;
        QElapsedTimer ending;
        ending.start();
        game.process().terminate();
        while (!game.process().waitForFinished(20)) {
            sample();
            if (ending.elapsed() > 60000) {
                state.SkipWithError("the game did not end");
                return;
            }
        }
        for (const QFileInfo& target : outside.entryInfoList(QDir::Files)) {
            QFile file(target.filePath());
            if (!file.open(QIODevice::ReadOnly) || file.readAll() != "# a file of the player's\n") {
                state.SkipWithError("a file outside the data folder was written");
                return;
            }
        }
        state.counters["connected_s"] = connectedSeconds;
        state.counters["idle_s"] = idleSeconds;
        state.counters["end_s"] = double(ending.elapsed()) / 1000.0;
        state.counters["peak_MiB"] = double(peakKiB) / 1024.0;
    }
}
BENCHMARK(BM_HostileDataFolder)
    ->DenseRange(0, int(std::size(hostileFolders)) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
