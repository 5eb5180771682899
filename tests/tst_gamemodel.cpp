// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/clientstate.h"
#include "client/gamemodel.h"
#include "client/noticedispatcher.h"

#include <QtTest>

#include <memory>

// The game as the client follows it, without a window: notice texts in, clicks as intents, and
// the client's turn state, the board picture and the requests out.
class TestGameModel : public QObject {
    Q_OBJECT

    std::unique_ptr<ClientState> state;
    // The model under test, built over the state in init; the dispatcher on the next line turns
    // notice texts into calls on both.
    std::unique_ptr<GameModel> game;
    std::unique_ptr<NoticeDispatcher> dispatcher;
    // Every request text from the model and from the client state, in the order they were emitted;
    // tests compare the whole list, so order and count both matter.
    QStringList requests;
    // Chat lines the model emits through systemLine.
    QStringList lines;
    // One entry per gameRecorded signal, "won " or "lost " followed by the winner's name.
    QStringList recorded;
    QList<GameSound> sounds;
    // Counts the dispatcher's conversionError signals; hostileNotices expects exactly 0 or 1 per
    // notice.
    int conversionErrors = 0;

    // Logs in as `me` with Ann in seat 1, and Bob in seat 2 unless `bobPlays` is false.
    void logIn(int me, bool bobPlays = true) {
        // Seat 1 logs in as Ann and seat 2 as Bob; any other seat (the tests use 3) is a spectator
        // named Cyd.
        const QString name = me == 1 ? "Ann" : me == 2 ? "Bob" : "Cyd";
        state->setPlayerName(name);
        dispatcher->dispatch(QStringLiteral("CMD_sendlogininfo+%1").arg(me));
        // Ann is always listed in seat 1. Bob is added only when he plays and the client is not
        // seat 2 itself, because seat 2's own entry comes from the newplayerinfo notice below. For
        // example, logIn(2) sends "CMD_existingplayers+1+Ann+0" and then
        // "CMD_newplayerinfo+2+Bob+0".
        dispatcher->dispatch("CMD_existingplayers+1+Ann+0" +
                             QString(bobPlays && me != 2 ? "+2+Bob+0" : ""));
        dispatcher->dispatch(QStringLiteral("CMD_newplayerinfo+%1+%2+0").arg(me).arg(name));
        // Drops whatever the login notices produced, so each test sees only what its own steps
        // cause.
        requests.clear();
        lines.clear();
    }
    // Runs steps: notice texts, or clicks written "roll", "endturn", "undo", "zorble ROW N".
    void play(const QStringList& steps) {
        for (const QString& step : steps) {
            // The words are used only by the zorble click; value() gives an empty string for a
            // missing word, so "zorble 1" clicks zorble 0.
            const QStringList words = step.split(' ');
            if (step.startsWith("CMD_")) {
                dispatcher->dispatch(step);
            } else if (step == "roll") {
                game->rollClick();
            } else if (step == "endturn") {
                game->endTurnClick();
            } else if (step == "undo") {
                game->undoClick();
            } else if (words.value(0) == "zorble") {
                game->zorbleClick(words.value(1).toInt(), words.value(2).toInt());
            } else {
                // QFAIL returns from play only; the calling test keeps running but is already
                // marked failed.
                QFAIL(qPrintable("unknown step " + step));
            }
        }
    }
    // Whose turn (with "sent" while a request of this client is on its way), the phase, the
    // buttons shown (Roll, End turn, Undo, Start) and the status.
    QString turn() const {
        // One letter per visible button, in the order R, E, U, S. For example "[EU]" means End
        // turn and Undo are shown.
        const BoardPicture& board = game->board();
        const QString buttons = QString(board.rollShown ? "R" : "") +
                                (board.endTurnShown ? "E" : "") + (board.undoShown ? "U" : "") +
                                (board.startShown ? "S" : "");
        // Example: right after the roll click, "seat 1 sent phase 0 [] Your Turn. Roll the Dice.".
        // Phase is the integer value of clientPhase; in these tests 1 comes with Roll and 2 with
        // End turn.
        return QStringLiteral("seat %1%2 phase %3 [%4] %5")
            .arg(game->currentSeat())
            .arg(game->requestPending() ? " sent" : "")
            .arg(static_cast<int>(game->clientPhase()))
            .arg(buttons, board.status);
    }
    // The dice as face and spot (T thrown, U used, R rest), then the zorbles' codes.
    QString dice() const {
        QString text;
        for (const BoardPicture::Die& die : game->board().dice) {
            // The spot enum's integer value indexes "TUR", so its order must be thrown, used,
            // rest. "3U5T" reads as a used 3 and a thrown 5.
            text += QString::number(die.face) + "TUR"[static_cast<int>(die.spot)];
        }
        return text;
    }

private slots:
    // Qt runs init before every test function and every data row, so each row starts from fresh
    // objects and empty records.
    void init() {
        state = std::make_unique<ClientState>();
        // Built in dependency order: the model takes the state, and the dispatcher takes both.
        game = std::make_unique<GameModel>(*state);
        dispatcher = std::make_unique<NoticeDispatcher>(*state, *game);
        requests.clear();
        lines.clear();
        recorded.clear();
        sounds.clear();
        conversionErrors = 0;
        // The model and the state both send requests, and both go into one list so the order
        // across the two senders is kept.
        connect(game.get(), &GameModel::requestToSend, this,
                [this](const QString& r) { requests << r; });
        connect(state.get(), &ClientState::requestToSend, this,
                [this](const QString& r) { requests << r; });
        connect(game.get(), &GameModel::systemLine, this, [this](const QString& l) { lines << l; });
        connect(game.get(), &GameModel::gameRecorded, this,
                [this](bool won, const QString& winner) {
                    recorded << (won ? "won " : "lost ") + winner;
                });
        connect(game.get(), &GameModel::soundRequested, this,
                [this](GameSound sound) { sounds << sound; });
        connect(dispatcher.get(), &NoticeDispatcher::conversionError, this,
                [this] { ++conversionErrors; });
    }

