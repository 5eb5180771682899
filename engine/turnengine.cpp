// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "engine/turnengine.h"

#include "engine/bot.h"
#include "engine/dicesource.h"
#include "engine/rules.h"
#include "engine/seattable.h"

#include <QLoggingCategory>

#include <utility>

Q_LOGGING_CATEGORY(lcEngine, "zorbles.engine")

TurnEngine::TurnEngine(SeatTable& table, DiceSource& dice, BotSpeedQuery botSpeed)
    : m_table(table), m_dice(dice), m_botSpeed(std::move(botSpeed)) {
    m_handOverTimer.setInterval(handOverTickMs);
    QObject::connect(&m_handOverTimer, &QTimer::timeout, [this] { handOverTick(); });
    QObject::connect(&m_botTimer, &QTimer::timeout, [this] { botTick(); });
}

void TurnEngine::startGame(const QString& starter, int playToScore, const QString& third) {
    // Nothing of a game that is being replaced may fire into the new one.
    m_handOverTimer.stop();
    m_botTimer.stop();
    Rules::newGame(m_game, m_table.seats(), playToScore, m_dice);
    m_table.broadcast(Msg::startGameNotice(starter, m_game.playToScore, third));
    qCInfo(lcEngine).noquote() << starter << "started a game to" << m_game.playToScore;
    startRound();
}

void TurnEngine::startRound() {
    if (checkForWin()) {
        return;
    }
    Rules::newRound(m_game);
    m_table.broadcast(Msg::startRound(m_game.roundNumber));
    findPlayer();
}

void TurnEngine::findPlayer() {
    const QList<int> madeSafe = Rules::beginTurn(m_game, m_table.seats());
    m_table.broadcast(Msg::nextPlayer(m_game.currentSeat, madeSafe));
    if (m_table.botControlled(m_game.currentSeat)) {
        armBotTimer();
    }
}

bool TurnEngine::isCurrentSeat(int seat) const {
    return validSeat(seat) && seat == m_game.currentSeat;
}

// A throw is taken only when the turn asks for one, so the current seat cannot throw again after
// seeing the dice.
void TurnEngine::rollDice(int seat) {
    // Setting the Move phase before the throw makes a second roll request fail this check, while
    // movePiece and endTurn now accept the seat.
    if (!isCurrentSeat(seat) || m_game.phase != TurnPhase::Roll) {
        return;
    }
    m_game.phase = TurnPhase::Move;
    Rules::throwDice(m_game, m_dice);
    m_table.broadcast(Msg::hisDice(seat, m_game.die(1).value, m_game.die(2).value));
    // The bot's next decision, a move or the end of its turn, waits for the bot timer rather than
    // following the throw at once.
    if (m_table.botControlled(seat)) {
        armBotTimer();
    }
}

void TurnEngine::movePiece(int seat, int row, int zorble) {
    // Deliberately checked like a roll: only the seat whose turn it is moves, and only after it
    // has thrown, so no seat can move with dice the other seat threw.
    if (!isCurrentSeat(seat) || m_game.phase != TurnPhase::Move || !validSeat(row) ||
        !validZorble(zorble)) {
        return;
    }
    const Rules::MoveResult result = Rules::applyMove(m_game, m_table.seats(), seat, row, zorble);
    // A refusal goes only to the mover; nothing is broadcast and the phase stays Move.
    if (result.refused) {
        m_table.sendToPlayer(seat, Msg::invalid(seat, *result.refused));
        return;
    }
    // With both dice used the turn goes back to Roll, so the same seat throws again, and endTurn
    // is refused until it does.
    if (result.bothUsed) {
        m_game.phase = TurnPhase::Roll;
    }
    m_table.broadcast(Msg::moving(seat, MoveDirection::Made, row, zorble, result.state,
                                  result.bothUsed, result.kind));
    // A won round has already started the seven-tick pause, so no bot decision may fire before it
    // ends.
    if (checkForRound(m_game.currentSeat)) {
        m_botTimer.stop();
    } else if (m_table.botControlled(seat)) {
        armBotTimer();
    }
}

// Unlike a move, an undo is not checked against the phase here; Rules::applyUndo alone decides
// whether it is refused.
void TurnEngine::undo(int seat) {
    if (!isCurrentSeat(seat)) {
        return;
    }
    const Rules::UndoResult result = Rules::applyUndo(m_game, m_table.seats(), seat);
    if (result.refused) {
        m_table.sendToPlayer(seat, Msg::invalid(seat, *result.refused));
        return;
    }
    if (result.bothUsed) {
        m_game.phase = TurnPhase::Roll;
    }
    m_table.broadcast(Msg::moving(seat, MoveDirection::Undone, result.row, result.zorble,
                                  result.state, result.bothUsed, result.kind));
}

