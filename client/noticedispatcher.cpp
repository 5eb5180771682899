// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/noticedispatcher.h"

#include "client/clientstate.h"
#include "client/gamemodel.h"
#include "protocol/colourtext.h"
#include "protocol/commandwords.h"
#include "protocol/fieldreader.h"
#include "protocol/messages.h"
#include "protocol/playername.h"

#include <QHash>
#include <QLoggingCategory>

// Messages under this category name can be switched on or off through Qt's logging rules.
Q_LOGGING_CATEGORY(lcNotices, "zorbles.client.notices")

namespace {

// A play-to score is a small number; anything longer is not from an honest host.
constexpr qsizetype maxPlayToScoreText = 10;
// A host lists at most every zorble of a row, and a snapshot holds each zorble once; entries
// beyond these are not read.
constexpr int maxSafeZorbles = zorblesPerRow;
// Rows are checked as seats, so a full snapshot has one placement per zorble of each seat's row;
// later entries are not read.
constexpr int maxPlacements = seatCount * zorblesPerRow;

// Player 0 is refused here, though relayedLine accepts it as the system sender.
bool validPlayerNumber(int number) {
    return number >= 1 && number <= maxPlayers;
}

bool validName(const QString& name) {
    return name.size() <= maxPlayerNameLength;
}

// Zero is accepted along with the six faces.
bool validFace(int face) {
    return face >= 0 && face <= 6;
}

// Holds only while every state's code lies between Down's and Safe's.
bool validState(int code) {
    return code >= static_cast<int>(ZorbleState::Down) &&
           code <= static_cast<int>(ZorbleState::Safe);
}

// Codes the client has no use for read as none: no phase, no dice moved.
TurnPhase turnPhase(int code) {
    // The cast needs TurnPhase's values to be 1 to 3; an unknown code keeps the notice.
    return code >= 1 && code <= 3 ? static_cast<TurnPhase>(code) : TurnPhase::None;
}

MoveKind moveKind(int code) {
    return code >= 1 && code <= 3 ? static_cast<MoveKind>(code) : MoveKind::NoMatch;
}

// Relies on the Refusal codes running from NoMatch to Undo without gaps; anything outside gives no
// refusal.
std::optional<Refusal> refusal(int code) {
    if (code < static_cast<int>(Refusal::NoMatch) || code > static_cast<int>(Refusal::Undo)) {
        return std::nullopt;
    }
    return static_cast<Refusal>(code);
}

// A relayed chat or action line: the sender's number, "+", the text, "|", the colour. The colour
// is split off at the first "|" and the number at the first "+" before it; a number that does
// not read, or none, shows the line as a system line (player 0).
struct RelayedLine {
    int player = 0;
    QString text;
    // relayedLine always sets the colour from the payload, so this default shows only in a
    // default-built line.
    quint32 colour = clRed;
};

// After the colour is split off, "3+hello" gives player 3 and "hello"; "x+hello", or a number
// above maxPlayers, gives player 0 but still only "hello"; a text with no "+" is kept whole from
// player 0.
RelayedLine relayedLine(const QString& payload) {
    const ColouredText coloured = splitTextColour(payload);
    const qsizetype plus = coloured.text.indexOf(QLatin1Char('+'));
    if (plus < 0) {
        return {0, coloured.text, coloured.colour};
    }
    bool isNumber = false;
    const int player = coloured.text.first(plus).toInt(&isNumber);
    const bool known = isNumber && player >= 0 && player <= maxPlayers;
    return {known ? player : 0, coloured.text.sliced(plus + 1), coloured.colour};
}

} // namespace

NoticeDispatcher::NoticeDispatcher(ClientState& state, GameModel& game, QObject* parent)
    : QObject(parent), m_state(state), m_game(game) {}

