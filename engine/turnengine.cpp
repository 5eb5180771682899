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

TurnEngine::TurnEngine(SeatTable& table, DiceSource& dice, BotSpeed botspeed,
                       ConversionErrorHook onerror)
    : m_table(table), m_dice(dice), m_botspeed(std::move(botspeed)), m_onerror(std::move(onerror)) {
    m_timer1.setInterval(timer1intervalms);
    QObject::connect(&m_timer1, &QTimer::timeout, [this] { timer1Timer(); });
    QObject::connect(&m_computertimer, &QTimer::timeout, [this] { computertimerTimer(); });
}

void TurnEngine::startgame(const QString& request) {
    FieldReader fields(request, m_onerror);
    const QString startername = fields.text();
    const QString playto = fields.text();
    const QString third = fields.text();
    // Nothing of a game that is being replaced may fire into the new one.
    m_timer1.stop();
    m_computertimer.stop();
    rules::newgame(m_game, m_table.seats(), playto, m_dice);
    m_table.broadcast(msg::startgamenotice(startername, m_game.playtoscore, third));
    qCInfo(lcEngine).noquote() << startername << "started a game to" << m_game.playtoscore;
    startround();
}

void TurnEngine::startround() {
    if (checkforwin()) {
        return;
    }
    rules::newround(m_game);
    m_table.broadcast(msg::startround(m_game.roundnumber));
    findplayer();
}

void TurnEngine::findplayer() {
    const QList<int> madesafe = rules::beginturn(m_game, m_table.seats());
    m_table.broadcast(msg::nextplayer(m_game.currentseat, madesafe));
    if (m_table.botcontrolled(m_game.currentseat)) {
        armcomputertimer();
    }
}

void TurnEngine::rolldice(const QString& request) {
    const std::optional<int> seat = currentseatrequest(request);
    if (!seat) {
        return;
    }
    m_game.phase = phasemove;
    rules::throwdice(m_game, m_dice);
    m_table.broadcast(msg::hisdice(*seat, m_game.die(1).value, m_game.die(2).value));
    if (m_table.botcontrolled(*seat)) {
        armcomputertimer();
    }
}

std::optional<int> TurnEngine::currentseatrequest(const QString& request) {
    FieldReader fields(request, m_onerror);
    const std::optional<int> seat = fields.number();
    if (!seat || *seat != m_game.currentseat || !validseat(*seat)) {
        return std::nullopt;
    }
    return seat;
}

void TurnEngine::movepiece(const QString& request) {
    FieldReader fields(request, m_onerror);
    const std::optional<int> seat = fields.number();
    if (!seat) {
        return;
    }
    const std::optional<int> row = fields.number();
    if (!row) {
        return;
    }
    const std::optional<int> zorble = fields.number();
    if (!zorble) {
        return;
    }
    // Only the seat whose turn it is moves, and only after it has thrown.
    if (*seat != m_game.currentseat || m_game.phase != phasemove || !validseat(*seat) ||
        !validseat(*row) || !validzorble(*zorble)) {
        return;
    }
    const rules::moveresult result =
        rules::applymove(m_game, m_table.seats(), *seat, *row, *zorble);
    if (result.refused != 0) {
        m_table.sendtoplayer(*seat, msg::invalid(*seat, result.refused));
        return;
    }
    if (result.bothused) {
        m_game.phase = phaseroll;
    }
    m_table.broadcast(msg::moving(*seat, QLatin1Char('m'), *row, *zorble, result.state,
                                  result.bothused, result.kind));
    if (checkforround(m_game.currentseat)) {
        m_computertimer.stop();
    } else if (m_table.botcontrolled(*seat)) {
        armcomputertimer();
    }
}

void TurnEngine::undo(const QString& request) {
    const std::optional<int> seat = currentseatrequest(request);
    if (!seat) {
        return;
    }
    const rules::undoresult result = rules::applyundo(m_game, m_table.seats(), *seat);
    if (result.refused != 0) {
        m_table.sendtoplayer(*seat, msg::invalid(*seat, result.refused));
        return;
    }
    if (result.bothused) {
        m_game.phase = phaseroll;
    }
    m_table.broadcast(msg::moving(*seat, QLatin1Char('u'), result.row, result.zorble, result.state,
                                  result.bothused, result.kind));
}

void TurnEngine::endturn(const QString& request) {
    const std::optional<int> seat = currentseatrequest(request);
    if (!seat) {
        return;
    }
    m_game.phase = phaseended;
    m_table.broadcast(msg::endturnnotice(*seat));
    starttimer1(after::nextturn, handoverticks);
}

bool TurnEngine::checkforround(int seat) {
    if (!rules::roundcomplete(m_game, seat)) {
        return false;
    }
    const int score = rules::endround(m_game, m_table.seats(), seat);
    m_computertimer.stop();
    m_table.broadcast(msg::roundwinner(seat, score));
    qCInfo(lcEngine).noquote() << "seat" << seat << "won round" << m_game.roundnumber << "and has"
                               << score << "points";
    starttimer1(after::nextround, roundpauseticks);
    return true;
}

bool TurnEngine::checkforwin() {
    const int winner = rules::gamewinner(m_game, m_table.seats());
    if (winner == 0) {
        return false;
    }
    m_table.broadcast(msg::winner(m_table.displayname(winner)));
    qCInfo(lcEngine).noquote() << "seat" << winner << m_table.displayname(winner) << "won the game";
    m_game.playing = false;
    return true;
}

void TurnEngine::starttimer1(after tag, int ticks) {
    m_timer1.stop();
    m_timer1tag = tag;
    m_waitticks = ticks;
    m_timer1.start();
}

void TurnEngine::timer1Timer() {
    if (--m_waitticks >= 1) {
        return;
    }
    m_timer1.stop();
    if (m_timer1tag == after::nextturn) {
        findplayer();
    } else {
        startround();
    }
}

void TurnEngine::armcomputertimer() {
    m_computertimer.stop();
    m_computertimer.setInterval(m_botspeed());
    m_computertimer.start();
}

void TurnEngine::computertimerTimer() {
    if (validseat(m_game.currentseat) && m_table.botcontrolled(m_game.currentseat)) {
        computerplay(m_game.currentseat);
    } else {
        // A player holds the current seat again; every later bot turn arms the timer anew,
        // so it need not tick on while nobody needs it.
        m_computertimer.stop();
    }
}

void TurnEngine::computerplay(int seat) {
    m_computertimer.stop();
    if (m_game.phase == phaseroll) {
        rolldice(splitcommand(msg::rolldice(seat)).payload);
    } else if (m_game.phase == phasemove) {
        if (const std::optional<bot::botmove> move = bot::computermove(m_game, seat)) {
            movepiece(splitcommand(msg::movepiece(seat, move->row, move->zorble)).payload);
        } else {
            endturn(splitcommand(msg::endturnrequest(seat)).payload);
        }
    }
}

msg::Snapshot TurnEngine::snapshot() const {
    msg::Snapshot s;
    s.currentseat = m_game.currentseat;
    s.playtoscore = m_game.playtoscore;
    s.phase = m_game.phase;
    s.die1 = m_game.die(1).value;
    s.used1 = m_game.die(1).used;
    s.die2 = m_game.die(2).value;
    s.used2 = m_game.die(2).used;
    s.score1 = m_table.seat(1).score;
    s.score2 = m_table.seat(2).score;
    for (int row = 1; row <= seatcount; ++row) {
        for (int number = 1; number <= zorblesperrow; ++number) {
            s.zorbles[row - 1][number - 1] = m_game.zorble(row, number);
        }
    }
    return s;
}