    // The turn of a player in seat 1 from its first notice to the next player's turn.
    void aWholeTurn() {
        // Seat 1 with Bob in seat 2, so the start notice does not bring in the bot.
        logIn(1);
        // Start, first round, then seat 1's turn; the trailing 0 names no zorble to mark.
        play({"CMD_startgame+Ann+5++", "CMD_startround+1+", "CMD_nextplayer+1+0"});
        QCOMPARE(turn(), "seat 1 phase 1 [R] Your Turn. Roll the Dice.");
        QCOMPARE(game->board().turnSeat, 1);
        QCOMPARE(game->board().round, "Round: 1");
        play({"roll"});
        QCOMPARE(requests, QStringList{"CMD_rolldice+1+"});
        // Once the request is out, the model drops to phase 0 with no buttons and the status is
        // left as it was until the dice arrive.
        QCOMPARE(turn(), "seat 1 sent phase 0 [] Your Turn. Roll the Dice.");
        // While a request is pending, a repeated click is swallowed rather than sent again.
        play({"roll"}); // a second click sends nothing
        QCOMPARE(requests.size(), 1);
        // Dice for seat 1 showing 3 and 5, both thrown; the model moves to phase 2 and offers End
        // turn.
        play({"CMD_hisdice+1+3+5+"});
        QCOMPARE(turn(), "seat 1 phase 2 [E] Move Zorbles");
        QCOMPARE(dice(), "3T5T");
        play({"zorble 1 3"});
        // The move request is the seat, row and zorble. End turn stays visible while the move is
        // pending, but the phase is 0.
        QCOMPARE(requests.last(), "CMD_movepiece+1+1+3+");
        QCOMPARE(turn(), "seat 1 sent phase 0 [E] Move Zorbles");
        // The accepted move uses the 3, sets zorble (1,3) Up and adds Undo.
        play({"CMD_moving+1+m+1+3+2+f+1+"});
        QCOMPARE(turn(), "seat 1 phase 2 [EU] Move Zorbles");
        QCOMPARE(dice(), "3U5T");
        QCOMPARE(game->board().zorble(1, 3), ZorbleState::Up);
        // The second move uses the 5. Its answer ends "t+2" where the first ended "f+1", and with
        // it the model turns to Roll Again with both dice at rest and only Roll shown.
        play({"zorble 2 5", "CMD_moving+1+m+2+5+1+t+2+"});
        QCOMPARE(requests.last(), "CMD_movepiece+1+2+5+");
        QCOMPARE(turn(), "seat 1 phase 1 [R] Roll Again");
        QCOMPARE(dice(), "3R5R");
        // Rolling double 6 and clicking End turn sends the end request and hides every button; the
        // status still reads Move Zorbles until the host confirms.
        play({"roll", "CMD_hisdice+1+6+6+", "endturn"});
        QCOMPARE(requests.last(), "CMD_endturn+1+");
        QCOMPARE(turn(), "seat 1 phase 0 [] Move Zorbles");
        play({"CMD_endturn+1+"});
        // The host's endturn notice is what sets the ended status.
        QCOMPARE(turn(), "seat 1 phase 0 [] Ann's turn ended.");
        play({"CMD_nextplayer+2+0"});
        QCOMPARE(turn(), "seat 2 phase 0 [] Bob's turn.");
        QCOMPARE(game->board().turnSeat, 2);
        // There is no sound for Bob's turn. The two accepted moves gave Slide and then Unslide,
        // and the second roll gave a second Dice.
        const QList<GameSound> expected{GameSound::Turn,    GameSound::Dice, GameSound::Slide,
                                        GameSound::Unslide, GameSound::Dice, GameSound::EndTurn};
        QCOMPARE(sounds, expected);
        // The five requests are roll, move, move, roll and end turn.
        QCOMPARE(requests.size(), 5);
    }