// Built once on first use; existingPlayers and newPlayerInfo share one handler, and an unknown
// word finds a null handler, so the notice is ignored without any signal.
void NoticeDispatcher::dispatch(const QString& notice) {
    using Handler = void (NoticeDispatcher::*)(const QString& payload);
    static const QHash<QString, Handler> handlers{
        {Cmd::sendLoginInfo, &NoticeDispatcher::sendLoginInfo},
        {Cmd::newPlayerInfo, &NoticeDispatcher::newPlayerInfo},
        {Cmd::existingPlayers, &NoticeDispatcher::newPlayerInfo},
        {Cmd::playerDisconnected, &NoticeDispatcher::playerDisconnected},
        {Cmd::justWatching, &NoticeDispatcher::justWatching},
        {Cmd::haveWrongVersion, &NoticeDispatcher::haveWrongVersion},
        {Cmd::wrongVersion, &NoticeDispatcher::wrongVersion},
        {Cmd::full, &NoticeDispatcher::full},
        {Cmd::chat, &NoticeDispatcher::chat},
        {Cmd::action, &NoticeDispatcher::action},
        {Cmd::playASound, &NoticeDispatcher::playASound},
        {Cmd::startGame, &NoticeDispatcher::gameStarted},
        {Cmd::startRound, &NoticeDispatcher::startRound},
        {Cmd::nextPlayer, &NoticeDispatcher::nextPlayer},
        {Cmd::hisDice, &NoticeDispatcher::hisDice},
        {Cmd::moving, &NoticeDispatcher::moving},
        {Cmd::invalid, &NoticeDispatcher::invalid},
        {Cmd::endTurn, &NoticeDispatcher::endTurn},
        {Cmd::roundWinner, &NoticeDispatcher::roundWinner},
        {Cmd::winner, &NoticeDispatcher::winner},
        {Cmd::loadStats, &NoticeDispatcher::loadStats},
    };
    const Command command = splitCommand(notice);
    if (const Handler handler = handlers.value(command.word)) {
        (this->*handler)(command.payload);
    }
}

// Each conversion failure becomes a conversionError signal; the lambda captures this, so a reader
// must not outlive the dispatcher.
FieldReader NoticeDispatcher::fieldsOf(const QString& payload) {
    return FieldReader(payload, [this](const QString& text) { emit conversionError(text); });
}

// As fieldsOf, but the payload is read as a list whose end listEnded reports.
FieldReader NoticeDispatcher::listOf(const QString& payload) {
    return FieldReader::forList(payload,
                                [this](const QString& text) { emit conversionError(text); });
}

void NoticeDispatcher::sendLoginInfo(const QString& payload) {
    // The number is the whole payload: there is no "+" after it.
    FieldReader fields = fieldsOf(payload + QLatin1Char('+'));
    const std::optional<int> number = fields.number();
    // Once logged in, a repeated notice is ignored, so the host cannot change the player number.
    if (!number || !validPlayerNumber(*number) || m_state.loggedIn()) {
        return;
    }
    m_state.sendLoginInfo(*number);
}

// The entries are read first and entered together, so that a list changes the spy list once; a
// field that does not convert ends the list there, and the entries before it count.
void NoticeDispatcher::newPlayerInfo(const QString& payload) {
    FieldReader fields = listOf(payload);
    QList<ClientState::PlayerEntry> entries;
    bool complete = true;
    // The counter caps each list at maxPlayers entries; the warning is logged once per dispatcher
    // however many long lists arrive.
    for (int read = 0; !fields.listEnded(); ++read) {
        if (read == maxPlayers) {
            if (!m_toldOfLongList) {
                m_toldOfLongList = true;
                qCWarning(lcNotices) << "the host listed more than" << maxPlayers
                                     << "players at once; the rest of such lists is dropped";
            }
            // Hitting the cap leaves complete true, so the list is still marked as ended.
            break;
        }
        const std::optional<int> number = fields.number();
        // A number that does not convert ends the list without marking it ended, whereas a number
        // or name out of range skips only that entry.
        if (!number) {
            complete = false;
            break;
        }
        const QString name = fields.text();
        const QString flag = fields.text();
        if (validPlayerNumber(*number) && validName(name)) {
            // Only the flag "1" sets the entry's flag; any other text clears it.
            entries.append({*number, cleanPlayerName(name), flag == QLatin1String("1")});
        }
    }
    // Called even with no entries, so an empty list is still entered once.
    m_state.newPlayerInfo(entries);
    if (complete) {
        m_state.playerListEnded();
    }
}

