// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/gamemodel.h"

#include "client/clientstate.h"
#include "protocol/dicematch.h"
#include "protocol/messages.h"
#include "protocol/playername.h"

namespace {

// Turns the host's refusal code into the status text shown to the player.
QString refusalText(Refusal code) {
    switch (code) {
    case Refusal::NoMatch:
        return QStringLiteral("That Zorble does not Match the dice.");
    case Refusal::AlreadyUp:
        return QStringLiteral("That Zorble is already UP.");
    case Refusal::CannotMove:
        return QStringLiteral("That Zorble cannot be moved");
    case Refusal::Undo:
        return QStringLiteral("Cannot Undo");
    }
    // This is reached only for a code outside the four handled above, and it gives an empty
    // status.
    return QString();
}

// Puts the dice a move used at `spot`: die 1, die 2, or both for their sum.
void putMovedDice(BoardPicture& board, MoveKind dice, DieSpot spot) {
    // Sum moves both dice. A 3 and a 4 used together as 7 mark both dice at the new spot.
    if (dice == MoveKind::Die1 || dice == MoveKind::Sum) {
        board.dice[0].spot = spot;
    }
    if (dice == MoveKind::Die2 || dice == MoveKind::Sum) {
        board.dice[1].spot = spot;
    }
}

} // namespace

GameModel::GameModel(const ClientState& state, QObject* parent) : QObject(parent), m_state(state) {
    // The picture's seats are filled from the client state before any signal is connected, so the
    // first picture already carries the captions.
    for (int seat = 1; seat <= seatCount; ++seat) {
        showSeat(seat);
    }
    connect(&state, &ClientState::seatChanged, this, [this](int seat) {
        showSeat(seat);
        // If the status names this seat, it is rebuilt from the new caption. "Ann's turn." for
        // seat 2 becomes the bot's name followed by "'s turn." once Ann leaves and the bot takes
        // the seat.
        if (seat == m_statusSeat) {
            showSeatStatus(seat, m_statusWords);
        }
        publish();
    });
    connect(&state, &ClientState::boardFlipped, this, [this] {
        m_board.bottomSeat = m_state.flipped() ? 2 : 1;
        publish();
    });
}

void GameModel::showSeat(int seat) {
    m_board.seats[seat - 1] = {m_state.seatCaption(seat), m_state.seatWatching(seat)};
}

void GameModel::showStatus(const QString& text) {
    // A plain status names no seat, so later seat changes no longer rewrite it.
    m_statusSeat = 0;
    m_board.status = text;
}

void GameModel::showSeatStatus(int seat, const QString& words) {
    m_statusSeat = seat;
    m_statusWords = words;
    // The seat's current caption is followed by the words. Seat 1 held by "Ann" with "'s turn."
    // gives "Ann's turn.".
    m_board.status = seatName(seat) + words;
}

// Both seats' points, "Ann 1, Ruvo 2".
QString GameModel::scoreText() const {
    return QStringLiteral("%1 %2, %3 %4")
        .arg(seatName(1))
        .arg(m_board.scores[0])
        .arg(seatName(2))
        .arg(m_board.scores[1]);
}

QString GameModel::seatName(int seat) const {
    // An invalid seat, 0 for instance, gives an empty name.
    return validSeat(seat) ? m_state.seatCaption(seat) : QString();
}

// A spectator has no seat, so its own name is empty and never equals a name from a notice.
QString GameModel::ownName() const {
    return seatName(m_state.myPlayer());
}

bool GameModel::isSpectator() const {
    // Number 0, before the login, does not count as a spectator; only numbers above seatCount do.
    return m_state.myPlayer() > seatCount;
}

// Every notice that says whose turn it is also answers a request on its way, and what that
// request's click hid is no longer to be given back.
void GameModel::turnIs(int seat) {
    m_currentSeat = seat;
    m_requestPending = false;
    m_hiddenByRequest = {};
}

bool GameModel::myTurn() const {
    // The check against 0 matters because before the login both the turn and myPlayer are 0, and
    // that must not count as this player's turn.
    return m_currentSeat != 0 && m_currentSeat == m_state.myPlayer() && !m_requestPending;
}