    // Each row gives the seat logged in as, the steps, the turn() text after them, and the exact
    // requests sent.
    void transitions_data() {
        QTest::addColumn<int>("me");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("sent");
        // Shared steps: seat 1's turn, its 3 and 5 roll, and the accepted move of zorble (1,3).
        const QString mine = "CMD_nextplayer+1+0";
        const QString rolled = "CMD_hisdice+1+3+5+";
        const QString moved = "CMD_moving+1+m+1+3+2+f+1+";
        // Every click on another seat's turn is dropped: nothing is sent and the picture stays.
        QTest::newRow("roll while another seat plays")
            << 1 << QStringList{"CMD_nextplayer+2+0", "roll", "zorble 1 3", "endturn", "undo"}
            << "seat 2 phase 0 [] Bob's turn." << QStringList{};
        // A zorble click before any dice is ignored, and Roll stays offered.
        QTest::newRow("move before rolling")
            << 1 << QStringList{mine, "zorble 1 3"}
            << "seat 1 phase 1 [R] Your Turn. Roll the Dice." << QStringList{};
        // Ending the turn straight after the roll is allowed with no move made.
        QTest::newRow("end turn without moving")
            << 1 << QStringList{mine, "roll", rolled, "endturn"} << "seat 1 phase 0 [] Move Zorbles"
            << QStringList{"CMD_rolldice+1+", "CMD_endturn+1+"};
        // The 7 matches neither die. Refusal code 1 sets the mismatch status and gives back both
        // End turn and Undo, which the click had hidden.
        QTest::newRow("refused move keeps the buttons")
            << 1 << QStringList{mine,
                                "roll",
                                rolled,
                                "zorble 1 3",
                                moved,
                                "zorble 1 7",
                                "CMD_invalid+1+1+"}
            << "seat 1 phase 2 [EU] That Zorble does not Match the dice."
            << QStringList{"CMD_rolldice+1+", "CMD_movepiece+1+1+3+", "CMD_movepiece+1+1+7+"};
        // The click hid END TURN and UNDO; the refusal gives them back.
        QTest::newRow("refused undo shows both again")
            << 1
            << QStringList{mine, "roll", rolled, "zorble 1 3", moved, "undo", "CMD_invalid+1+4+"}
            << "seat 1 phase 2 [EU] Cannot Undo"
            << QStringList{"CMD_rolldice+1+", "CMD_movepiece+1+1+3+", "CMD_undo+1+"};
        // The second turn had no accepted move, so the refusal restores End turn only. Undo is not
        // carried over from the previous turn's move.
        QTest::newRow("a refusal in a later turn gives back nothing of an earlier click")
            << 1 << QStringList{mine,   "roll",    rolled,           "zorble 1 3",
                                moved,  "endturn", "CMD_endturn+1+", mine,
                                "roll", rolled,    "zorble 1 7",     "CMD_invalid+1+1+"}
            << "seat 1 phase 2 [E] That Zorble does not Match the dice."
            << QStringList{"CMD_rolldice+1+", "CMD_movepiece+1+1+3+", "CMD_endturn+1+",
                           "CMD_rolldice+1+", "CMD_movepiece+1+1+7+"};
        // After the refused undo, another accepted move brings both buttons back, and the move's
        // answer leaves the refusal's status in place.
        QTest::newRow("a move after a refused undo shows both again")
            << 1
            << QStringList{mine,
                           "roll",
                           rolled,
                           "zorble 1 3",
                           moved,
                           "undo",
                           "CMD_invalid+1+4+",
                           "zorble 1 5",
                           "CMD_moving+1+m+1+5+2+f+2+"}
            << "seat 1 phase 2 [EU] Cannot Undo"
            << QStringList{"CMD_rolldice+1+", "CMD_movepiece+1+1+3+", "CMD_undo+1+",
                           "CMD_movepiece+1+1+5+"};
        // A zorble click is still sent while the undo is pending, and the client shows "sent" with
        // no buttons.
        QTest::newRow("zorbles stay live while an undo is on its way")
            << 1 << QStringList{mine, "roll", rolled, "zorble 1 3", moved, "undo", "zorble 2 4"}
            << "seat 1 sent phase 0 [] Move Zorbles"
            << QStringList{"CMD_rolldice+1+", "CMD_movepiece+1+1+3+", "CMD_undo+1+",
                           "CMD_movepiece+1+2+4+"};
        // An answer of kind u accepts the undo, sets "Undo Move" and shows End turn and Undo
        // again.
        QTest::newRow("an accepted undo")
            << 1 << QStringList{mine,
                                "roll",
                                rolled,
                                "zorble 1 3",
                                moved,
                                "undo",
                                "CMD_moving+1+u+1+3+1+f+1+"}
            << "seat 1 phase 2 [EU] Undo Move"
            << QStringList{"CMD_rolldice+1+", "CMD_movepiece+1+1+3+", "CMD_undo+1+"};
        // The opponent gets the same "Undo Move" status but no phase or buttons, and its own
        // "zorble 1 3" click on Ann's turn sends nothing.
        QTest::newRow("an undo seen by the opponent")
            << 2 << QStringList{mine, rolled, "zorble 1 3", moved, "CMD_moving+1+u+1+3+1+f+1+"}
            << "seat 1 phase 0 [] Undo Move" << QStringList{};
        QTest::newRow("an undo seen by a spectator")
            << 3 << QStringList{mine, rolled, "zorble 1 3", moved, "CMD_moving+1+u+1+3+1+f+1+"}
            << "seat 1 phase 0 [] Undo Move" << QStringList{};
        // Only the mover's client turns to Roll Again; seat 2 keeps "Ann's turn.".
        QTest::newRow("roll again is for the mover only")
            << 2 << QStringList{mine, rolled, "CMD_moving+1+m+1+8+2+t+3+"}
            << "seat 1 phase 0 [] Ann's turn." << QStringList{};
        // A refusal addressed to seat 1 changes nothing on seat 2's client.
        QTest::newRow("a refusal for another seat")
            << 2 << QStringList{mine, rolled, "CMD_invalid+1+2+"} << "seat 1 phase 0 [] Ann's turn."
            << QStringList{};
        // Code 9 maps to no status, so "Move Zorbles" stays. Only End turn shows, since no move
        // was accepted that could be undone.
        QTest::newRow("an unknown refusal code keeps the status")
            << 1 << QStringList{mine, "roll", rolled, "zorble 1 1", "CMD_invalid+1+9+"}
            << "seat 1 phase 2 [E] Move Zorbles"
            << QStringList{"CMD_rolldice+1+", "CMD_movepiece+1+1+1+"};
        // The round win hides every button while the phase stays 2, and the status credits Ann.
        QTest::newRow("a round won hides the buttons")
            << 1 << QStringList{mine, "roll", rolled, "zorble 1 3", moved, "CMD_roundwinner+1+1+"}
            << "seat 1 phase 2 [] Ann received a point."
            << QStringList{"CMD_rolldice+1+", "CMD_movepiece+1+1+3+"};
        // A Roll click that arrives after the turn moved to seat 2 sends nothing.
        QTest::newRow("a stale roll button after the turn passed")
            << 1 << QStringList{mine, "CMD_nextplayer+2+0", "roll"}
            << "seat 2 phase 0 [] Bob's turn." << QStringList{};
    }
    void transitions() {
        QFETCH(int, me);
        QFETCH(QStringList, steps);
        QFETCH(QString, expected);
        QFETCH(QStringList, sent);
        // Bob is seated in every row, so no bot lines interfere.
        logIn(me);
        play(steps);
        QCOMPARE(turn(), expected);
        QCOMPARE(requests, sent);
    }