void NoticeDispatcher::playerDisconnected(const QString& payload) {
    FieldReader fields = fieldsOf(payload);
    const std::optional<int> number = fields.number();
    // The name is everything after the number, so it may contain "+".
    const QString name = fields.rest();
    if (!number || !validPlayerNumber(*number) || !validName(name)) {
        return;
    }
    m_state.playerDisconnected(*number, cleanPlayerName(name));
}

void NoticeDispatcher::justWatching(const QString& payload) {
    FieldReader fields = fieldsOf(payload);
    const std::optional<int> seat = fields.number();
    if (!seat) {
        return;
    }
    // Everything after the seat goes to the state as one text.
    m_state.justWatching(*seat, fields.rest());
}

void NoticeDispatcher::haveWrongVersion(const QString& payload) {
    // The whole payload is the name, cleaned like every other name before it is shown.
    emit systemLine(QStringLiteral("%1 has a different version of the game then you.")
                        .arg(cleanPlayerName(payload)));
}

void NoticeDispatcher::wrongVersion(const QString&) {
    emit systemLine(QStringLiteral("You have a differnt version of the game then the host."));
}

void NoticeDispatcher::full(const QString&) {
    emit gameFull();
}

void NoticeDispatcher::chat(const QString& payload) {
    const RelayedLine line = relayedLine(payload);
    emit chatRelayed(line.player, line.text, line.colour);
}

void NoticeDispatcher::action(const QString& payload) {
    const RelayedLine line = relayedLine(payload);
    emit actionRelayed(line.player, line.text, line.colour);
}

// Only the twenty clips "wave1" to "wave20" are chatter sounds; any other name is dropped.
void NoticeDispatcher::playASound(const QString& payload) {
    FieldReader fields = fieldsOf(payload);
    bool isNumber = false;
    // The player is read as text, not with number(), so a player field that does not read gives 0
    // without a conversion error; its range is not checked.
    const int player = fields.text().toInt(&isNumber);
    const QString name = fields.text();
    if (!name.startsWith(QLatin1String("wave"))) {
        return;
    }
    bool isSound = false;
    const int sound = name.sliced(4).toInt(&isSound);
    // Printing the number back rejects other spellings: "wave07" reads 7 but prints as "wave7",
    // and "wave+5" reads 5 but prints as "wave5", so both are dropped.
    if (!isSound || sound < 1 || sound > Msg::chatterSoundCount ||
        name != QStringLiteral("wave%1").arg(sound)) {
        return;
    }
    emit chatterSoundRelayed(isNumber ? player : 0, sound);
}

void NoticeDispatcher::gameStarted(const QString& payload) {
    FieldReader fields = fieldsOf(payload);
    const QString starter = fields.text();
    const QString playToScore = fields.text();
    // Both fields are read before either is checked; a bad name or play-to score drops the notice
    // before the seats or just-watch state change.
    if (validName(starter) && playToScore.size() <= maxPlayToScoreText) {
        // The host lets every seat play again, and the bot takes an empty seat 2.
        m_state.clearJustWatch();
        const bool botJoined = m_state.botTakesEmptySeat();
        m_game.gameStarted(cleanPlayerName(starter), playToScore, botJoined);
    }
}

void NoticeDispatcher::startRound(const QString& payload) {
    FieldReader fields = fieldsOf(payload);
    // Any round number that converts is passed on unchecked.
    if (const std::optional<int> round = fields.number()) {
        m_game.startRound(*round);
    }
}

