// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/gamenotices.h"

#include "client/clientstate.h"
#include "client/gamemodel.h"
#include "protocol/commandwords.h"
#include "protocol/playername.h"

#include <utility>

namespace {

// A play-to score is a small number; anything longer is not from an honest host.
constexpr qsizetype maxPlayToScoreText = 10;
// A host lists at most every zorble of a row, and a snapshot holds each zorble once; entries
// beyond these are not read.
constexpr int maxSafeZorbles = zorblesPerRow;
// Rows are checked with validSeat, so a full board holds one placement per zorble in each seat's
// row; the snapshot loop stops reading once it has this many.
constexpr int maxPlacements = seatCount * zorblesPerRow;

// Zero is accepted along with the six faces.
bool validFace(int face) {
    return face >= 0 && face <= 6;
}

// The check holds only while every state's code lies between Down's and Safe's, so a state given a
// code outside that span would be rejected.
bool validState(int code) {
    return code >= static_cast<int>(ZorbleState::Down) &&
           code <= static_cast<int>(ZorbleState::Safe);
}

// Codes the client has no use for read as none: no phase, no dice moved.
TurnPhase turnPhase(int code) {
    // The cast needs TurnPhase's values to be 1 to 3; unlike the range checks below, an unknown
    // code such as 0 or 7 keeps the notice.
    return code >= 1 && code <= 3 ? static_cast<TurnPhase>(code) : TurnPhase::None;
}

// The same mapping for MoveKind: 0 or 4 yields NoMatch and the move is still applied.
MoveKind moveKind(int code) {
    return code >= 1 && code <= 3 ? static_cast<MoveKind>(code) : MoveKind::NoMatch;
}

// Only the length is checked, so an empty name passes; callers pass the name through
// cleanPlayerName before handing it on.
bool validName(const QString& name) {
    return name.size() <= maxPlayerNameLength;
}

} // namespace

// The model and state are held by reference and must outlive this object; the hook is moved in and
// given to every FieldReader built here.
GameNotices::GameNotices(GameModel& game, ClientState& state, ConversionErrorHook onError)
    : m_game(game), m_state(state), m_onError(std::move(onError)) {}

bool GameNotices::dispatch(const QString& word, const QString& payload) {
    using Handler = void (GameNotices::*)(FieldReader&);
    // Built once on the first call; the array is searched in order and the first matching word
    // wins.
    static const std::pair<QLatin1String, Handler> handlers[] = {
        {Cmd::startGame, &GameNotices::gameStarted}, {Cmd::startRound, &GameNotices::startRound},
        {Cmd::nextPlayer, &GameNotices::nextPlayer}, {Cmd::hisDice, &GameNotices::hisDice},
        {Cmd::moving, &GameNotices::moving},         {Cmd::invalid, &GameNotices::invalid},
        {Cmd::endTurn, &GameNotices::endTurn},       {Cmd::roundWinner, &GameNotices::roundWinner},
        {Cmd::winner, &GameNotices::winner},         {Cmd::loadStats, &GameNotices::loadStats},
    };
    for (const auto& [command, handler] : handlers) {
        if (word == command) {
            // A reader is made only for a known word, so an unknown word converts nothing and
            // reports no error.
            FieldReader fields(payload, m_onError);
            (this->*handler)(fields);
            // True even when the handler dropped the notice: the word was recognised, so the
            // caller need not look further; false leaves the word to the caller.
            return true;
        }
    }
    return false;
}

// Both fields are read before either is checked; an overlong name or play-to score drops the
// notice and leaves the seats and the just-watch state untouched.
void GameNotices::gameStarted(FieldReader& fields) {
    const QString starter = fields.text();
    const QString playToScore = fields.text();
    if (validName(starter) && playToScore.size() <= maxPlayToScoreText) {
        // The host lets every seat play again, and the bot takes an empty seat 2.
        m_state.clearJustWatch();
        const bool botJoined = m_state.botTakesEmptySeat();
        m_game.gameStarted(cleanPlayerName(starter), playToScore, botJoined);
    }
}

void GameNotices::startRound(FieldReader& fields) {
    // No range is checked on the round; any number that converts is passed on.
    if (const std::optional<int> round = fields.number()) {
        m_game.startRound(*round);
    }
}

// The tail of zorble numbers carries no "+" of its own; "0" alone means none.
void GameNotices::nextPlayer(FieldReader& fields) {
    const std::optional<int> seat = fields.number();
    if (!seat) {
        return;
    }
    // The rest of the payload is read as a list, so the zorble numbers need no terminator of their
    // own.
    FieldReader tail = FieldReader::forList(fields.rest(), m_onError);
    QList<int> safe;
    // A 0 is skipped without counting toward the cap, so a tail of only zeros gives an empty list;
    // reading stops at maxSafeZorbles entries and anything after is ignored.
    while (!tail.listEnded() && safe.size() < maxSafeZorbles) {
        const std::optional<int> number = tail.number();
        // A number that does not convert, or a nonzero one outside validZorble, drops the whole
        // notice instead of keeping the zorbles read so far.
        if (!number) {
            return;
        }
        if (*number == 0) {
            continue;
        }
        if (!validZorble(*number)) {
            return;
        }
        safe.append(*number);
    }
    // The seat is checked only after the list, so a bad seat still has its list converted and any
    // conversion error reported.
    if (validSeat(*seat)) {
        m_game.nextPlayer(*seat, safe);
    }
}

