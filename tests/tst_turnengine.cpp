// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "support/enginefixture.h"

#include <QtTest>

#include <memory>

// Seats 1 and 2 are held by Ann and Bob.
class TestTurnEngine : public QObject {
    Q_OBJECT

    std::unique_ptr<EngineFixture> f;

    // Draining with takeBroadcasts makes each check see only what happened since the last one. The
    // second check catches any direct send the test did not expect, so a test that expects a
    // private refusal must take it with takeSentTo before calling this.
    void expectAll(const QStringList& expected) {
        QCOMPARE(f->table.takeBroadcasts(), expected);
        QVERIFY(f->table.nothingSentAlone());
    }
    void expectNothing() { expectAll({}); }
    // A game whose first turn goes to seat 1.
    void beginGame(int playTo = 5) {
        // Starter 0 gives the first turn to seat 1; startGame_data shows that starter 1 gives it
        // to seat 2. Clearing the table drops the three start notices, so callers see only their
        // own traffic.
        f->dice.starters = {0};
        f->engine.startGame(QStringLiteral("Ann"), playTo);
        f->table.clear();
    }
    void roll(int seat, int die1, int die2) {
        // The faces are queued before the request, so the roll the engine makes next shows exactly
        // these two values.
        f->dice.faces = {die1, die2};
        f->engine.rollDice(seat);
    }
    // Calls the request named "roll", "move", "undo" or "end" for `seat`; `row` and `zorble` are
    // used by moves only.
    void request(const QString& name, int seat, int row = 0, int zorble = 0) {
        // Any name that is not matched here, including a misspelt one, falls through to endTurn.
        if (name == QLatin1String("roll")) {
            f->engine.rollDice(seat);
        } else if (name == QLatin1String("move")) {
            f->engine.movePiece(seat, row, zorble);
        } else if (name == QLatin1String("undo")) {
            f->engine.undo(seat);
        } else {
            f->engine.endTurn(seat);
        }
    }
    // Seat 1 raises all ten zorbles: 1 and 2, 3 and 4, 5 and 6, then 7 to 10 as sums.
    void seat1WinsRound() {
        // Each entry holds die 1, die 2, the zorble raised first, and a second zorble or 0 for
        // none. For example, {1, 2, 1, 2} raises 1 and 2 with one die each, and {1, 6, 7, 0}
        // raises 7 with the sum. Both dice end up used each time, so the phase returns to Roll and
        // the next roll in the loop is accepted.
        const QList<std::array<int, 4>> throws{{1, 2, 1, 2}, {3, 4, 3, 4}, {5, 6, 5, 6},
                                               {1, 6, 7, 0}, {2, 6, 8, 0}, {3, 6, 9, 0},
                                               {4, 6, 10, 0}};
        for (const auto& t : throws) {
            roll(1, t[0], t[1]);
            f->engine.movePiece(1, 1, t[2]);
            if (t[3] != 0) {
                f->engine.movePiece(1, 1, t[3]);
            }
        }
    }

private slots:
    void init() {
        // init runs before every test function, so dice queues, timers and seats never carry over
        // from one test to the next.
        f = std::make_unique<EngineFixture>();
        f->table.sit(1, QStringLiteral("Ann"));
        f->table.sit(2, QStringLiteral("Bob"));
    }

    void startGame_data() {
        // clang-format off
        QTest::addColumn<int>("playTo");
        QTest::addColumn<QString>("third");
        QTest::addColumn<int>("starter");
        QTest::addColumn<QStringList>("notices");
        // The startgame notice echoes the name, the play-to score and the third field, each
        // followed by a "+". That is why an empty third field gives "++".
        QTest::newRow("seat 1 first") << 7 << "" << 0
            << QStringList{"CMD_startgame+Ann+7++", "CMD_startround+1+", "CMD_nextplayer+1+0"};
        QTest::newRow("seat 2 first") << 3 << "" << 1
            << QStringList{"CMD_startgame+Ann+3++", "CMD_startround+1+", "CMD_nextplayer+2+0"};
        QTest::newRow("third field echoed") << 4 << "x" << 0
            << QStringList{"CMD_startgame+Ann+4+x+", "CMD_startround+1+", "CMD_nextplayer+1+0"};
        // clang-format on
    }
    void startGame() {
        QFETCH(int, playTo);
        QFETCH(QString, third);
        QFETCH(int, starter);
        QFETCH(QStringList, notices);
        f->dice.starters = {starter};
        f->engine.startGame(QStringLiteral("Ann"), playTo, third);
        expectAll(notices);
        QVERIFY(f->engine.game().playing);
    }

