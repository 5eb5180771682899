// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "protocol/fieldreader.h"

#include <QString>

class ClientState;
class GameModel;

// Reads the fields of the game's notices (start, rounds, turns, dice, moves, refusals, points,
// the winner and a late joiner's snapshot) and hands them to the game model. A notice is applied
// whole or not at all: a field that does not convert is reported through the hook, and a seat,
// zorble, state, die face or name out of its range drops the notice, so a hostile host can
// neither index past a table nor leave the board half changed.
class GameNotices {
public:
    GameNotices(GameModel& game, ClientState& state, ConversionErrorHook onError);

    // True when `word` is a game notice; it has then been handled.
    bool dispatch(const QString& word, const QString& payload);

private:
    void gameStarted(FieldReader& fields);
    void startRound(FieldReader& fields);
    void nextPlayer(FieldReader& fields);
    void hisDice(FieldReader& fields);
    void moving(FieldReader& fields);
    void invalid(FieldReader& fields);
    void endTurn(FieldReader& fields);
    void roundWinner(FieldReader& fields);
    void winner(FieldReader& fields);
    void loadStats(FieldReader& fields);

    GameModel& m_game;
    ClientState& m_state;
    ConversionErrorHook m_onError;
};