void GameModel::gameStarted(const QString& starter, const QString& playToScore, bool botJoined) {
    m_gameRunning = true;
    // The last round's winner is forgotten, so winner() cannot credit the previous game's final
    // round to this one.
    m_roundWinner = 0;
    m_board.startShown = false;
    m_board.winnerShown = false;
    clearBoard();
    m_board.playToScore = QStringLiteral("Play To Score: ") + playToScore;
    m_playToScore = playToScore;
    // The starter is compared by name: a seated player whose caption equals the starter's name is
    // told he started.
    if (!isSpectator() && ownName() == starter) {
        emit systemLine(QStringLiteral("You have started a game."));
    } else {
        emit systemLine(QStringLiteral("%1 has started a game.").arg(starter));
    }
    if (botJoined) {
        emit systemLine(QStringLiteral("%1 is a bot, he says \"Hello and Good Luck!\"")
                            .arg(QLatin1String(botName)));
    }
    publish();
}

void GameModel::clearAll() {
    clearBoard();
    publish();
}

void GameModel::clearBoard() {
    m_board.hideGameButtons();
    m_board.putDice(DieSpot::Rest);
    m_board.scores.fill(0);
    m_board.zorbles = BoardPicture::allDown();
}

void GameModel::startRound(int round) {
    m_round = round;
    m_board.round = QStringLiteral("Round: %1").arg(round);
    // Only the zorbles are reset here; the scores and dice stay as they were.
    m_board.zorbles = BoardPicture::allDown();
    publish();
}

void GameModel::nextPlayer(int seat, const QList<int>& safeZorbles) {
    // turnIs runs before myTurn is asked, so a pending request of this player's no longer blocks
    // the new turn.
    turnIs(seat);
    for (int number : safeZorbles) {
        // Invalid seats and zorble numbers are skipped one by one, and the rest of the list is
        // still applied.
        if (validSeat(seat) && validZorble(number)) {
            m_board.zorble(seat, number) = ZorbleState::Safe;
        }
    }
    m_board.turnSeat = seat;
    m_clientPhase = TurnPhase::None;
    // Every turn starts with the buttons hidden and the dice at rest. Only the player whose turn
    // it is gets the roll button back.
    m_board.endTurnShown = m_board.undoShown = false;
    m_board.putDice(DieSpot::Rest);
    if (myTurn()) {
        m_clientPhase = TurnPhase::Roll;
        m_board.rollShown = true;
        showStatus(QStringLiteral("Your Turn. Roll the Dice."));
        emit soundRequested(GameSound::Turn);
    } else {
        showSeatStatus(seat, QStringLiteral("'s turn."));
    }
    publish();
}

void GameModel::hisDice(int seat, int die1, int die2) {
    // The dice are shown for every seat's roll, but only the player who rolled moves on to the
    // Move phase.
    m_board.dice[0] = {die1, DieSpot::Thrown};
    m_board.dice[1] = {die2, DieSpot::Thrown};
    turnIs(seat);
    m_clientPhase = TurnPhase::None;
    m_board.rollShown = false;
    if (myTurn()) {
        m_board.endTurnShown = true;
        showStatus(QStringLiteral("Move Zorbles"));
        m_clientPhase = TurnPhase::Move;
    }
    emit soundRequested(GameSound::Dice);
    publish();
}

void GameModel::moving(const MoveNotice& move) {
    // The new state is applied to any row, whoever moved. A move in the mover's own row plays the
    // slide sound, and a move in the opponent's row plays the unslide sound.
    m_board.zorble(move.row, move.zorble) = move.state;
    turnIs(move.seat);
    if (move.direction == MoveDirection::Made) {
        putMovedDice(m_board, move.dice, DieSpot::Used);
        emit soundRequested(move.row == move.seat ? GameSound::Slide : GameSound::Unslide);
    } else {
        showStatus(QStringLiteral("Undo Move"));
        putMovedDice(m_board, move.dice, DieSpot::Thrown);
        emit soundRequested(GameSound::Unslide);
    }
    if (myTurn()) {
        // When both dice are used, the same player rolls again: the dice go back to rest, and undo
        // and end turn are hidden.
        if (move.rollAgain) {
            m_clientPhase = TurnPhase::Roll;
            m_board.rollShown = true;
            m_board.endTurnShown = m_board.undoShown = false;
            showStatus(QStringLiteral("Roll Again"));
            m_board.putDice(DieSpot::Rest);
        } else {
            m_clientPhase = TurnPhase::Move;
            m_board.undoShown = m_board.endTurnShown = true;
        }
    }
    publish();
}