    void aTurn() {
        beginGame();
        roll(1, 3, 5);
        expectAll({"CMD_hisdice+1+3+5+"});
        QCOMPARE(f->engine.game().phase, TurnPhase::Move);

        f->engine.movePiece(1, 1, 3);
        expectAll({"CMD_moving+1+m+1+3+2+f+1+"});

        // Die 1 (value 3) is already used and 3 is not die 2's value, so the move is refused. The
        // refusal goes to seat 1 alone and nothing is broadcast.
        f->engine.movePiece(1, 1, 3); // die 1 is used now
        QCOMPARE(f->table.takeSentTo(1), QStringList{"CMD_invalid+1+1+"});
        expectNothing();

        f->engine.undo(1);
        expectAll({"CMD_moving+1+u+1+3+1+f+1+"});
        // The first undo gave back the only move, so this one has nothing to take back and draws
        // refusal code 4.
        f->engine.undo(1);
        QCOMPARE(f->table.takeSentTo(1), QStringList{"CMD_invalid+1+4+"});
        expectNothing();

        // 8 is 3 + 5, so this move uses both dice. The turn returns to Roll for the same seat
        // instead of ending.
        f->engine.movePiece(1, 1, 8); // the sum: both dice used, roll again
        expectAll({"CMD_moving+1+m+1+8+2+t+3+"});
        QCOMPARE(f->engine.game().phase, TurnPhase::Roll);
        QCOMPARE(f->engine.game().currentSeat, 1);

        roll(1, 2, 2);
        expectAll({"CMD_hisdice+1+2+2+"});
        // The end is broadcast and the phase becomes Ended, but the turn is not passed yet; that
        // waits for the hand-over timer.
        f->engine.endTurn(1);
        expectAll({"CMD_endturn+1+"});
        QCOMPARE(f->engine.game().phase, TurnPhase::Ended);
    }

    void endTurnHandsOverAfterOneTick() {
        beginGame();
        roll(1, 3, 5);
        f->engine.movePiece(1, 1, 3);
        f->engine.endTurn(1);
        f->table.clear();
        // The test does not wait the 1000 ms. It calls handOverTick directly, as though the timer
        // had fired.
        QVERIFY(f->engine.handOverTimer().isActive());
        QCOMPARE(f->engine.handOverTimer().interval(), 1000);
        f->engine.handOverTick();
        expectAll({"CMD_nextplayer+2+0"});
        QVERIFY(!f->engine.handOverTimer().isActive());
        // Seat 2 takes its turn; on seat 1's next turn its UP zorble 3 turns SAFE.
        roll(2, 1, 1);
        f->engine.endTurn(2);
        f->engine.handOverTick();
        QCOMPARE(f->engine.game().currentSeat, 1);
        // Zorble 3 was raised to Up on seat 1's previous turn. It becomes Safe only once seat 1
        // has the turn again.
        QCOMPARE(f->engine.game().zorble(1, 3), ZorbleState::Safe);
    }

    void nextPlayerListsTheZorblesMadeSafe() {
        beginGame();
        roll(1, 3, 5);
        f->engine.movePiece(1, 1, 3);
        f->engine.movePiece(1, 1, 5);
        f->engine.endTurn(1);
        f->engine.handOverTick();
        roll(2, 6, 6);
        f->engine.endTurn(2);
        f->table.clear();
        f->engine.handOverTick();
        // The zorbles seat 1 raised, 3 and 5, become Safe when the turn returns to it, and they
        // are listed in place of the "0" that a first turn carries.
        expectAll({"CMD_nextplayer+1+3+5"});
    }