    // The same notices are played to the mover, the opponent and a spectator.
    void movesAndDiceForEveryone_data() {
        QTest::addColumn<int>("me");
        QTest::newRow("the mover") << 1;
        QTest::newRow("the opponent") << 2;
        QTest::newRow("a spectator") << 3;
    }
    // Zorbles, dice and sounds change on every client; SAFE comes with the owner's next turn.
    void movesAndDiceForEveryone() {
        QFETCH(int, me);
        logIn(me);
        // Seat 1 rolls 4 and 2, moves (1,4) and (2,2), ends the turn, and play passes to seat 2.
        play({"CMD_nextplayer+1+0", "CMD_hisdice+1+4+2+", "CMD_moving+1+m+1+4+2+f+1+",
              "CMD_moving+1+m+2+2+1+f+2+", "CMD_endturn+1+", "CMD_nextplayer+2+0"});
        // After both moves only the fourth code of row 1 differs from the starting codes.
        QCOMPARE(game->board().zorbleCodes(), "1112111111 1111111111");
        // On seat 1's next turn, the number after the seat, here 4, names the zorble of row 1 that
        // turns Safe.
        play({"CMD_nextplayer+1+4"});
        QCOMPARE(game->board().zorble(1, 4), ZorbleState::Safe);
        // The dice from the last roll stay on the board, at rest.
        QCOMPARE(dice(), "4R2R");
        const QList<GameSound> moveSounds{GameSound::Dice, GameSound::Slide, GameSound::Unslide};
        // Only the mover hears Turn first, as aWholeTurn showed, so for seat 1 the window starts
        // one sound later.
        QCOMPARE(sounds.mid(me == 1 ? 1 : 0, 3), moveSounds);
    }