void GameModel::invalid(int seat, std::optional<Refusal> code) {
    if (seat != m_state.myPlayer()) {
        return;
    }
    // The refused request's click hid these; the player may use them again.
    m_board.endTurnShown = m_board.endTurnShown || m_hiddenByRequest.endTurn;
    m_board.undoShown = m_board.undoShown || m_hiddenByRequest.undo;
    // turnIs clears m_hiddenByRequest, so it must run after the buttons have been restored from
    // it.
    turnIs(m_state.myPlayer());
    m_clientPhase = TurnPhase::Move;
    // With no known code, the status keeps its current text, and only the sound tells the player.
    if (code) {
        showStatus(refusalText(*code));
    }
    emit soundRequested(GameSound::Invalid);
    publish();
}

void GameModel::endTurn(int seat) {
    showSeatStatus(seat, QStringLiteral("'s turn ended."));
    m_board.hideGameButtons();
    m_hiddenByRequest = {};
    emit soundRequested(GameSound::EndTurn);
    publish();
}

void GameModel::roundWinner(int seat, int score) {
    m_roundWinner = seat;
    // Scores are indexed seat minus 1. Scores of 2 and 1 make the round number 3.
    m_board.scores[seat - 1] = score;
    showSeatStatus(seat, QStringLiteral(" received a point."));
    // Every round gives one point, so the points tell which round this was, also to a client that
    // joined during the game.
    emit systemLine(QStringLiteral("Round %1: %2 wins. %3 (playing to %4)")
                        .arg(m_board.scores[0] + m_board.scores[1])
                        .arg(seatName(seat), scoreText(), m_playToScore));
    m_board.hideGameButtons();
    m_board.putDice(DieSpot::Used);
    emit soundRequested(GameSound::RoundWinner);
    publish();
}

void GameModel::winner(const QString& name) {
    emit soundRequested(GameSound::Winner);
    // The game's winner is the seat that won its last round; a name can be anybody's.
    const bool won = m_roundWinner != 0 && m_roundWinner == m_state.myPlayer();
    const QString text = won ? QStringLiteral("You have Won the Game!")
                             : name + QStringLiteral(" has Won the Game!");
    m_board.winnerText = text;
    showStatus(QStringLiteral("Game Over!"));
    // Nobody's turn is next: the marker goes until a game starts.
    m_board.turnSeat = 0;
    emit systemLine(text);
    emit systemLine(QStringLiteral("Final score: ") + scoreText());
    m_board.winnerShown = true;
    // A game counts once, and only one this client saw start: a host that sends winners without
    // games cannot fill the player's tally.
    const bool counted = m_gameRunning && !isSpectator() && m_state.myPlayer() != 0;
    m_gameRunning = false;
    if (m_state.hasHostRights()) {
        m_board.startShown = true;
    }
    publish();
    // gameOver fires before gameRecorded, and gameRecorded fires only for a game that counts.
    emit gameOver(text);
    if (counted) {
        emit gameRecorded(won, name);
    }
}

void GameModel::loadStats(const Msg::Snapshot& stats) {
    // A snapshot counts as a game seen to start, so its end can reach the tally.
    m_gameRunning = true;
    m_roundWinner = 0;
    m_board.startShown = false;
    // Any seat value resets the pending request, but the turn marker moves only for a valid seat.
    turnIs(stats.currentSeat);
    if (validSeat(stats.currentSeat)) {
        m_board.turnSeat = stats.currentSeat;
    }
    m_board.playToScore = QStringLiteral("Play to Score: ") + stats.playToScore;
    m_playToScore = stats.playToScore;
    for (const Msg::Placement& placement : stats.zorbles) {
        m_board.zorble(placement.row, placement.zorble) = placement.state;
    }
    // A die the snapshot marks as used is shown used; every other die is shown thrown.
    for (std::size_t die = 0; die < m_board.dice.size(); ++die) {
        const Msg::SnapshotDie& given = stats.dice[die];
        m_board.dice[die] = {given.value, given.used ? DieSpot::Used : DieSpot::Thrown};
    }
    // In any phase other than Roll or Move, the player whose turn it is gets no buttons and no
    // status.
    if (myTurn()) {
        if (stats.phase == TurnPhase::Roll) {
            m_board.rollShown = true;
            showStatus(QStringLiteral("Your turn to roll"));
            m_clientPhase = TurnPhase::Roll;
        } else if (stats.phase == TurnPhase::Move) {
            m_clientPhase = TurnPhase::Move;
            m_board.endTurnShown = true;
            showStatus(QStringLiteral("Your turn to slide"));
        }
    } else if (m_currentSeat != 0) {
        showSeatStatus(m_currentSeat, QStringLiteral("'s  turn."));
    }
    m_board.scores = stats.scores;
    publish();
}