    void ignoredRequests_data() {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("seat");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("zorble");
        QTest::newRow("roll by the other seat") << "roll" << 2 << 0 << 0;
        QTest::newRow("roll by a spectator") << "roll" << 4 << 0 << 0;
        QTest::newRow("roll by seat 0") << "roll" << 0 << 0 << 0;
        QTest::newRow("move by the other seat") << "move" << 2 << 2 << 3;
        QTest::newRow("undo by the other seat") << "undo" << 2 << 0 << 0;
        QTest::newRow("end turn by the other seat") << "end" << 2 << 0 << 0;
        QTest::newRow("end turn by a spectator") << "end" << 4 << 0 << 0;
        QTest::newRow("row 0") << "move" << 1 << 0 << 3;
        QTest::newRow("row 3") << "move" << 1 << 3 << 3;
        QTest::newRow("zorble 0") << "move" << 1 << 1 << 0;
        QTest::newRow("zorble 11") << "move" << 1 << 1 << 11;
        // The most negative value plus one checks that range rejection holds at the far end of
        // int, not just beside the 1..10 bounds.
        QTest::newRow("zorble far out") << "move" << 1 << 1 << -2147483647;
        // clang-format on
    }
    void ignoredRequests() {
        QFETCH(QString, name);
        QFETCH(int, seat);
        QFETCH(int, row);
        QFETCH(int, zorble);
        beginGame();
        roll(1, 3, 5);
        f->table.clear();
        // A copy of the game taken after the roll, so any change the ignored request makes shows
        // up as a difference.
        const Game before = f->engine.game();
        request(name, seat, row, zorble);
        expectNothing();
        QCOMPARE(f->engine.game().zorbles, before.zorbles);
        QCOMPARE(f->engine.game().phase, before.phase);
        // Both dice have just been rolled, so neither is used; a request that slipped through
        // would have marked one.
        QVERIFY(!f->engine.game().die(1).used && !f->engine.game().die(2).used);
        QVERIFY(!f->engine.handOverTimer().isActive());
    }

    void moveIsIgnoredBeforeTheThrowAndAfterTheHandOver() {
        beginGame();
        f->engine.movePiece(1, 1, 1);
        expectNothing();
        roll(1, 3, 5);
        f->engine.endTurn(1);
        f->table.clear();
        // After endTurn and before the tick, the game is neither in the Move phase nor on another
        // seat's turn. The move must still be ignored.
        f->engine.movePiece(1, 1, 3); // turn ended, hand-over pending
        expectNothing();
    }

    void requestsBeforeAnyGameAreIgnored() {
        f->engine.rollDice(1);
        f->engine.movePiece(1, 1, 3);
        f->engine.undo(1);
        f->engine.endTurn(1);
        expectNothing();
    }

    void roundPauseIsSevenTicks() {
        // Play to 2, so one round win does not end the game and a second round follows the pause.
        beginGame(2);
        seat1WinsRound();
        const QStringList last = f->table.takeBroadcasts();
        QCOMPARE(last.mid(last.size() - 2),
                 (QStringList{"CMD_moving+1+m+1+10+2+t+3+", "CMD_roundwinner+1+1+"}));
        // During the pause between rounds no seat holds the turn, which is why seat 1's requests
        // in the loop below are ignored.
        QCOMPARE(f->engine.game().currentSeat, 0);
        f->table.clear();

        // Ticks 1 to 6 stay silent and leave the timer armed; the seventh tick, after the loop,
        // starts round 2.
        for (int tick = 1; tick < 7; ++tick) {
            f->engine.rollDice(1);
            f->engine.undo(1);
            f->engine.endTurn(1);
            f->engine.handOverTick();
            expectNothing();
            QVERIFY(f->engine.handOverTimer().isActive());
        }
        f->engine.handOverTick();
        expectAll({"CMD_startround+2+", "CMD_nextplayer+1+0"});
        QVERIFY(!f->engine.handOverTimer().isActive());
    }

    void theGameEndsAfterTheLastRound() {
        // Play to 1: the first round win ends the game once the seven-tick pause runs out, and no
        // timer is left armed.
        beginGame(1);
        seat1WinsRound();
        f->table.clear();
        for (int tick = 0; tick < 7; ++tick) {
            f->engine.handOverTick();
        }
        expectAll({"CMD_winner+Ann+"});
        QVERIFY(!f->engine.game().playing);
        QVERIFY(!f->engine.handOverTimer().isActive());
        QVERIFY(!f->engine.botTimer().isActive());
    }

