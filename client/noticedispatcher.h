// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QObject>
#include <QString>

class ClientState;
class FieldReader;
class GameModel;

// The client's one decoder of the host's notices: one table from command word to handler, and
// each handler reads and checks its notice's fields and makes one typed call on the client state
// or the game model, or emits a typed signal for what is neither's business (chat and action
// lines, chatter sounds, a full game).
//
// A notice from the host is untrusted. A notice is applied whole or not at all: a number out of
// its range, a missing field or an overlong name drops it without touching anything, so a hostile
// host can neither index past a table nor leave the board half changed; a numeric field that does
// not convert stops the handler at that field and is reported through conversionError. Every name a
// host sends is cleaned as the host cleans names, so that no host can show a name that reverses the
// text around it, looks blank or stands on more than one line. A host has no more players than
// numbers, so a player list is read to its ninth entry and the rest dropped, which is logged once.
class NoticeDispatcher : public QObject {
    Q_OBJECT
public:
    NoticeDispatcher(ClientState& state, GameModel& game, QObject* parent = nullptr);

    void dispatch(const QString& notice);

signals:
    // A relayed chat or action line: the sender's player number (0 when the host gave none that
    // reads, which shows as a system line), the text, and its colour.
    void chatRelayed(int player, const QString& text, quint32 colour);
    void actionRelayed(int player, const QString& text, quint32 colour);
    // A relayed chatter sound: the sender's player number (0 when it does not read) and the
    // sound, 1 to 20.
    void chatterSoundRelayed(int player, int sound);
    void gameFull();
    void systemLine(const QString& text);
    // A numeric field that is not a whole number; the text to show is conversionErrorText(text).
    void conversionError(const QString& text);

private:
    // Player notices.
    void sendLoginInfo(const QString& payload);
    void newPlayerInfo(const QString& payload);
    void playerDisconnected(const QString& payload);
    void justWatching(const QString& payload);
    void haveWrongVersion(const QString& payload);
    void wrongVersion(const QString& payload);
    void full(const QString& payload);
    // Relayed lines and sounds.
    void chat(const QString& payload);
    void action(const QString& payload);
    void playASound(const QString& payload);
    // Game notices.
    void gameStarted(const QString& payload);
    void startRound(const QString& payload);
    void nextPlayer(const QString& payload);
    void hisDice(const QString& payload);
    void moving(const QString& payload);
    void invalid(const QString& payload);
    void endTurn(const QString& payload);
    void roundWinner(const QString& payload);
    void winner(const QString& payload);
    void loadStats(const QString& payload);

    FieldReader fieldsOf(const QString& payload);
    FieldReader listOf(const QString& payload);

    ClientState& m_state;
    GameModel& m_game;
    bool m_toldOfLongList = false;
};