// A turn ends only after a throw, and only once, so a repeated request cannot restart the
// hand-over again and again.
void TurnEngine::endTurn(int seat) {
    if (!isCurrentSeat(seat) || m_game.phase != TurnPhase::Move) {
        return;
    }
    // Ended makes rollDice, movePiece and endTurn ignore the seat until the hand-over begins the
    // next turn.
    m_game.phase = TurnPhase::Ended;
    m_table.broadcast(Msg::endTurnNotice(seat));
    startHandOverTimer(AfterPause::NextTurn, handOverTicks);
}

bool TurnEngine::checkForRound(int seat) {
    // Only the seat that just moved is tested, as only its move can have finished the round.
    if (!Rules::roundComplete(m_game, seat)) {
        return false;
    }
    const int score = Rules::endRound(m_game, m_table.seats(), seat);
    m_botTimer.stop();
    m_table.broadcast(Msg::roundWinner(seat, score));
    qCInfo(lcEngine).noquote() << "seat" << seat << "won round" << m_game.roundNumber << "and has"
                               << score << "points";
    // After seven ticks handOverTick calls startRound, which announces the game's winner instead
    // of a new round once a seat has won.
    startHandOverTimer(AfterPause::NextRound, roundPauseTicks);
    return true;
}

bool TurnEngine::checkForWin() {
    const int winner = Rules::gameWinner(m_game, m_table.seats());
    // 0 stands for no winner yet.
    if (winner == 0) {
        return false;
    }
    m_table.broadcast(Msg::winner(m_table.displayName(winner)));
    qCInfo(lcEngine).noquote() << "seat" << winner << m_table.displayName(winner) << "won the game";
    // Playing becomes false and no timer is armed, so the engine stays idle until the next
    // startGame.
    m_game.playing = false;
    return true;
}

// Stopping first makes the count restart in full, and the new pause replaces any pause still
// running.
void TurnEngine::startHandOverTimer(AfterPause next, int ticks) {
    m_handOverTimer.stop();
    m_afterPause = next;
    m_waitTicks = ticks;
    m_handOverTimer.start();
}

void TurnEngine::handOverTick() {
    // The count is decremented before the test: with 1 tick the first tick acts, and with 7 ticks
    // six ticks return and the seventh acts, about seven seconds.
    if (--m_waitTicks >= 1) {
        return;
    }
    // Stopped before acting, so each pause fires once; a later endTurn or won round starts it
    // again.
    m_handOverTimer.stop();
    if (m_afterPause == AfterPause::NextTurn) {
        findPlayer();
    } else {
        startRound();
    }
}

void TurnEngine::armBotTimer() {
    m_botTimer.stop();
    // The speed is asked at every arming, so a changed setting applies from the next decision.
    m_botTimer.setInterval(m_botSpeed());
    m_botTimer.start();
}

void TurnEngine::botTick() {
    // validSeat also rejects a current seat of 0, so a stale tick outside a turn does nothing.
    if (validSeat(m_game.currentSeat) && m_table.botControlled(m_game.currentSeat)) {
        computerPlay(m_game.currentSeat);
    } else {
        // A player holds the current seat again; every later bot turn arms the timer anew,
        // so it need not tick on while nobody needs it.
        m_botTimer.stop();
    }
}

void TurnEngine::computerPlay(int seat) {
    // Each decision needs a fresh arming: rollDice and movePiece re-arm while the bot still holds
    // the seat, endTurn does not, and the next findPlayer arms it for the next bot seat.
    m_botTimer.stop();
    if (m_game.phase == TurnPhase::Roll) {
        rollDice(seat);
    } else if (m_game.phase == TurnPhase::Move) {
        const BotLevel level = m_botLevel ? m_botLevel(seat) : BotLevel::Classic;
        if (const std::optional<Bot::BotMove> move = Bot::chooseMove(m_game, seat, level)) {
            movePiece(seat, move->row, move->zorble);
        } else {
            endTurn(seat);
        }
    }
}

Msg::Snapshot TurnEngine::snapshot() const {
    Msg::Snapshot s;
    s.currentSeat = m_game.currentSeat;
    s.playToScore = QString::number(m_game.playToScore);
    s.phase = m_game.phase;
    for (int die = 1; die <= 2; ++die) {
        s.dice[die - 1] = {m_game.die(die).value, m_game.die(die).used};
    }
    for (int seat = 1; seat <= seatCount; ++seat) {
        // Scores are read from the seat table, because each score lives in its seat's record, not
        // in the game.
        s.scores[seat - 1] = m_table.seat(seat).score;
        for (int number = 1; number <= zorblesPerRow; ++number) {
            // Entries are appended row by row, each zorble in number order, each carrying its row,
            // number and state.
            s.zorbles.append({seat, number, m_game.zorble(seat, number)});
        }
    }
    return s;
}
