// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "engine/dicesource.h"
#include "engine/rules.h"
#include "support/boardtext.h"
#include "support/scripteddice.h"

#include <QtTest>

#include <cmath>

// Each slot drives one Rules function on a hand-made position: setRow and setDice from the support
// helpers write the board text and the dice straight into game, the call runs, and rowText reads
// the board back for comparison. Rows are board strings of ten cells, one per zorble from 1 to 10,
// where D, U and S stand for DOWN, UP and SAFE, as the row names show.
class TestRules : public QObject {
    Q_OBJECT

    Game game;
    // Seat state that Rules writes through seats(); init resets it, so no score or last-move
    // record carries over from one slot or data row to the next.
    Seat one, two;
    // Built anew on each call, yet it refers to one and two themselves: the address check in
    // aSeatOrCellThatDoesNotExistThrows and the scores read after endRound both rely on that.
    // Indexing is by seat number, 1 or 2.
    Seats seats() { return {one, two}; }

private slots:
    // Qt Test calls init before every slot and before every data row, so each row starts from a
    // default Game and two default seats.
    void init() {
        game = Game{};
        one = Seat{};
        two = Seat{};
    }

    // A zorble number is served by a free die of that value, else by the sum of both dice when
    // both are free. Example: dice 2 and 5 serve 2, 5 and 7, but not 4.
    void matchDice_data() {
        // clang-format off
        QTest::addColumn<int>("die1");
        QTest::addColumn<bool>("used1");
        QTest::addColumn<int>("die2");
        QTest::addColumn<bool>("used2");
        QTest::addColumn<int>("zorble");
        QTest::addColumn<int>("kind");
        QTest::newRow("die 1") << 3 << false << 5 << false << 3 << int(MoveKind::Die1);
        QTest::newRow("die 2") << 3 << false << 5 << false << 5 << int(MoveKind::Die2);
        QTest::newRow("sum") << 2 << false << 5 << false << 7 << int(MoveKind::Sum);
        QTest::newRow("no match") << 2 << false << 5 << false << 4 << int(MoveKind::NoMatch);
        // With a double, die 1 takes the number first; die 2 serves it only once die 1 is used, as
        // the next row shows.
        QTest::newRow("double goes to die 1 first") << 3 << false << 3 << false << 3 << int(MoveKind::Die1);
        QTest::newRow("double then die 2") << 3 << true << 3 << false << 3 << int(MoveKind::Die2);
        QTest::newRow("double sum while both free") << 3 << false << 3 << false << 6 << int(MoveKind::Sum);
        // The sum of a double, 6, needs both dice free, so using either die takes it away.
        QTest::newRow("double sum once one is used") << 3 << true << 3 << false << 6 << int(MoveKind::NoMatch);
        QTest::newRow("used die 1 does not match") << 4 << true << 2 << false << 4 << int(MoveKind::NoMatch);
        QTest::newRow("sum needs both free") << 4 << false << 2 << true << 6 << int(MoveKind::NoMatch);
        // 6 + 6 = 12 lies past the ten zorbles, so a double six serves no sum at all and 10 finds
        // nothing.
        QTest::newRow("sum above 10 names nothing") << 6 << false << 6 << false << 10 << int(MoveKind::NoMatch);
        // Values of 0 stand for dice not yet thrown; they serve no zorble.
        QTest::newRow("before any throw") << 0 << false << 0 << false << 1 << int(MoveKind::NoMatch);
        // clang-format on
    }
    void matchDice() {
        QFETCH(int, die1);
        QFETCH(bool, used1);
        QFETCH(int, die2);
        QFETCH(bool, used2);
        QFETCH(int, zorble);
        QFETCH(int, kind);
        // setDice writes values and used flags directly, so states such as a half-used double are
        // set up without any throw.
        setDice(game, die1, used1, die2, used2);
        // MoveKind goes through int because the data column holds plain ints.
        QCOMPARE(int(Rules::matchDice(game, zorble)), kind);
    }

