// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "engine/tgame.h"
#include "net/fieldreader.h"
#include "net/messages.h"

#include <QTimer>

#include <functional>

class DiceSource;
class SeatTable;

// The authority of a game on the host. Request handlers take the request's payload (command
// word and terminator removed), check it, change the game through the rules and announce the
// result to every connected player through the seat table. `timer1` paces the hand-over to the
// next seat (one tick) and the pause after a won round (seven ticks); `computertimer` paces the
// bot, one decision per arming.
class TurnEngine {
public:
    using BotSpeed = std::function<int()>; // milliseconds, asked at every arming

    TurnEngine(SeatTable& table, DiceSource& dice, BotSpeed botspeed, ConversionErrorHook onerror);

    // Requests. A numeric field that does not convert abandons the request before anything
    // changes and is reported through the conversion-error hook.
    void startgame(const QString& request);
    void rolldice(const QString& request);
    void movepiece(const QString& request);
    void undo(const QString& request);
    void endturn(const QString& request);

    // Timer ticks; the timers call them, and tests drive them directly.
    void timer1Timer();
    void computertimerTimer();

    // Lets the bot act from the next tick, e.g. when the current seat's player steps back.
    void armcomputertimer();

    const tgame& game() const { return m_game; }
    msg::Snapshot snapshot() const;
    const QTimer& timer1() const { return m_timer1; }
    const QTimer& computertimer() const { return m_computertimer; }

    static constexpr int timer1intervalms = 1000;
    static constexpr int handoverticks = 1;
    static constexpr int roundpauseticks = 7;

private:
    enum class after { nextturn = 1, nextround = 2 };

    // The seat named by a request's only field, when it is the seat whose turn it is.
    std::optional<int> currentseatrequest(const QString& request);
    void startround();
    void findplayer();
    bool checkforround(int seat);
    bool checkforwin();
    void computerplay(int seat);
    void starttimer1(after tag, int ticks);

    SeatTable& m_table;
    DiceSource& m_dice;
    BotSpeed m_botspeed;
    ConversionErrorHook m_onerror;
    tgame m_game;
    QTimer m_timer1;
    QTimer m_computertimer;
    int m_waitticks = 0;
    after m_timer1tag = after::nextturn;
};