// The tail of zorble numbers carries no "+" of its own; "0" alone means none.
void NoticeDispatcher::nextPlayer(const QString& payload) {
    FieldReader fields = fieldsOf(payload);
    const std::optional<int> seat = fields.number();
    if (!seat) {
        return;
    }
    // The rest is read as a list, so the zorble numbers need no terminator of their own.
    FieldReader tail = listOf(fields.rest());
    QList<int> safe;
    // Zeros are skipped without counting toward the cap, so a tail of only zeros gives an empty
    // list; entries past maxSafeZorbles are ignored.
    while (!tail.listEnded() && safe.size() < maxSafeZorbles) {
        const std::optional<int> number = tail.number();
        // A failed conversion or a nonzero number outside validZorble drops the whole notice, not
        // just that entry.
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
    // The seat is checked only after the list, so a bad seat still has its list converted.
    if (validSeat(*seat)) {
        m_game.nextPlayer(*seat, safe);
    }
}

void NoticeDispatcher::hisDice(const QString& payload) {
    FieldReader fields = fieldsOf(payload);
    const std::optional<int> seat = fields.number();
    // Each field is read only if the one before it converted, so at most one conversion error is
    // reported.
    const std::optional<int> die1 = seat ? fields.number() : std::nullopt;
    const std::optional<int> die2 = die1 ? fields.number() : std::nullopt;
    if (die2 && validSeat(*seat) && validFace(*die1) && validFace(*die2)) {
        m_game.hisDice(*seat, *die1, *die2);
    }
}

void NoticeDispatcher::moving(const QString& payload) {
    FieldReader fields = fieldsOf(payload);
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
    GameModel::MoveNotice move;
    // Any text but "t", including an empty one, means no roll again.
    move.rollAgain = fields.text() == QLatin1String("t");
    const std::optional<int> dice = fields.number();
    const bool made = kind == QLatin1String("m");
    // The row is checked as a seat because each seat has its own row; a kind other than "m" or "u"
    // drops the notice, while an unknown dice code becomes NoMatch.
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

// A refusal is for the player it names only; the others ignore it before reading further.
void NoticeDispatcher::invalid(const QString& payload) {
    FieldReader fields = fieldsOf(payload);
    const std::optional<int> seat = fields.number();
    if (!seat || *seat != m_state.myPlayer()) {
        return;
    }
    if (const std::optional<int> code = fields.number()) {
        // An unknown code still reaches the model, as an empty refusal.
        m_game.invalid(*seat, refusal(*code));
    }
}

void NoticeDispatcher::endTurn(const QString& payload) {
    FieldReader fields = fieldsOf(payload);
    if (const std::optional<int> seat = fields.number(); seat && validSeat(*seat)) {
        m_game.endTurn(*seat);
    }
}

void NoticeDispatcher::roundWinner(const QString& payload) {
    FieldReader fields = fieldsOf(payload);
    const std::optional<int> seat = fields.number();
    const std::optional<int> score = seat ? fields.number() : std::nullopt;
    // A negative score drops the notice; zero passes.
    if (score && validSeat(*seat) && *score >= 0) {
        m_game.roundWinner(*seat, *score);
    }
}

void NoticeDispatcher::winner(const QString& payload) {
    FieldReader fields = fieldsOf(payload);
    if (const QString name = fields.text(); validName(name)) {
        m_game.winner(cleanPlayerName(name));
    }
}

// The snapshot is for one client only; the others ignore it before reading further.
void NoticeDispatcher::loadStats(const QString& payload) {
    FieldReader fields = fieldsOf(payload);
    const std::optional<int> addressed = fields.number();
    if (!addressed || *addressed != m_state.myPlayer()) {
        return;
    }
    const std::optional<int> seat = fields.number();
    if (!seat) {
        return;
    }
    Msg::Snapshot stats;
    stats.currentSeat = *seat;
    stats.playToScore = fields.text();
    // Phase, first face and used flag, second face and used flag, then two scores; a gap in any
    // drops the snapshot.
    std::optional<int> numbers[7];
    for (std::optional<int>& number : numbers) {
        number = fields.number();
        if (!number) {
            return;
        }
    }
    const auto& [phase, face1, used1, face2, used2, score1, score2] = numbers;
    // A current seat of 0 passes as well as any valid seat; the phase and used flags are mapped
    // rather than checked.
    if ((*seat != 0 && !validSeat(*seat)) || stats.playToScore.size() > maxPlayToScoreText ||
        !validFace(*face1) || !validFace(*face2) || *score1 < 0 || *score2 < 0) {
        return;
    }
    stats.phase = turnPhase(*phase);
    // Only 1 marks a die as used; any other value reads as unused.
    stats.dice = {{{*face1, *used1 == 1}, {*face2, *used2 == 1}}};
    stats.scores = {*score1, *score2};
    FieldReader tail = listOf(fields.rest());
    // Entries are row, zorble and state triples; a short triple or an invalid entry drops the
    // whole snapshot, so the model gets it only when the list ends or reaches maxPlacements.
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
