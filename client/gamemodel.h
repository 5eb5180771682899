// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "client/boardpicture.h"
#include "protocol/gamecodes.h"
#include "protocol/messages.h"
#include "sounds/gamesound.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class ClientState;

// The game as this client sees it: whose turn it is, what the local player may do now, and the
// picture of the board, the seats as the client state knows them included. The notice dispatcher
// calls one handler per game notice with its fields already read and checked; the board view paints
// board() whenever boardChanged() says so and turns the player's clicks into the intents below. It
// holds no rules: the host decides every move and answers with notices. No widgets, no sockets:
// requests leave through requestToSend().
class GameModel : public QObject {
    Q_OBJECT
public:
    // A move or an undo as CMD_moving announces it.
    struct MoveNotice {
        int seat = 0;
        MoveDirection direction = MoveDirection::Made;
        int row = 0;
        int zorble = 0;
        ZorbleState state = ZorbleState::Down;
        bool rollAgain = false;            // both dice are now used
        MoveKind dice = MoveKind::NoMatch; // which dice the move used
    };

    explicit GameModel(const ClientState& state, QObject* parent = nullptr);

    const BoardPicture& board() const { return m_board; }
    // (old name: currentseat) The client's copy of whose turn it is: 1 or 2, or 0 for none.
    int currentSeat() const { return m_currentSeat; }
    // A roll or a move of this client's is on its way: no click counts until the host answers.
    bool requestPending() const { return m_requestPending; }
    // What the local player may do: nothing, roll, or move, end the turn and undo.
    TurnPhase clientPhase() const { return m_clientPhase; }
    int round() const { return m_round; }
    // A game this client saw start has not ended yet.
    bool gameRunning() const { return m_gameRunning; }

    // Notices.
    // (old name: startthegame) A game starts; `botJoined` when the bot took the empty seat 2.
    void gameStarted(const QString& starter, const QString& playToScore, bool botJoined);
    void clearAll();
    void startRound(int round);
    // (old name: getnextplayer) The turn passes to `seat`; `safeZorbles` of its row became SAFE.
    void nextPlayer(int seat, const QList<int>& safeZorbles);
    void hisDice(int seat, int die1, int die2);
    void moving(const MoveNotice& move);
    // A request of this player's was refused; a code the client does not know refuses it too,
    // with nothing said.
    void invalid(int seat, std::optional<Refusal> code);
    void endTurn(int seat);
    void roundWinner(int seat, int score);
    void winner(const QString& name);
    void loadStats(const Msg::Snapshot& stats);

    // The player's intents.
    void rollClick();                      // dice_2Click, for the roll button and both dice
    void zorbleClick(int row, int number); // image_piece11Click, for every zorble
    void endTurnClick();                   // button_endturnClick
    void undoClick();                      // button_undoClick
    void startClick();                     // button_startClick, also "Start Game"
    // The game-start window asks for a game to `playToScore`, started in the player's name.
    void startGame(int playToScore);
    // The start button is offered to a client with host rights whenever no game is running.
    void offerStart();

signals:
    void boardChanged();
    void requestToSend(const QString& message);
    void systemLine(const QString& text);
    void soundRequested(GameSound sound);
    // A game this client played in ended: whether its seat won, and the winner's name.
    void gameRecorded(bool won, const QString& winner);
    void startWindowRequested();
    void notConnected();
    void gameOver(const QString& winnerText);
    // The local player is now to roll or to move, after a step in which he was not.
    void playerToAct();

private:
    void clearBoard();
    void showSeat(int seat);
    QString seatName(int seat) const;
    QString scoreText() const;
    void showStatus(const QString& text);
    // A status that names a seat's player: `words` follow the name, and the status names whoever
    // sits in the seat, also after a change of player.
    void showSeatStatus(int seat, const QString& words);
    QString ownName() const;
    bool isSpectator() const;
    bool myTurn() const;
    void turnIs(int seat);
    void hideTurnButtons();
    // Completes the picture with what follows from the rest (the player's seat, the zorbles a
    // move could take) and tells the board view.
    void publish();
    void markPlayable();

    const ClientState& m_state;
    BoardPicture m_board;
    int m_currentSeat = 0;
    bool m_requestPending = false;
    TurnPhase m_clientPhase = TurnPhase::None;
    int m_round = 0;
    // The seat that won the running game's last round, 0 before the first.
    int m_roundWinner = 0;
    // The play-to score as the host gave it.
    QString m_playToScore;
    // Whether the last picture let the local player act.
    bool m_toldToAct = false;
    // The seat the status names (0: none) and the words after the name.
    int m_statusSeat = 0;
    QString m_statusWords;
    bool m_gameRunning = false;
    // The buttons the player's last request hid, shown again when the host refuses it; forgotten
    // once the host answers with the turn's next step.
    struct HiddenButtons {
        bool endTurn = false;
        bool undo = false;
    };
    HiddenButtons m_hiddenByRequest;
};
