// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QList>
#include <QString>

// Every message of the game protocol, built as its exact text without the terminator byte.
// Both sides build through these functions; frame() turns a message into the bytes that go on
// the wire. The layout of each message (which fields, and whether a "+" precedes the
// terminator) is part of the protocol: receivers count fields and read "rest of message" fields,
// so the trailing "+" must be exactly where each function puts it.
namespace msg {

// A player entry of CMD_existingplayers.
struct PlayerEntry {
    int number = 0;
    QString name;
    bool justwatching = false;
};

// The game snapshot a late joiner receives in CMD_loadstats.
struct Snapshot {
    int currentseat = 0;
    int playtoscore = 0;
    int phase = 0;
    int die1 = 0, used1 = 0, die2 = 0, used2 = 0;
    int score1 = 0, score2 = 0;
    int zorbles[2][10] = {}; // [row - 1][zorble - 1], state codes
};

// Requests, client to server.
QString logininfo(int me, const QString& version, const QString& name);
QString kickhim(int me, int target);
QString chatrequest(int me, const QString& text, const QString& colourtext);
QString actionrequest(int me, const QString& text, const QString& colourtext);
QString playasoundrequest(int me, int wave);
QString startgamerequest(const QString& name, const QString& playto);
QString justwatch(int seat, int flag);
QString rolldice(int me);
QString movepiece(int me, int row, int zorble);
QString endturnrequest(int me);
QString undo(int me);

// Notices, server to client.
QString sendlogininfo(int number);
QString newplayerinfo(int number, const QString& name);
QString existingplayers(const QList<PlayerEntry>& others);
QString havewrongversion(const QString& name);
QString wrongversion();
QString loadstats(int number, const Snapshot& snapshot);
QString full();
QString playerdisconnected(int number, const QString& name);
QString justwatching(int seat, int flag);
QString chatnotice(const QString& sender, const QString& name, const QString& textwithcolour);
QString actionnotice(const QString& sender, const QString& name, const QString& textwithcolour);
QString playasoundnotice(int sender, const QString& rest);
QString startgamenotice(const QString& name, int playtoscore, const QString& third);
QString startround(int round);
QString nextplayer(int seat, const QList<int>& safezorbles);
QString hisdice(int seat, int die1, int die2);
QString moving(int seat, QChar letter, int row, int zorble, int state, bool bothused, int kind);
QString invalid(int seat, int code);
QString endturnnotice(int seat);
QString roundwinner(int seat, int score);
QString winner(const QString& name);

} // namespace msg