void GameNotices::hisDice(FieldReader& fields) {
    const std::optional<int> seat = fields.number();
    // Each field is read only if the one before it converted, so a broken notice reports at most
    // one conversion error.
    const std::optional<int> die1 = seat ? fields.number() : std::nullopt;
    const std::optional<int> die2 = die1 ? fields.number() : std::nullopt;
    if (die2 && validSeat(*seat) && validFace(*die1) && validFace(*die2)) {
        m_game.hisDice(*seat, *die1, *die2);
    }
}

void GameNotices::moving(FieldReader& fields) {
    // Filled only after every field has passed, so a dropped notice never reaches the model half
    // set.
    GameModel::MoveNotice move;
    const std::optional<int> seat = fields.number();
    if (!seat) {
        return;
    }
    const QString kind = fields.text();
    const std::optional<int> row = fields.number();
    const std::optional<int> zorble = row ? fields.number() : std::nullopt;
    const std::optional<int> state = zorble ? fields.number() : std::nullopt;
    if (!state) {
        return;
    }
    // Any text but "t", including an empty field, means no roll again.
    move.rollAgain = fields.text() == QLatin1String("t");
    const std::optional<int> dice = fields.number();
    const bool made = kind == QLatin1String("m");
    // The row is checked as a seat because each seat has its own row; "m" is a made move, "u" an
    // undone one, and any other kind drops the notice.
    if (!dice || !(made || kind == QLatin1String("u")) || !validSeat(*seat) || !validSeat(*row) ||
        !validZorble(*zorble) || !validState(*state)) {
        return;
    }
    move.seat = *seat;
    move.direction = made ? MoveDirection::Made : MoveDirection::Undone;
    move.row = *row;
    move.zorble = *zorble;
    move.state = static_cast<ZorbleState>(*state);
    move.dice = moveKind(*dice);
    m_game.moving(move);
}

void GameNotices::invalid(FieldReader& fields) {
    const std::optional<int> seat = fields.number();
    // Another player's refusal is dropped before its code is read, so that code never raises a
    // conversion error here.
    if (!seat || *seat != m_state.myPlayer()) {
        return;
    }
    if (const std::optional<int> code = fields.number()) {
        m_game.invalid(*seat, *code);
    }
}

void GameNotices::endTurn(FieldReader& fields) {
    if (const std::optional<int> seat = fields.number(); seat && validSeat(*seat)) {
        m_game.endTurn(*seat);
    }
}

void GameNotices::roundWinner(FieldReader& fields) {
    const std::optional<int> seat = fields.number();
    const std::optional<int> score = seat ? fields.number() : std::nullopt;
    // A negative score drops the notice; zero passes.
    if (score && validSeat(*seat) && *score >= 0) {
        m_game.roundWinner(*seat, *score);
    }
}

void GameNotices::winner(FieldReader& fields) {
    if (const QString name = fields.text(); validName(name)) {
        m_game.winner(cleanPlayerName(name));
    }
}

// The snapshot is for one client only; the others ignore it before reading further.
void GameNotices::loadStats(FieldReader& fields) {
    const std::optional<int> addressed = fields.number();
    if (!addressed || *addressed != m_state.myPlayer()) {
        return;
    }
    Msg::Snapshot stats;
    const std::optional<int> seat = fields.number();
    if (!seat) {
        return;
    }
    stats.currentSeat = *seat;
    stats.playToScore = fields.text();
    // Read in order: phase, first face, first used flag, second face, second used flag, then the
    // two scores; any that fails to convert drops the snapshot.
    std::optional<int> numbers[7];
    for (std::optional<int>& number : numbers) {
        number = fields.number();
        if (!number) {
            return;
        }
    }
    const auto& [phase, face1, used1, face2, used2, score1, score2] = numbers;
    // A current seat of 0 passes as well as any valid seat; the phase and used flags are not
    // range-checked because they are mapped below.
    if ((*seat != 0 && !validSeat(*seat)) || stats.playToScore.size() > maxPlayToScoreText ||
        !validFace(*face1) || !validFace(*face2) || *score1 < 0 || *score2 < 0) {
        return;
    }
    stats.phase = turnPhase(*phase);
    // Only 1 marks a die as used; 0 or 2 both read as unused.
    stats.dice = {{{*face1, *used1 == 1}, {*face2, *used2 == 1}}};
    stats.scores = {*score1, *score2};
    FieldReader tail = FieldReader::forList(fields.rest(), m_onError);
    // Entries are row, zorble and state triples; a short triple or any invalid entry drops the
    // whole snapshot, so the model receives it only once the list ends or reaches maxPlacements.
    while (!tail.listEnded() && stats.zorbles.size() < maxPlacements) {
        const std::optional<int> row = tail.number();
        const std::optional<int> zorble = row ? tail.number() : std::nullopt;
        const std::optional<int> state = zorble ? tail.number() : std::nullopt;
        if (!state) {
            return;
        }
        if (!validSeat(*row) || !validZorble(*zorble) || !validState(*state)) {
            return;
        }
        stats.zorbles.append({*row, *zorble, static_cast<ZorbleState>(*state)});
    }
    m_game.loadStats(stats);
}
