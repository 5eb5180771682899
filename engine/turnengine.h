// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "engine/bot.h"
#include "engine/game.h"
#include "protocol/messages.h"

#include <QTimer>

#include <functional>

class DiceSource;
class SeatTable;

// The authority of a game on the host. Request handlers take the request's fields already read
// and converted by the host's dispatcher, check them against the game, change the game through
// the rules and announce the result to every connected player through the seat table. The
// hand-over timer paces the hand-over to the next seat (one tick) and the pause after a won round
// (seven ticks); the bot timer paces the bot, one decision per arming.
class TurnEngine {
public:
    using BotSpeedQuery = std::function<int()>; // milliseconds, asked at every arming
    // How well the bot plays a seat, asked at each of its decisions; Classic when none is given.
    using BotLevelQuery = std::function<BotLevel(int seat)>;

    TurnEngine(SeatTable& table, DiceSource& dice, BotSpeedQuery botSpeed);

    void setBotLevel(BotLevelQuery level) { m_botLevel = std::move(level); }

    // Requests. A seat that is not the current one, a row or zorble out of range and a request
    // at the wrong moment are ignored. `third` is the start request's third field, which the
    // start notice echoes.
    void startGame(const QString& starter, int playToScore, const QString& third = QString());
    void rollDice(int seat);
    void movePiece(int seat, int row, int zorble);
    void undo(int seat);
    void endTurn(int seat);

    // Timer ticks; the timers call them, and tests drive them directly.
    void handOverTick(); // timer1Timer
    void botTick();      // computertimerTimer

    // Lets the bot act from the next tick, e.g. when the current seat's player steps back.
    void armBotTimer();

    const Game& game() const { return m_game; }
    Msg::Snapshot snapshot() const;
    const QTimer& handOverTimer() const { return m_handOverTimer; }
    const QTimer& botTimer() const { return m_botTimer; }

    static constexpr int handOverTickMs = 1000;
    static constexpr int handOverTicks = 1;
    static constexpr int roundPauseTicks = 7;

private:
    enum class AfterPause { NextTurn = 1, NextRound = 2 };

    bool isCurrentSeat(int seat) const;
    void startRound();
    void findPlayer();
    bool checkForRound(int seat);
    bool checkForWin();
    void computerPlay(int seat);
    void startHandOverTimer(AfterPause next, int ticks);

    SeatTable& m_table;
    DiceSource& m_dice;
    BotSpeedQuery m_botSpeed;
    BotLevelQuery m_botLevel;
    Game m_game;
    QTimer m_handOverTimer; // the hand-over timer (timer1)
    QTimer m_botTimer;      // the bot timer (computertimer)
    int m_waitTicks = 0;
    AfterPause m_afterPause = AfterPause::NextTurn;
};
