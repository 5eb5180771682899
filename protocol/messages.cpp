// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "protocol/messages.h"

#include "protocol/colourtext.h"
#include "protocol/commandwords.h"

#include <type_traits>

namespace Msg {
namespace {

// Joins a command word and its fields with "+"; trailingPlus adds the empty last field.
QString build(QLatin1String word, const QStringList& fields, bool trailingPlus) {
    // Each field is preceded by "+": build(Cmd::rollDice, {"2"}, true) gives "CMD_rolldice+2+".
    QString text = word;
    for (const QString& field : fields) {
        text += QLatin1Char('+');
        text += field;
    }
    // FieldReader::text() reads a field only when a "+" follows it. The trailing "+" lets the last
    // field be read that way, while messages without one end in a field read with rest().
    if (trailingPlus) {
        text += QLatin1Char('+');
    }
    return text;
}

QString num(int value) {
    return QString::number(value);
}

// A code goes on the wire as its decimal value.
template <typename Code>
requires std::is_enum_v<Code> QString num(Code code) {
    // Casting to int sends the fixed numbers from gamecodes.h, so Refusal::AlreadyUp goes out as
    // "2".
    return QString::number(static_cast<int>(code));
}

} // namespace

QString loginInfo(int me, const QString& version, const QString& name) {
    return build(Cmd::loginInfo, {num(me), version, name}, false);
}

QString kickHim(int me, int target) {
    return build(Cmd::kickHim, {num(me), num(target)}, true);
}

QString chatRequest(int me, const QString& text, const QString& colourText) {
    // Text and colour share one field joined by "|", for example "CMD_chat+3+hi|clRed". Because
    // the text may contain "+", it comes last with no trailing "+".
    return build(Cmd::chat, {num(me), text + colourSeparator + colourText}, false);
}

QString actionRequest(int me, const QString& text, const QString& colourText) {
    return build(Cmd::action, {num(me), text + colourSeparator + colourText}, false);
}

QString playASoundRequest(int me, int wave) {
    // The sound goes as "wave" and its number: wave 7 from player 1 gives
    // "CMD_playasound+1+wave7+".
    return build(Cmd::playASound, {num(me), QStringLiteral("wave") + num(wave)}, true);
}

QString startGameRequest(const QString& name, const QString& playTo) {
    return build(Cmd::startGame, {name, playTo}, true);
}

QString justWatch(int seat, int flag) {
    return build(Cmd::justWatch, {num(seat), num(flag)}, false);
}

QString rollDice(int me) {
    return build(Cmd::rollDice, {num(me)}, true);
}

QString movePiece(int me, int row, int zorble) {
    return build(Cmd::movePiece, {num(me), num(row), num(zorble)}, true);
}

QString endTurnRequest(int me) {
    return build(Cmd::endTurn, {num(me)}, true);
}

QString undo(int me) {
    return build(Cmd::undo, {num(me)}, true);
}

QString sendLoginInfo(int number) {
    return build(Cmd::sendLoginInfo, {num(number)}, false);
}

QString newPlayerInfo(int number, const QString& name) {
    // The third field is always "0".
    return build(Cmd::newPlayerInfo, {num(number), name, QStringLiteral("0")}, false);
}

QString existingPlayers(const QList<PlayerEntry>& others) {
    QStringList fields;
    for (const PlayerEntry& entry : others) {
        // Each entry adds three fields, with watching as "1" or "0". Ann (2, seated) and Bob (5,
        // watching) give "CMD_existingplayers+2+Ann+0+5+Bob+1".
        fields << num(entry.number) << entry.name
               << (entry.justWatching ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return build(Cmd::existingPlayers, fields, false);
}

QString haveWrongVersion(const QString& name) {
    return build(Cmd::haveWrongVersion, {name}, false);
}

QString wrongVersion() {
    return build(Cmd::wrongVersion, {}, true);
}

QString loadStats(int number, const Snapshot& s) {
    // The order is number, seat, play-to text and phase, then a value/used pair per die, one score
    // per seat and a row/zorble/state triple per placement; 20 placements make 4+4+2+60 = 70
    // fields.
    QStringList fields{num(number), num(s.currentSeat), s.playToScore, num(s.phase)};
    for (const SnapshotDie& die : s.dice) {
        fields << num(die.value) << num(die.used ? 1 : 0);
    }
    for (const int score : s.scores) {
        fields << num(score);
    }
    for (const Placement& placement : s.zorbles) {
        fields << num(placement.row) << num(placement.zorble) << num(placement.state);
    }
    return build(Cmd::loadStats, fields, false);
}

QString full() {
    return build(Cmd::full, {}, true);
}

QString playerDisconnected(int number, const QString& name) {
    return build(Cmd::playerDisconnected, {num(number), name}, false);
}

QString justWatching(int seat, int flag) {
    return build(Cmd::justWatching, {num(seat), num(flag)}, false);
}

QString chatNotice(const QString& sender, const QString& name, const QString& textWithColour) {
    // The sender is already text, and " chats: " is put between the name and the text.
    return build(Cmd::chat, {sender, name + QStringLiteral(" chats: ") + textWithColour}, false);
}

QString actionNotice(const QString& sender, const QString& name, const QString& textWithColour) {
    // An action puts a single space between the name and the text.
    return build(Cmd::action, {sender, name + QLatin1Char(' ') + textWithColour}, false);
}

QString playASoundNotice(int sender, const QString& rest) {
    return build(Cmd::playASound, {num(sender), rest}, false);
}

QString startGameNotice(const QString& name, int playToScore, const QString& third) {
    return build(Cmd::startGame, {name, num(playToScore), third}, true);
}

QString startRound(int round) {
    return build(Cmd::startRound, {num(round)}, true);
}

QString nextPlayer(int seat, const QList<int>& safeZorbles) {
    QStringList fields{num(seat)};
    // An empty list is sent as one "0" field, which no zorble number (1 to 10) can equal: seat 2
    // gives "CMD_nextplayer+2+0", and safe zorbles 3 and 7 give "CMD_nextplayer+2+3+7".
    if (safeZorbles.isEmpty()) {
        fields << QStringLiteral("0");
    }
    for (int zorble : safeZorbles) {
        fields << num(zorble);
    }
    return build(Cmd::nextPlayer, fields, false);
}

QString hisDice(int seat, int die1, int die2) {
    return build(Cmd::hisDice, {num(seat), num(die1), num(die2)}, true);
}

QString moving(int seat, MoveDirection direction, int row, int zorble, ZorbleState state,
               bool bothUsed, MoveKind kind) {
    // The direction goes as its letter and bothUsed as "t" or "f": seat 1 raising zorble 4 of row
    // 1 with die 1 gives "CMD_moving+1+m+1+4+2+f+1+".
    return build(Cmd::moving,
                 {num(seat), QString(QLatin1Char(static_cast<char>(direction))), num(row),
                  num(zorble), num(state), bothUsed ? QStringLiteral("t") : QStringLiteral("f"),
                  num(kind)},
                 true);
}

QString invalid(int seat, Refusal code) {
    return build(Cmd::invalid, {num(seat), num(code)}, true);
}

QString endTurnNotice(int seat) {
    return build(Cmd::endTurn, {num(seat)}, true);
}

QString roundWinner(int seat, int score) {
    return build(Cmd::roundWinner, {num(seat), num(score)}, true);
}

QString winner(const QString& name) {
    return build(Cmd::winner, {name}, true);
}

QString systemChat(const QString& text) {
    // Sender "0" and the text followed by "|" and clBlue in text form, so the client reads it with
    // splitTextColour.
    return build(Cmd::chat, {QStringLiteral("0"), text + colourSeparator + colourToText(clBlue)},
                 false);
}

} // namespace Msg