    // Moves by seat 1; row 1 is its own, row 2 the opponent's.
    void applyMove_data() {
        // clang-format off
        QTest::addColumn<QString>("row1");
        QTest::addColumn<QString>("row2");
        QTest::addColumn<int>("die1");
        QTest::addColumn<int>("die2");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("zorble");
        // A Refusal value as int, 0 when the move goes through; kind is then checked only for
        // accepted rows.
        QTest::addColumn<int>("refused");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("bothUsed");
        QTest::addColumn<QString>("row1After");
        QTest::addColumn<QString>("row2After");

        // Die 1 shows 3, so zorble 3 of the mover's own row goes from DOWN to UP; die 2 stays
        // free.
        QTest::newRow("raise own DOWN with die 1") << "DDDDDDDDDD" << "DDDDDDDDDD" << 3 << 5 << 1 << 3
                                                    << 0 << int(MoveKind::Die1) << false
                                                    << "DDUDDDDDDD" << "DDDDDDDDDD";
        // SAFE counts like DOWN for a raise: die 2 shows 3 and zorble 3 ends UP.
        QTest::newRow("raise own SAFE") << "DDSDDDDDDD" << "DDDDDDDDDD" << 1 << 3 << 1 << 3 << 0
                                        << int(MoveKind::Die2) << false << "DDUDDDDDDD" << "DDDDDDDDDD";
        // 2 + 5 = 7, so zorble 7 is raised with the sum and both dice are spent.
        QTest::newRow("sum uses both dice") << "DDDDDDDDDD" << "DDDDDDDDDD" << 2 << 5 << 1 << 7 << 0
                                            << int(MoveKind::Sum) << true << "DDDDDDUDDD" << "DDDDDDDDDD";
        // Row 2 is the opponent's: its UP zorble 5 is knocked back to DOWN with die 1, which shows
        // 5.
        QTest::newRow("knock down opponent's UP") << "DDDDDDDDDD" << "DDDDUDDDDD" << 5 << 1 << 2 << 5
                                                  << 0 << int(MoveKind::Die1) << false << "DDDDDDDDDD"
                                                  << "DDDDDDDDDD";
        // Zorble 4 matches neither die (2, 5) nor their sum (7).
        QTest::newRow("no match refused 1") << "DDDDDDDDDD" << "DDDDDDDDDD" << 2 << 5 << 1 << 4
                                            << int(Refusal::NoMatch) << 0 << false << "DDDDDDDDDD"
                                            << "DDDDDDDDDD";
        QTest::newRow("own UP refused 2") << "DDUDDDDDDD" << "DDDDDDDDDD" << 3 << 5 << 1 << 3
                                          << int(Refusal::AlreadyUp) << 0 << false << "DDUDDDDDDD"
                                          << "DDDDDDDDDD";
        // On the opponent's row only an UP zorble can be moved; DOWN and SAFE ones are refused
        // alike.
        QTest::newRow("opponent's DOWN refused 3") << "DDDDDDDDDD" << "DDDDDDDDDD" << 3 << 5 << 2 << 3
                                                   << int(Refusal::CannotMove) << 0 << false
                                                   << "DDDDDDDDDD" << "DDDDDDDDDD";
        QTest::newRow("opponent's SAFE refused 3") << "DDDDDDDDDD" << "DDSDDDDDDD" << 3 << 5 << 2 << 3
                                                   << int(Refusal::CannotMove) << 0 << false
                                                   << "DDDDDDDDDD" << "DDSDDDDDDD";
        // Even though the sum matches, the refusal leaves both dice free, and nothing on the board
        // changes.
        QTest::newRow("sum refused 2 keeps both dice") << "DDDDDDUDDD" << "DDDDDDDDDD" << 2 << 5 << 1
                                                       << 7 << int(Refusal::AlreadyUp) << 0 << false
                                                       << "DDDDDDUDDD" << "DDDDDDDDDD";
        QTest::newRow("sum refused 3 keeps both dice") << "DDDDDDDDDD" << "DDDDDDDDDD" << 2 << 5 << 2
                                                       << 7 << int(Refusal::CannotMove) << 0 << false
                                                       << "DDDDDDDDDD" << "DDDDDDDDDD";
        // Double six again: zorble 10 is refused as unmatched before any cell is looked at.
        QTest::newRow("double 6 has no sum") << "DDDDDDDDDD" << "DDDDDDDDDD" << 6 << 6 << 1 << 10
                                             << int(Refusal::NoMatch) << 0 << false << "DDDDDDDDDD"
                                             << "DDDDDDDDDD";
        // clang-format on
    }
    void applyMove() {
        QFETCH(QString, row1);
        QFETCH(QString, row2);
        QFETCH(int, die1);
        QFETCH(int, die2);
        QFETCH(int, row);
        QFETCH(int, zorble);
        QFETCH(int, refused);
        QFETCH(int, kind);
        QFETCH(bool, bothUsed);
        QFETCH(QString, row1After);
        QFETCH(QString, row2After);
        setRow(game, 1, row1);
        setRow(game, 2, row2);
        setDice(game, die1, false, die2, false);
        // Values a successful move must overwrite with its own row and zorble, and a refused one
        // must leave as they are.
        one.lastZorble = 9;
        one.lastRow = 2;

        // Seat 1 moves; row selects its own row (1) or the opponent's (2).
        const Rules::MoveResult result = Rules::applyMove(game, seats(), 1, row, zorble);

        // refused is an optional Refusal; an empty one becomes 0 to match the column.
        QCOMPARE(result.refused ? int(*result.refused) : 0, refused);
        QCOMPARE(rowText(game, 1), row1After);
        QCOMPARE(rowText(game, 2), row2After);
        // A refusal must leave no trace: both dice free and the last-move record unchanged.
        if (refused != 0) {
            QVERIFY(!game.die(1).used && !game.die(2).used);
            QCOMPARE(one.lastZorble, 9);
            QCOMPARE(one.lastRow, 2);
            return;
        }
        QCOMPARE(int(result.kind), kind);
        QCOMPARE(result.bothUsed, bothUsed);
        // state reports the cell's state after the move, so it must equal what the board now
        // holds.
        QCOMPARE(result.state, game.zorble(row, zorble));
        // Die 1 is spent by Die1 and Sum, die 2 by Die2 and Sum. Example: kind Sum makes both
        // expressions true.
        QCOMPARE(game.die(1).used, kind != int(MoveKind::Die2));
        QCOMPARE(game.die(2).used, kind != int(MoveKind::Die1));
        QCOMPARE(one.lastZorble, zorble);
        QCOMPARE(one.lastRow, row);
    }