    void snapshots_data() {
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("expectedDice");
        // Twenty entries of row, zorble and code, one for each zorble of both rows. For example
        // "+1+3+3" gives the third code of row 1 as 3, which matches the "2131111111 1211111111"
        // expected below.
        const QString zorbles = "+1+1+2+1+2+1+1+3+3+1+4+1+1+5+1+1+6+1+1+7+1+1+8+1+1+9+1+1+10+1"
                                "+2+1+1+2+2+2+2+3+1+2+4+1+2+5+1+2+6+1+2+7+1+2+8+1+2+9+1+2+10+1";
        QTest::newRow("before the first roll") << "CMD_loadstats+1+1+7+1+0+0+0+0+2+1" + zorbles
                                               << "seat 1 phase 1 [R] Your turn to roll"
                                               << "0T0T";
        // This row differs from "before the first roll" only in the fields the dice and phase
        // follow: 3 used, 5 thrown, and End turn offered.
        QTest::newRow("moving") << "CMD_loadstats+1+1+7+2+3+1+5+0+2+1" + zorbles
                                << "seat 1 phase 2 [E] Your turn to slide"
                                << "3U5T";
        // Compared with "moving", one field changes from 0 to 1 and the second die reads used as
        // well, bringing back Roll.
        QTest::newRow("rolling again") << "CMD_loadstats+1+1+7+1+3+1+5+1+2+1" + zorbles
                                       << "seat 1 phase 1 [R] Your turn to roll"
                                       << "3U5U";
        QTest::newRow("turn ended") << "CMD_loadstats+1+1+7+3+3+1+5+1+2+1" + zorbles
                                    << "seat 1 phase 0 [] Welcome to Zorbles"
                                    << "3U5U";
        // Another seat's turn gives this client no buttons or phase.
        QTest::newRow("the other seat's turn")
            << "CMD_loadstats+1+2+7+2+3+1+5+0+2+1" + zorbles << "seat 2 phase 0 [] Bob's  turn."
            << "3U5T";
        // Seat 0 in the snapshot gives no turn at all.
        QTest::newRow("between rounds") << "CMD_loadstats+1+0+7+3+3+1+5+1+2+1" + zorbles
                                        << "seat 0 phase 0 [] Welcome to Zorbles"
                                        << "3U5U";
    }
    // A late joiner's snapshot: the board, the dice, the points and what this player may do.
    void snapshots() {
        QFETCH(QString, notice);
        QFETCH(QString, expected);
        QFETCH(QString, expectedDice);
        // The first field of each snapshot is 1, matching the seat logged in.
        logIn(1);
        play({notice});
        QCOMPARE(turn(), expected);
        QCOMPARE(dice(), expectedDice);
        QCOMPARE(game->board().zorbleCodes(), "2131111111 1211111111");
        // The turn marker points at the snapshot's seat at once; with none it stays.
        QCOMPARE(game->board().turnSeat, expected.section(' ', 1, 1).toInt());
        QCOMPARE(game->board().playToScore, "Play to Score: 7");
        // Scores are indexed from 0, so scores[0] is seat 1's points.
        QCOMPARE(game->board().scores[0], 2);
        QCOMPARE(game->board().scores[1], 1);
    }

    void aSnapshotForAnotherPlayerChangesNothing() {
        logIn(1);
        const BoardPicture before = game->board();
        // The snapshot's first field is 3, while this client is seat 1, so nothing of it is
        // applied.
        play({"CMD_loadstats+3+1+7+2+3+1+5+0+2+1+1+1+2"});
        QCOMPARE(game->board().zorbleCodes(), before.zorbleCodes());
        QCOMPARE(game->board().playToScore, before.playToScore);
        // The picture stays as it was at login: no turn and the welcome status.
        QCOMPARE(turn(), "seat 0 phase 0 [] Welcome to Zorbles");
    }

    void starting_data() {
        QTest::addColumn<int>("me");
        QTest::addColumn<bool>("bobPlays");
        QTest::addColumn<QStringList>("expectedLines");
        QTest::addColumn<QString>("seat2");
        // Without Bob, the start fills seat 2 with the bot and adds its greeting after the start
        // line.
        QTest::newRow("solo, started by me")
            << 1 << false
            << QStringList{"You have started a game.",
                           "Ruvo is a bot, he says \"Hello and Good Luck!\""}
            << "Ruvo";
        QTest::newRow("two players, seen by the opponent")
            << 2 << true << QStringList{"Ann has started a game."} << "Bob";
        QTest::newRow("two players, seen by a spectator")
            << 3 << true << QStringList{"Ann has started a game."} << "Bob";
    }
    void starting() {
        QFETCH(int, me);
        QFETCH(bool, bobPlays);
        QFETCH(QStringList, expectedLines);
        QFETCH(QString, seat2);
        logIn(me, bobPlays);
        play({"CMD_startgame+Ann+5++"});
        QCOMPARE(lines, expectedLines);
        // Seat 2's caption is the bot's name when nobody sat there at the start, and Bob's
        // otherwise.
        QCOMPARE(state->seatCaption(2), seat2);
        QCOMPARE(game->board().playToScore, "Play To Score: 5");
        // A second start on the same client must not greet again, so the greeting is counted once
        // in total.
        play({"CMD_startgame+Ann+3++"});
        QCOMPARE(lines.count("Ruvo is a bot, he says \"Hello and Good Luck!\""), bobPlays ? 0 : 1);
    }

