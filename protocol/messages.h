// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "protocol/gamecodes.h"

#include <QList>
#include <QString>

#include <array>

// Every message of the game protocol, built as its exact text without the terminator byte.
// Both sides build through these functions; frame() turns a message into the bytes that go on
// the wire. The layout of each message (which fields, and whether a "+" precedes the
// terminator) is part of the protocol: receivers count fields and read "rest of message" fields,
// so the trailing "+" must be exactly where each function puts it.
namespace Msg {

// A player entry of CMD_existingplayers.
struct PlayerEntry {
    int number = 0;
    QString name;
    bool justWatching = false;
};

struct SnapshotDie {
    int value = 0; // 0 is the blank face
    bool used = false;
};

// One zorble of a snapshot: its row (the seat that owns it), its number and its state.
struct Placement {
    int row = 0;
    int zorble = 0;
    ZorbleState state = ZorbleState::Down;
};

// The running game as CMD_loadstats gives it to a client that arrives late. The host lists every
// zorble, row by row; a client keeps the entries a notice held. The play-to score is the field's
// text, as a client reads it.
struct Snapshot {
    int currentSeat = 0;
    QString playToScore;
    TurnPhase phase = TurnPhase::None;
    std::array<SnapshotDie, 2> dice{};
    std::array<int, seatCount> scores{};
    QList<Placement> zorbles;
};

// Requests, client to host.
QString loginInfo(int me, const QString& version, const QString& name);
QString kickHim(int me, int target);
QString chatRequest(int me, const QString& text, const QString& colourText);
QString actionRequest(int me, const QString& text, const QString& colourText);
// Chatter sounds are "wave1" to "wave" chatterSoundCount.
inline constexpr int chatterSoundCount = 20;
QString playASoundRequest(int me, int wave);
QString startGameRequest(const QString& name, const QString& playTo);
QString justWatch(int seat, int flag);
QString rollDice(int me);
QString movePiece(int me, int row, int zorble);
QString endTurnRequest(int me);
QString undo(int me);

// Notices, host to client.
QString sendLoginInfo(int number);
QString newPlayerInfo(int number, const QString& name);
QString existingPlayers(const QList<PlayerEntry>& others);
QString haveWrongVersion(const QString& name);
QString wrongVersion();
QString loadStats(int number, const Snapshot& snapshot);
QString full();
QString playerDisconnected(int number, const QString& name);
QString justWatching(int seat, int flag);
QString chatNotice(const QString& sender, const QString& name, const QString& textWithColour);
QString actionNotice(const QString& sender, const QString& name, const QString& textWithColour);
QString playASoundNotice(int sender, const QString& rest);
QString startGameNotice(const QString& name, int playToScore, const QString& third);
QString startRound(int round);
QString nextPlayer(int seat, const QList<int>& safeZorbles);
QString hisDice(int seat, int die1, int die2);
QString moving(int seat, MoveDirection direction, int row, int zorble, ZorbleState state,
               bool bothUsed, MoveKind kind);
QString invalid(int seat, Refusal code);
QString endTurnNotice(int seat);
QString roundWinner(int seat, int score);
QString winner(const QString& name);
// A line from the host itself to one client, drawn as a system line (sender 0, blue).
QString systemChat(const QString& text);

} // namespace Msg
