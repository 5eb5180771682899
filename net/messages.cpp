// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "net/messages.h"

#include "net/colourtext.h"

namespace msg {
namespace {

// Joins a command word and its fields with "+"; trailingplus adds the empty last field.
QString build(const QString& word, const QStringList& fields, bool trailingplus) {
    // Example: "CMD_rolldice" with field "2" and trailingplus gives "CMD_rolldice+2+"; no fields
    // with trailingplus gives "CMD_full+".
    QString text = word;
    for (const QString& field : fields) {
        // Each field gets its "+" before it, so an empty field still leaves its separator and the
        // field count stays the same.
        text += QLatin1Char('+');
        text += field;
    }
    if (trailingplus) {
        text += QLatin1Char('+');
    }
    return text;
}

QString num(int value) {
    return QString::number(value);
}

} // namespace

QString logininfo(int me, const QString& version, const QString& name) {
    // No trailing "+" is added here, so the name is the last field and runs to the end of the
    // message.
    return build(QStringLiteral("CMD_logininfo"), {num(me), version, name}, false);
}

QString kickhim(int me, int target) {
    return build(QStringLiteral("CMD_kickhim"), {num(me), num(target)}, true);
}

QString chatrequest(int me, const QString& text, const QString& colourtext) {
    // The text and its colour travel as one field, joined by colourseparator; splittextcolour
    // takes them apart again at the first separator.
    return build(QStringLiteral("CMD_chat"), {num(me), text + colourseparator + colourtext}, false);
}

QString actionrequest(int me, const QString& text, const QString& colourtext) {
    return build(QStringLiteral("CMD_action"), {num(me), text + colourseparator + colourtext},
                 false);
}

QString playasoundrequest(int me, int wave) {
    // The sound number is sent with "wave" in front: player 7 with wave 3 gives
    // "CMD_playasound+7+wave3+".
    return build(QStringLiteral("CMD_playasound"), {num(me), QStringLiteral("wave") + num(wave)},
                 true);
}

QString startgamerequest(const QString& name, const QString& playto) {
    // `playto` goes out as the caller's text, while startgamenotice sends the score as a number it
    // formats itself.
    return build(QStringLiteral("CMD_startgame"), {name, playto}, true);
}

QString justwatch(int seat, int flag) {
    return build(QStringLiteral("CMD_justwatch"), {num(seat), num(flag)}, false);
}

QString rolldice(int me) {
    return build(QStringLiteral("CMD_rolldice"), {num(me)}, true);
}

QString movepiece(int me, int row, int zorble) {
    return build(QStringLiteral("CMD_movepiece"), {num(me), num(row), num(zorble)}, true);
}

QString endturnrequest(int me) {
    return build(QStringLiteral("CMD_endturn"), {num(me)}, true);
}

QString undo(int me) {
    return build(QStringLiteral("CMD_undo"), {num(me)}, true);
}

QString sendlogininfo(int number) {
    return build(QStringLiteral("CMD_sendlogininfo"), {num(number)}, false);
}

QString newplayerinfo(int number, const QString& name) {
    // The third field is always "0", in the place where existingplayers sends each player's
    // watching flag.
    return build(QStringLiteral("CMD_newplayerinfo"), {num(number), name, QStringLiteral("0")},
                 false);
}

QString existingplayers(const QList<PlayerEntry>& others) {
    QStringList fields;
    // Each player adds three fields (number, name, then "1" or "0" for watching), the triples that
    // FieldReader::forlist reads; an empty list gives the bare word "CMD_existingplayers".
    for (const PlayerEntry& entry : others) {
        fields << num(entry.number) << entry.name
               << (entry.justwatching ? QStringLiteral("1") : QStringLiteral("0"));
    }
    return build(QStringLiteral("CMD_existingplayers"), fields, false);
}

QString havewrongversion(const QString& name) {
    return build(QStringLiteral("CMD_havewrongversion"), {name}, false);
}

QString wrongversion() {
    return build(QStringLiteral("CMD_wrongversion"), {}, true);
}

QString loadstats(int number, const Snapshot& s) {
    // Ten leading fields, then one triple of row, zorble and state for each of the 2 × 10 places,
    // row 1 first: 10 + 60 = 70 fields after the word.
    QStringList fields{num(number),   num(s.currentseat), num(s.playtoscore), num(s.phase),
                       num(s.die1),   num(s.used1),       num(s.die2),        num(s.used2),
                       num(s.score1), num(s.score2)};
    for (int row = 1; row <= 2; ++row) {
        for (int zorble = 1; zorble <= 10; ++zorble) {
            fields << num(row) << num(zorble) << num(s.zorbles[row - 1][zorble - 1]);
        }
    }
    return build(QStringLiteral("CMD_loadstats"), fields, false);
}

QString full() {
    return build(QStringLiteral("CMD_full"), {}, true);
}

QString playerdisconnected(int number, const QString& name) {
    return build(QStringLiteral("CMD_playerdisconnected"), {num(number), name}, false);
}

QString justwatching(int seat, int flag) {
    return build(QStringLiteral("CMD_justwatching"), {num(seat), num(flag)}, false);
}

QString chatnotice(const QString& sender, const QString& name, const QString& textwithcolour) {
    // This notice shares the word CMD_chat with chatrequest but carries a sender given as text and
    // one field made of the name, " chats: " and the coloured text.
    return build(QStringLiteral("CMD_chat"),
                 {sender, name + QStringLiteral(" chats: ") + textwithcolour}, false);
}

QString actionnotice(const QString& sender, const QString& name, const QString& textwithcolour) {
    // Here the name and the text are joined by a single space: name "P1" and text "waves" give "P1
    // waves" followed by the colour part.
    return build(QStringLiteral("CMD_action"), {sender, name + QLatin1Char(' ') + textwithcolour},
                 false);
}

QString playasoundnotice(int sender, const QString& rest) {
    // Unlike the request, no "+" is added after `rest`, so whatever ending `rest` has becomes the
    // message's ending.
    return build(QStringLiteral("CMD_playasound"), {num(sender), rest}, false);
}

QString startgamenotice(const QString& name, int playtoscore, const QString& third) {
    return build(QStringLiteral("CMD_startgame"), {name, num(playtoscore), third}, true);
}

QString startround(int round) {
    return build(QStringLiteral("CMD_startround"), {num(round)}, true);
}

QString nextplayer(int seat, const QList<int>& safezorbles) {
    // An empty list still sends one "0" field: seat 2 with no zorbles gives "CMD_nextplayer+2+0",
    // and with zorbles 4 and 7 it gives "CMD_nextplayer+2+4+7".
    QStringList fields{num(seat)};
    if (safezorbles.isEmpty()) {
        fields << QStringLiteral("0");
    }
    for (int zorble : safezorbles) {
        fields << num(zorble);
    }
    return build(QStringLiteral("CMD_nextplayer"), fields, false);
}

QString hisdice(int seat, int die1, int die2) {
    return build(QStringLiteral("CMD_hisdice"), {num(seat), num(die1), num(die2)}, true);
}

QString moving(int seat, QChar letter, int row, int zorble, int state, bool bothused, int kind) {
    // The flag goes out as "t" or "f" and the letter as a one-character field: seat 1, 'M', row 2,
    // zorble 5, state 3, true and kind 0 give "CMD_moving+1+M+2+5+3+t+0+".
    return build(QStringLiteral("CMD_moving"),
                 {num(seat), QString(letter), num(row), num(zorble), num(state),
                  bothused ? QStringLiteral("t") : QStringLiteral("f"), num(kind)},
                 true);
}

QString invalid(int seat, int code) {
    return build(QStringLiteral("CMD_invalid"), {num(seat), num(code)}, true);
}

// The request and this notice share CMD_endturn with the same layout: one number followed by a
// trailing "+".
QString endturnnotice(int seat) {
    return build(QStringLiteral("CMD_endturn"), {num(seat)}, true);
}

QString roundwinner(int seat, int score) {
    return build(QStringLiteral("CMD_roundwinner"), {num(seat), num(score)}, true);
}

QString winner(const QString& name) {
    return build(QStringLiteral("CMD_winner"), {name}, true);
}

} // namespace msg