    // A new game clears the board and every just-watch mark, which the host resets too.
    void aNewGameClearsTheBoard() {
        logIn(1);
        // The game marks seat 1 as just watching, plays a move, gives Bob a round and the game, so
        // the board is left far from its starting look.
        play({"CMD_startgame+Ann+5++", "CMD_justwatching+1+1", "CMD_nextplayer+1+0",
              "CMD_hisdice+1+2+2+", "CMD_moving+1+m+1+2+2+f+1+", "CMD_roundwinner+2+3+",
              "CMD_winner+Bob+"});
        QVERIFY(state->justWatchChecked());
        play({"CMD_startgame+Ann+5++"});
        // The new start resets the zorbles and the scores, and hides the winner.
        QCOMPARE(game->board().zorbleCodes(), "1111111111 1111111111");
        QCOMPARE(game->board().scores[1], 0);
        // The last dice keep their faces but go to rest.
        QCOMPARE(dice(), "2R2R");
        QVERIFY(!game->board().winnerShown);
        // Both the check box and seat 1's watching flag are cleared.
        QVERIFY(!state->justWatchChecked());
        QVERIFY(!state->seatWatching(1));
    }

    // The picture carries the seats as the client state knows them, and the player's own row
    // at the bottom, so the board view draws everything from the one picture.
    void thePictureShowsTheSeats() {
        // The spy is attached before login so that every change from the login on is counted.
        QSignalSpy changed(game.get(), &GameModel::boardChanged);
        // seats is indexed from 0, so index 1 is seat 2, which has no player yet.
        QCOMPARE(game->board().seats[1].caption, "<Waiting>");
        logIn(2);
        // The last field of Ann's entry is 1, which sets her watching flag in the picture.
        play({"CMD_newplayerinfo+2+Bob+0", "CMD_existingplayers+1+Ann+1"});
        const BoardPicture& board = game->board();
        // Logged in as seat 2, the player's own row is drawn at the bottom.
        QCOMPARE(board.bottomSeat, 2);
        QCOMPARE(board.seats[0].caption, "Ann");
        QVERIFY(board.seats[0].watching);
        QCOMPARE(board.seats[1].caption, "Bob");
        QVERIFY(!board.seats[1].watching);
        // Only a lower bound is checked, since each notice may raise boardChanged more than once.
        QVERIFY(changed.count() >= 3);
    }

    void theWinner_data() {
        QTest::addColumn<int>("me");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("tally");
        QTest::addColumn<bool>("startOffered");
        // Seat 1 wins and is the one offered Start afterwards.
        QTest::newRow("the winner, hosting")
            << 1 << "You have Won the Game!" << QStringList{"won Ann"} << true;
        QTest::newRow("the loser")
            << 2 << "Ann has Won the Game!" << QStringList{"lost Ann"} << false;
        // A spectator sees the winner but records no game.
        QTest::newRow("a spectator") << 3 << "Ann has Won the Game!" << QStringList{} << false;
    }
    void theWinner() {
        QFETCH(int, me);
        QFETCH(QString, text);
        QFETCH(QStringList, tally);
        QFETCH(bool, startOffered);
        logIn(me);
        // Playing to 1, the single round won ends the game.
        play({"CMD_startgame+Ann+1++", "CMD_roundwinner+1+1+", "CMD_winner+Ann+"});
        QCOMPARE(game->board().winnerText, text);
        QVERIFY(game->board().winnerShown);
        QCOMPARE(game->board().status, "Game Over!");
        // The same words on every window, players' and spectators' alike.
        QCOMPARE(lines.mid(lines.size() - 3),
                 (QStringList{"Round 1: Ann wins. Ann 1, Bob 0 (playing to 1)", text,
                              "Final score: Ann 1, Bob 0"}));
        // A spectator records nothing; the players each record the game from their own side.
        QCOMPARE(recorded, tally);
        QCOMPARE(game->board().startShown, startOffered);
        QCOMPARE(sounds.last(), GameSound::Winner);
    }

    // Each round's end is told in the chat with the score; the points tell the round, also to a
    // client that joined during the game.
    void eachRoundIsToldWithTheScore_data() {
        // Each row plays notices to a spectator and checks the last chat line.
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<QString>("line");
        // clang-format off
        QTest::newRow("first round") << QStringList{"CMD_startgame+Ann+5++", "CMD_startround+1+", "CMD_roundwinner+2+1+"}
                                     << "Round 1: Bob wins. Ann 0, Bob 1 (playing to 5)";
        // The snapshot leaves Ann 2 and Bob 1, playing to 7. The round winner notice brings Ann to
        // 3, so the points give 3 + 1 = 4 rounds and the line reads Round 4.
        QTest::newRow("joined late") << QStringList{"CMD_loadstats+3+1+7+2+3+1+5+0+2+1+1+1+2", "CMD_roundwinner+1+3+"}
                                     << "Round 4: Ann wins. Ann 3, Bob 1 (playing to 7)";
        // clang-format on
    }
    void eachRoundIsToldWithTheScore() {
        QFETCH(QStringList, notices);
        QFETCH(QString, line);
        logIn(3);
        play(notices);
        QCOMPARE(lines.last(), line);
    }