    // Die 1 raises the mover's own zorble 3, then die 2 of the same double knocks the opponent's
    // zorble 3 down, and only the second move reports both dice spent.
    void doubleServesTheSameNumberTwice() {
        setRow(game, 2, QStringLiteral("DDUDDDDDDD"));
        setDice(game, 3, false, 3, false);
        QCOMPARE(Rules::applyMove(game, seats(), 1, 1, 3).kind, MoveKind::Die1);
        const Rules::MoveResult second = Rules::applyMove(game, seats(), 1, 2, 3);
        QCOMPARE(second.kind, MoveKind::Die2);
        QVERIFY(second.bothUsed);
        QCOMPARE(rowText(game, 1), QStringLiteral("DDUDDDDDDD"));
        QCOMPARE(rowText(game, 2), QStringLiteral("DDDDDDDDDD"));
    }

    void undo_data() {
        // clang-format off
        QTest::addColumn<QString>("row1");
        QTest::addColumn<QString>("row2");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("zorble");
        QTest::addColumn<bool>("thrownSince"); // a new throw came after the move
        QTest::addColumn<int>("kind");         // dice given back, 0 when refused
        QTest::addColumn<QString>("row1After");
        QTest::addColumn<QString>("row2After");

        // The dice are always 3 and 5 here; zorble 3 is served by die 1, and zorble 8 in the next
        // row by the sum.
        QTest::newRow("own raise with die 1") << "DDDDDDDDDD" << "DDDDDDDDDD" << 1 << 3 << false
                                              << int(MoveKind::Die1) << "DDDDDDDDDD" << "DDDDDDDDDD";
        QTest::newRow("own raise with the sum") << "DDDDDDDDDD" << "DDDDDDDDDD" << 1 << 8 << false
                                                << int(MoveKind::Sum) << "DDDDDDDDDD" << "DDDDDDDDDD";
        // Knocking the opponent's zorble 5 down uses die 2, as 5 is die 2's value; undo puts it
        // back UP.
        QTest::newRow("knock-down restored UP") << "DDDDDDDDDD" << "DDDDUDDDDD" << 2 << 5 << false
                                                << int(MoveKind::Die2) << "DDDDDDDDDD" << "DDDDUDDDDD";
        // Undoing a raise of a SAFE zorble leaves it DOWN rather than SAFE.
        QTest::newRow("raised SAFE ends DOWN") << "DDSDDDDDDD" << "DDDDDDDDDD" << 1 << 3 << false
                                               << int(MoveKind::Die1) << "DDDDDDDDDD" << "DDDDDDDDDD";
        // Once a new throw has come, the raise of zorble 3 stays on the board and undo is refused.
        QTest::newRow("refused after a new throw") << "DDDDDDDDDD" << "DDDDDDDDDD" << 1 << 3 << true
                                                   << 0 << "DDUDDDDDDD" << "DDDDDDDDDD";
        // clang-format on
    }
    void undo() {
        QFETCH(QString, row1);
        QFETCH(QString, row2);
        QFETCH(int, row);
        QFETCH(int, zorble);
        QFETCH(bool, thrownSince);
        QFETCH(int, kind);
        QFETCH(QString, row1After);
        QFETCH(QString, row2After);
        setRow(game, 1, row1);
        setRow(game, 2, row2);
        setDice(game, 3, false, 5, false);
        // The move itself must be accepted, or there would be nothing to take back.
        QVERIFY(!Rules::applyMove(game, seats(), 1, row, zorble).refused);
        if (thrownSince) {
            // Setting the same values again stands for the new throw; undo must refuse it even
            // though the dice look as they did before the move.
            setDice(game, 3, false, 5, false);
        }

        // Undo for seat 1, the seat that moved.
        const Rules::UndoResult result = Rules::applyUndo(game, seats(), 1);

        QCOMPARE(rowText(game, 1), row1After);
        QCOMPARE(rowText(game, 2), row2After);
        // Refused rows check only the refusal; the board comparisons above already showed the move
        // stays.
        if (kind == 0) {
            QCOMPARE(result.refused, std::optional(Refusal::Undo));
            return;
        }
        QVERIFY(!result.refused);
        QCOMPARE(int(result.kind), kind);
        QCOMPARE(result.row, row);
        QCOMPARE(result.zorble, zorble);
        // The result names the restored cell, its row and zorble, and the kind of dice given back;
        // both dice are free again.
        QCOMPARE(result.state, game.zorble(row, zorble));
        QVERIFY(!result.bothUsed);
        QVERIFY(!game.die(1).used && !game.die(2).used);
        // Exactly one move can be taken back.
        QCOMPARE(Rules::applyUndo(game, seats(), 1).refused, std::optional(Refusal::Undo));
    }