void GameModel::rollClick() {
    // The roll button hides on every click, even one that does not count. Without a login, the
    // phase and pending flag still change, but nothing is sent.
    m_board.rollShown = false;
    if (m_clientPhase == TurnPhase::Roll && myTurn()) {
        m_clientPhase = TurnPhase::None;
        m_requestPending = true;
        if (m_state.loggedIn()) {
            emit requestToSend(Msg::rollDice(m_state.myPlayer()));
        }
    }
    publish();
}

void GameModel::zorbleClick(int row, int number) {
    if (!myTurn() || m_clientPhase != TurnPhase::Move) {
        return;
    }
    // The pending flag blocks every other click until the host answers with a turn notice or a
    // refusal.
    m_requestPending = true;
    m_clientPhase = TurnPhase::None;
    if (m_state.loggedIn()) {
        emit requestToSend(Msg::movePiece(m_state.myPlayer(), row, number));
    }
}

void GameModel::endTurnClick() {
    if (!myTurn() || m_clientPhase != TurnPhase::Move) {
        return;
    }
    m_clientPhase = TurnPhase::None;
    hideTurnButtons();
    if (m_state.loggedIn()) {
        emit requestToSend(Msg::endTurnRequest(m_state.myPlayer()));
    }
}

void GameModel::undoClick() {
    if (!myTurn() || m_clientPhase != TurnPhase::Move) {
        return;
    }
    // Unlike end turn, undo leaves the phase as it is, so the buttons come back through the host's
    // answer.
    hideTurnButtons();
    if (m_state.loggedIn()) {
        emit requestToSend(Msg::undo(m_state.myPlayer()));
    }
}

// Hides END TURN and UNDO for a request on its way, remembering which showed.
void GameModel::hideTurnButtons() {
    // These are read before they are hidden, so invalid() can show them again.
    m_hiddenByRequest = {m_board.endTurnShown, m_board.undoShown};
    m_board.endTurnShown = m_board.undoShown = false;
    publish();
}

void GameModel::startClick() {
    if (m_state.loggedIn()) {
        emit startWindowRequested();
    } else {
        emit notConnected();
    }
}

void GameModel::startGame(int playToScore) {
    if (m_state.loggedIn()) {
        // The play-to score travels as text, next to the player's name.
        emit requestToSend(
            Msg::startGameRequest(m_state.playerName(), QString::number(playToScore)));
    }
}

void GameModel::offerStart() {
    // The start button is offered only once, so repeated calls do not publish again.
    if (m_state.hasHostRights() && !m_gameRunning && !m_board.startShown) {
        m_board.startShown = true;
        publish();
    }
}

// The picture goes out first, so that whoever takes the player's keyboard sees what he may do.
void GameModel::publish() {
    // ownSeat is set before markPlayable, which uses it to tell the player's own row. Spectators
    // and clients that are not logged in get 0.
    m_board.ownSeat = validSeat(m_state.myPlayer()) ? m_state.myPlayer() : 0;
    markPlayable();
    emit boardChanged();
    // playerToAct fires only when the player moves from unable to able. After a roll click,
    // pending makes this false, and the dice notice makes it true again, so it fires again.
    const bool toAct = myTurn() && m_clientPhase != TurnPhase::None;
    if (toAct && !m_toldToAct) {
        emit playerToAct();
    }
    m_toldToAct = toAct;
}

// While the player may move, the zorbles that fit a free die or the sum of both: his own that
// are not UP, the opponent's that are.
void GameModel::markPlayable() {
    // The previous marks are cleared first, so no stale zorble stays marked once the turn or phase
    // moves on.
    m_board.playable = {};
    m_board.noZorbleFits = false;
    if (!myTurn() || m_clientPhase != TurnPhase::Move) {
        return;
    }
    const BoardPicture::Die& one = m_board.dice[0];
    const BoardPicture::Die& two = m_board.dice[1];
    bool anyFits = false;
    for (int row = 1; row <= seatCount; ++row) {
        for (int number = 1; number <= zorblesPerRow; ++number) {
            // Only dice still thrown count as free. Used dice are passed as not free to
            // matchFreeDice.
            const bool fits = movableBy(m_board.zorble(row, number), row == m_board.ownSeat) &&
                              matchFreeDice(number, one.face, one.spot == DieSpot::Thrown, two.face,
                                            two.spot == DieSpot::Thrown) != MoveKind::NoMatch;
            m_board.playable[row - 1][number - 1] = fits;
            anyFits = anyFits || fits;
        }
    }
    // This can become true only in the player's own Move phase; at every other time it stays
    // false.
    m_board.noZorbleFits = !anyFits;
}