    // The game's winner is the seat that won its last round: an opponent who goes by the
    // player's own name, or by the word the tally once used for the player's wins, wins as
    // himself.
    void theWinnerIsASeatNotAName_data() {
        QTest::addColumn<QString>("opponent");
        QTest::addColumn<int>("winningSeat");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("tally");
        // clang-format off
        QTest::newRow("my name, he wins")   << "Ann"       << 2 << "Ann has Won the Game!"       << QStringList{"lost Ann"};
        QTest::newRow("my name, I win")     << "Ann"       << 1 << "You have Won the Game!"      << QStringList{"won Ann"};
        QTest::newRow("the tally's marker") << "addtomine" << 2 << "addtomine has Won the Game!" << QStringList{"lost addtomine"};
        // clang-format on
    }
    void theWinnerIsASeatNotAName() {
        QFETCH(QString, opponent);
        QFETCH(int, winningSeat);
        QFETCH(QString, text);
        QFETCH(QStringList, tally);
        // No Bob, so seat 2 is filled only by the opponent's newplayerinfo below.
        logIn(1, false);
        play({"CMD_newplayerinfo+2+" + opponent + "+0", "CMD_startgame+Ann+1++",
              QStringLiteral("CMD_roundwinner+%1+1+").arg(winningSeat),
              "CMD_winner+" + (winningSeat == 1 ? QStringLiteral("Ann") : opponent) + "+"});
        QCOMPARE(game->board().winnerText, text);
        // Win or loss follows the seat that won the last round, not a match on the name.
        QCOMPARE(recorded, tally);
    }

    // A status that names a seat's player names whoever sits there now.
    void theStatusNamesTheSeatsPlayer() {
        logIn(1);
        // Bob's turn gives a status naming seat 2's player.
        play({"CMD_startgame+Ann+5++", "CMD_nextplayer+2+0"});
        QCOMPARE(game->board().status, "Bob's turn.");
        // When Bob leaves, seat 2 passes to the bot and the status follows it.
        play({"CMD_playerdisconnected+2+Bob"});
        QCOMPARE(game->board().status, "Ruvo's turn.");
        play({"CMD_newplayerinfo+2+Carol+0"});
        QCOMPARE(game->board().status, "Carol's turn.");
        // Both the turn status and the ended status are rebuilt from whoever now sits in seat 2.
        play({"CMD_endturn+2+", "CMD_newplayerinfo+2+Dave+0"});
        QCOMPARE(game->board().status, "Dave's turn ended.");
        // On this client's own turn, a newcomer in seat 2 does not change the status.
        play({"CMD_nextplayer+1+0", "CMD_newplayerinfo+2+Eve+0"});
        QCOMPARE(game->board().status, "Your Turn. Roll the Dice.");
    }

    // A finished game counts once, and only one this client saw start: a host cannot fill the
    // tally with winners of games that never were.
    void onlyAGameSeenToStartIsCounted_data() {
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<QStringList>("tally");
        const QString start = "CMD_startgame+Ann+5++";
        const QString winner = "CMD_winner+Ann+";
        // The snapshot's first field 2 matches the seat logged in below, so it is applied and
        // counts as a game seen to start.
        const QString snapshot = "CMD_loadstats+2+1+7+2+3+1+5+0+2+1+1+1+2";
        // clang-format off
        QTest::newRow("winners without a game") << QStringList{winner, winner, winner}          << QStringList{};
        // A repeated winner for one game is recorded once.
        QTest::newRow("a winner repeated")      << QStringList{start, winner, winner}           << QStringList{"lost Ann"};
        QTest::newRow("two games")              << QStringList{start, winner, start, winner}    << QStringList{"lost Ann", "lost Ann"};
        QTest::newRow("joined late")            << QStringList{snapshot, winner, winner}        << QStringList{"lost Ann"};
        // clang-format on
    }
    void onlyAGameSeenToStartIsCounted() {
        QFETCH(QStringList, notices);
        QFETCH(QStringList, tally);
        // Seat 2 loses each of Ann's wins.
        logIn(2);
        play(notices);
        QCOMPARE(recorded, tally);
    }

    // The start button is offered to the host whenever no game runs, and the start intent
    // opens the game-start window only when logged in.
    void startingFromTheWindow() {
        QSignalSpy window(game.get(), &GameModel::startWindowRequested);
        QSignalSpy notConnected(game.get(), &GameModel::notConnected);
        // Before login, the start click raises notConnected instead of opening the window.
        game->startClick();
        QCOMPARE(notConnected.size(), 1);
        logIn(1);
        // After login and with no game running, offering Start shows the button.
        game->offerStart();
        QVERIFY(game->board().startShown);
        play({"CMD_startgame+Ann+5++"});
        QVERIFY(!game->board().startShown);
        // With a game running, the offer is ignored.
        game->offerStart();
        QVERIFY(!game->board().startShown);
        // Once logged in, the click asks for the start window even while a game runs.
        game->startClick();
        QCOMPARE(window.size(), 1);
    }