    // Die 1 is marked used but no move was recorded, so undo still has nothing to take back.
    void undoWithNothingMovedIsRefused() {
        setDice(game, 3, true, 5, false);
        QCOMPARE(Rules::applyUndo(game, seats(), 1).refused, std::optional(Refusal::Undo));
    }

    // The seat about to move gets every UP zorble in its own row turned SAFE, and those zorble
    // numbers come back in ascending order; the other row is left alone.
    void beginTurn_data() {
        // clang-format off
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("row1");
        QTest::addColumn<QString>("row2");
        QTest::addColumn<int>("next");
        QTest::addColumn<QList<int>>("madeSafe");
        QTest::addColumn<QString>("row1After");
        QTest::addColumn<QString>("row2After");
        // Seat 2 is next: its UP zorbles 2, 5 and 10 become SAFE, while row 1's UP zorbles stay
        // UP.
        QTest::newRow("seat 1 to 2") << 1 << "UUDDDDDDDD" << "DUDDUDDDSU" << 2 << QList<int>{2, 5, 10}
                                     << "UUDDDDDDDD" << "DSDDSDDDSS";
        QTest::newRow("seat 2 wraps to 1") << 2 << "DDUDDDDDDD" << "UDDDDDDDDD" << 1 << QList<int>{3}
                                           << "DDSDDDDDDD" << "UDDDDDDDDD";
        // Current seat 0 hands the turn to seat 1, whose row has no UP zorble, so nothing is made
        // SAFE and row 2's UP zorbles stay.
        QTest::newRow("nothing UP") << 0 << "DDSDDDDDDD" << "UUUUUUUUUU" << 1 << QList<int>{}
                                    << "DDSDDDDDDD" << "UUUUUUUUUU";
        // clang-format on
    }
    void beginTurn() {
        QFETCH(int, current);
        QFETCH(QString, row1);
        QFETCH(QString, row2);
        QFETCH(int, next);
        QFETCH(QList<int>, madeSafe);
        QFETCH(QString, row1After);
        QFETCH(QString, row2After);
        // A finished turn with half-used dice and a last move recorded for the incoming seat, so
        // each reset is visible afterwards.
        game.currentSeat = current;
        game.phase = TurnPhase::Ended;
        setRow(game, 1, row1);
        setRow(game, 2, row2);
        setDice(game, 4, true, 2, false);
        seats()[next].lastZorble = 4;
        seats()[next].lastRow = 1;

        QCOMPARE(Rules::beginTurn(game, seats()), madeSafe);
        QCOMPARE(game.currentSeat, next);
        QCOMPARE(game.phase, TurnPhase::Roll);
        // The dice are cleared to the not-yet-thrown values, and both used flags drop.
        QCOMPARE(game.die(1).value + game.die(2).value, 0);
        QVERIFY(!game.die(1).used && !game.die(2).used);
        // The incoming seat's last-move record is cleared, so there is nothing to undo at the
        // start of its turn.
        QCOMPARE(seats()[next].lastZorble, 0);
        QCOMPARE(rowText(game, 1), row1After);
        QCOMPARE(rowText(game, 2), row2After);
    }