    void startGameDuringAGameCancelsPendingTimers() {
        beginGame();
        roll(1, 3, 5);
        f->engine.endTurn(1);
        // Setting this flag shows that a restart resets seat state as well as stopping the pending
        // hand-over.
        f->table.seat(2).justWatching = true;
        QVERIFY(f->engine.handOverTimer().isActive());

        f->dice.starters = {0};
        f->engine.startGame(QStringLiteral("Ann"), 5);
        QVERIFY(!f->engine.handOverTimer().isActive());
        QVERIFY(!f->engine.botTimer().isActive());
        QCOMPARE(f->engine.game().currentSeat, 1);
        QVERIFY(!f->table.seat(2).justWatching);
    }

    // The table delivers a direct send only to a connected record; the engine never broadcasts
    // a refusal, so an empty bot seat's refused requests reach nobody.
    void refusalsGoToTheRequesterAlone() {
        f->table.leave(2);
        f->dice.starters = {1};
        f->engine.startGame(QStringLiteral("Ann"), 5);
        // With seat 2 empty and holding the first turn, the bot timer is armed at once.
        QVERIFY(f->engine.botTimer().isActive());
        roll(2, 3, 5);
        f->table.clear();
        // Zorble 4 matches neither die (3, 5) nor their sum 8, so it gets the same refusal code 1
        // as the used-die case in aTurn. The undo then has nothing to take back, giving code 4.
        f->engine.movePiece(2, 2, 4);
        f->engine.undo(2);
        QCOMPARE(f->table.takeSentTo(2), (QStringList{"CMD_invalid+2+1+", "CMD_invalid+2+4+"}));
        expectNothing();
    }

    void botSpeedIsReadAtEveryArming() {
        f->table.leave(2);
        f->botSpeed = 500;
        f->dice.starters = {1};
        f->engine.startGame(QStringLiteral("Ann"), 5);
        // The interval is taken from the fixture's botSpeed when the timer is armed, not when the
        // engine is built.
        QCOMPARE(f->engine.botTimer().interval(), 500);
        f->botSpeed = 2000;
        f->engine.botTick(); // the bot rolls, which arms the timer again
        QCOMPARE(f->engine.botTimer().interval(), 2000);
        QVERIFY(f->engine.botTimer().isActive());
    }

    void snapshotCarriesTheGame() {
        beginGame(4);
        roll(1, 3, 5);
        f->engine.movePiece(1, 1, 3);
        f->table.seat(2).score = 2;
        const Msg::Snapshot s = f->engine.snapshot();
        QCOMPARE(s.currentSeat, 1);
        // The play-to score arrives as text, and each die's used flag compares as 1 or 0.
        QCOMPARE(s.playToScore, "4");
        QCOMPARE(s.phase, TurnPhase::Move);
        QCOMPARE((QList<int>{s.dice[0].value, s.dice[0].used, s.dice[1].value, s.dice[1].used}),
                 (QList<int>{3, 1, 5, 0}));
        // scores is indexed from 0, so index 1 is seat 2.
        QCOMPARE(s.scores[1], 2);
        // Twenty entries, ten per row in order: index 2 is row 1 zorble 3, and index 12 is row 2
        // zorble 3.
        QCOMPARE(s.zorbles.size(), 20);
        QCOMPARE((QList<int>{s.zorbles[2].row, s.zorbles[2].zorble}), (QList<int>{1, 3}));
        QCOMPARE(s.zorbles[2].state, ZorbleState::Up);
        QCOMPARE((QList<int>{s.zorbles[12].row, s.zorbles[12].zorble}), (QList<int>{2, 3}));
        QCOMPARE(s.zorbles[12].state, ZorbleState::Down);
    }
};

// No GUI application is needed: timers are checked through isActive and interval, and their ticks
// are called directly.
QTEST_GUILESS_MAIN(TestTurnEngine)
#include "tst_turnengine.moc"