    void hostileNotices_data() {
        QTest::addColumn<QString>("notice");
        QTest::addColumn<int>("errors");
        // Out-of-range numbers (seat 3, zorble 11, face 7, row 0, state 4 and the like) are
        // dropped without an error. Fields that are not numbers, or that are cut short, report one
        // conversion error.
        QTest::newRow("next player seat 3") << "CMD_nextplayer+3+0" << 0;
        QTest::newRow("next player zorble 11") << "CMD_nextplayer+1+11" << 0;
        QTest::newRow("next player text") << "CMD_nextplayer+1+x" << 1;
        QTest::newRow("dice face 7") << "CMD_hisdice+1+7+2+" << 0;
        QTest::newRow("dice face missing") << "CMD_hisdice+1+2+" << 1;
        QTest::newRow("moving row 0") << "CMD_moving+1+m+0+3+2+f+1+" << 0;
        QTest::newRow("moving zorble 11") << "CMD_moving+1+m+1+11+2+f+1+" << 0;
        QTest::newRow("moving state 4") << "CMD_moving+1+m+1+3+4+f+1+" << 0;
        QTest::newRow("moving kind x") << "CMD_moving+1+x+1+3+2+f+1+" << 0;
        QTest::newRow("moving seat text") << "CMD_moving+a+m+1+3+2+f+1+" << 1;
        QTest::newRow("moving cut short") << "CMD_moving+1+m+1+3" << 1;
        QTest::newRow("round winner seat 5") << "CMD_roundwinner+5+1+" << 0;
        QTest::newRow("round winner negative") << "CMD_roundwinner+1+-4+" << 0;
        QTest::newRow("end turn seat 0") << "CMD_endturn+0+" << 0;
        // Names and numbers longer than the field allows are dropped whole.
        QTest::newRow("overlong winner") << "CMD_winner+" + QString(33, 'w') + "+" << 0;
        QTest::newRow("overlong starter") << "CMD_startgame+" + QString(33, 's') + "+5++" << 0;
        QTest::newRow("overlong play-to") << "CMD_startgame+Ann+" + QString(11, '5') + "++" << 0;
        // Each bad snapshot field rejects the whole snapshot, not just that field.
        QTest::newRow("snapshot seat 4") << "CMD_loadstats+1+4+5+1+0+0+0+0+0+0+1+1+2" << 0;
        QTest::newRow("snapshot face 9") << "CMD_loadstats+1+1+5+1+9+0+0+0+0+0+1+1+2" << 0;
        QTest::newRow("snapshot row 3") << "CMD_loadstats+1+1+5+1+0+0+0+0+0+0+3+1+2" << 0;
        QTest::newRow("snapshot cut short") << "CMD_loadstats+1+1+5+1+0+0+0+0+0+0+1+1" << 1;
        QTest::newRow("snapshot dice text") << "CMD_loadstats+1+1+5+1+a+0+0+0+0+0+1+1+2" << 1;
    }
    // A hostile host's notice is applied whole or not at all; a field that is not a number is
    // reported once.
    void hostileNotices() {
        QFETCH(QString, notice);
        QFETCH(int, errors);
        logIn(1);
        // A running game gives a baseline with scores and a play-to value to compare against.
        play({"CMD_startgame+Ann+5++"});
        const BoardPicture before = game->board();
        const QString turnBefore = turn();
        const qsizetype linesBefore = lines.size();
        play({notice});
        QCOMPARE(turn(), turnBefore);
        QCOMPARE(game->board().zorbleCodes(), before.zorbleCodes());
        // After the start the dice read 0 and rest; a rejected notice must leave them so.
        QCOMPARE(dice(), "0R0R");
        QCOMPARE(game->board().scores, before.scores);
        QCOMPARE(game->board().playToScore, before.playToScore);
        QVERIFY(!game->board().winnerShown);
        // No chat line may come from a rejected notice.
        QCOMPARE(lines.size(), linesBefore);
        QCOMPARE(conversionErrors, errors);
    }

    // A snapshot lists each zorble once; a flood of entries beyond that is not read.
    void aFloodedSnapshotIsReadOnlyToItsSize() {
        logIn(1);
        QString notice = "CMD_loadstats+1+1+5+1+0+0+0+0+0+0";
        // The first twenty entries give every zorble code 1.
        for (int k = 0; k < 20; ++k) {
            notice += "+1+1+1";
        }
        // If any of these 5000 extra entries were read, zorble (2,2) would take code 2; the all-1
        // codes below show that reading stops after twenty entries.
        for (int k = 0; k < 5000; ++k) {
            notice += "+1+2+2";
        }
        play({notice});
        QCOMPARE(game->board().zorbleCodes(), "1111111111 1111111111");
        // The fields before the entries are read normally, giving this seat its turn to roll.
        QCOMPARE(turn(), "seat 1 phase 1 [R] Your turn to roll");
    }
};

// QTEST_MAIN supplies main and the application object; the moc include is needed because Q_OBJECT
// is declared in this .cpp file.
QTEST_MAIN(TestGameModel)
#include "tst_gamemodel.moc"