    // A caller's wrong seat or cell is caught instead of reaching seat 2 or memory beside the
    // board.
    void aSeatOrCellThatDoesNotExistThrows() {
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, seats()[0]);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, seats()[3]);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, game.zorble(0, 1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, game.zorble(1, 11));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, game.die(3));
        // Seat 2 is the member two itself, not a copy.
        QCOMPARE(&seats()[2], &two);
    }

    // A row is complete when no zorble in it is DOWN; UP and SAFE both count.
    void roundComplete_data() {
        // clang-format off
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("complete");
        QTest::newRow("all UP") << "UUUUUUUUUU" << true;
        QTest::newRow("mostly SAFE") << "SSSSSSSSSU" << true;
        QTest::newRow("one DOWN") << "UUUUUUUUUD" << false;
        QTest::newRow("fresh") << "DDDDDDDDDD" << false;
        // clang-format on
    }
    void roundComplete() {
        QFETCH(QString, row);
        QFETCH(bool, complete);
        setRow(game, 2, row);
        // Only seat 2's row is set and asked about.
        QCOMPARE(Rules::roundComplete(game, 2), complete);
    }

    // Each seat wins one round in turn. endRound credits the seat passed in: row 1 is full in both
    // passes, yet seat 2 scores in the second. The round then has no current seat, and beginTurn
    // hands the first turn to that round's winner.
    void roundWinnerRollsFirstInTheNextRound() {
        for (int winner = 1; winner <= 2; ++winner) {
            game.currentSeat = winner;
            setRow(game, 1, QStringLiteral("UUUUUUUUUU"));
            QCOMPARE(Rules::endRound(game, seats(), winner), 1);
            QCOMPARE(game.currentSeat, 0);
            Rules::newRound(game);
            QCOMPARE(rowText(game, 1), QStringLiteral("DDDDDDDDDD"));
            Rules::beginTurn(game, seats());
            QCOMPARE(game.currentSeat, winner);
        }
        // Two newRound calls give round 2, and each seat has one point from its win.
        QCOMPARE(game.roundNumber, 2);
        QCOMPARE(one.score, 1);
        QCOMPARE(two.score, 1);
    }

    // A seat wins when its score has reached playToScore and is above the other seat's. Example:
    // play to 0 with scores 0 and 1 gives seat 2, while 0 and 0 gives nobody.
    void gameWinner_data() {
        // clang-format off
        QTest::addColumn<int>("playto");
        QTest::addColumn<int>("score1");
        QTest::addColumn<int>("score2");
        QTest::addColumn<int>("winner");
        QTest::newRow("nobody there yet") << 5 << 4 << 3 << 0;
        QTest::newRow("seat 1 reaches") << 5 << 5 << 3 << 1;
        QTest::newRow("seat 2 reaches") << 5 << 2 << 5 << 2;
        QTest::newRow("equal scores never win") << 5 << 5 << 5 << 0;
        QTest::newRow("play to 0 before any round") << 0 << 0 << 0 << 0;
        QTest::newRow("play to 0 after one round") << 0 << 0 << 1 << 2;
        QTest::newRow("negative play-to") << -2 << 1 << 0 << 1;
        // clang-format on
    }
    void gameWinner() {
        QFETCH(int, playto);
        QFETCH(int, score1);
        QFETCH(int, score2);
        QFETCH(int, winner);
        game.playToScore = playto;
        one.score = score1;
        two.score = score2;
        QCOMPARE(Rules::gameWinner(game, seats()), winner);
    }

    void newGame() {
        // The scripted dice hand out 1 as the starter, which newGame stores as roundStarter.
        ScriptedDice dice;
        dice.starters = {1};
        // Seat 1 starts with a score and the just-watching flag set, so the reset of both can be
        // seen.
        one = Seat{3, true, QString(), 0, 0};
        two.score = 4;
        setRow(game, 2, QStringLiteral("UUSSUUSSUU"));
        game.roundNumber = 3;
        Rules::newGame(game, seats(), 7, dice);
        QVERIFY(game.playing);
        QCOMPARE(game.playToScore, 7);
        QCOMPARE(one.score + two.score, 0);
        QVERIFY(!one.justWatching);
        QCOMPARE(rowText(game, 2), QStringLiteral("DDDDDDDDDD"));
        QCOMPARE(game.roundNumber, 0);
        QCOMPARE(game.roundStarter, 1);
    }

    // Deterministic seeds keep these bounds from ever flaking; the bounds are generous
    // (chi-square far above its 99.9% point for 5 degrees of freedom, 1% of the trials for the
    // coin) yet catch an off-by-one face or a biased first turn.
    void diceAndFirstTurnAreFair() {
        // Each face is expected 60000 / 6 = 10000 times.
        constexpr int trials = 60000;
        SeededDice dice(20261212);
        // Indexed by face value, so slot 0 stays unused.
        std::array<int, 7> faces{};
        for (int i = 0; i < trials; ++i) {
            const int face = dice.rollDie();
            QVERIFY2(face >= 1 && face <= 6, qPrintable(QString::number(face)));
            ++faces[face];
        }
        double chiSquare = 0;
        const double expected = trials / 6.0;
        for (int face = 1; face <= 6; ++face) {
            chiSquare += std::pow(faces[face] - expected, 2) / expected;
        }
        QVERIFY2(chiSquare < 30.0, qPrintable(QString::number(chiSquare)));

        // Each trial runs a new game, a new round and its first turn, and counts how often seat 1
        // moves first.
        int firstTurnSeat1 = 0;
        for (int i = 0; i < trials; ++i) {
            Rules::newGame(game, seats(), 5, dice);
            Rules::newRound(game);
            Rules::beginTurn(game, seats());
            firstTurnSeat1 += game.currentSeat == 1 ? 1 : 0;
        }
        // The tolerance is trials / 100 = 600 around 30000.
        QVERIFY2(std::abs(firstTurnSeat1 - trials / 2) < trials / 100,
                 qPrintable(QString::number(firstTurnSeat1)));
    }
};

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
