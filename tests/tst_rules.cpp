// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "engine/dicesource.h"
#include "engine/rules.h"
#include "support/boardtext.h"
#include "support/scripteddice.h"

#include <QtTest>

#include <cmath>

class TestRules : public QObject {
    Q_OBJECT

    tgame game;
    tseat one, two;
    tseats seats() { return {one, two}; }

private slots:
    void init()
    {
        game = tgame{};
        one = tseat{};
        two = tseat{};
    }

    void matchdice_data()
    {
        QTest::addColumn<int>("die1");
        QTest::addColumn<int>("used1");
        QTest::addColumn<int>("die2");
        QTest::addColumn<int>("used2");
        QTest::addColumn<int>("zorble");
        QTest::addColumn<int>("kind");
        QTest::newRow("die 1") << 3 << 0 << 5 << 0 << 3 << int(kinddie1);
        QTest::newRow("die 2") << 3 << 0 << 5 << 0 << 5 << int(kinddie2);
        QTest::newRow("sum") << 2 << 0 << 5 << 0 << 7 << int(kindsum);
        QTest::newRow("no match") << 2 << 0 << 5 << 0 << 4 << int(nomatch);
        QTest::newRow("double goes to die 1 first") << 3 << 0 << 3 << 0 << 3 << int(kinddie1);
        QTest::newRow("double then die 2") << 3 << 1 << 3 << 0 << 3 << int(kinddie2);
        QTest::newRow("double sum while both free") << 3 << 0 << 3 << 0 << 6 << int(kindsum);
        QTest::newRow("double sum once one is used") << 3 << 1 << 3 << 0 << 6 << int(nomatch);
        QTest::newRow("used die 1 does not match") << 4 << 1 << 2 << 0 << 4 << int(nomatch);
        QTest::newRow("sum needs both free") << 4 << 0 << 2 << 1 << 6 << int(nomatch);
        QTest::newRow("sum above 10 names nothing") << 6 << 0 << 6 << 0 << 10 << int(nomatch);
        QTest::newRow("before any throw") << 0 << 0 << 0 << 0 << 1 << int(nomatch);
    }
    void matchdice()
    {
        QFETCH(int, die1);
        QFETCH(int, used1);
        QFETCH(int, die2);
        QFETCH(int, used2);
        QFETCH(int, zorble);
        QFETCH(int, kind);
        setdice(game, die1, used1, die2, used2);
        QCOMPARE(int(rules::matchdice(game, zorble)), kind);
    }

    // Moves by seat 1; row 1 is its own, row 2 the opponent's.
    void applymove_data()
    {
        QTest::addColumn<QString>("row1");
        QTest::addColumn<QString>("row2");
        QTest::addColumn<int>("die1");
        QTest::addColumn<int>("die2");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("zorble");
        QTest::addColumn<int>("refused");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("bothused");
        QTest::addColumn<QString>("row1after");
        QTest::addColumn<QString>("row2after");

        QTest::newRow("raise own DOWN with die 1") << "DDDDDDDDDD" << "DDDDDDDDDD" << 3 << 5 << 1 << 3
                                                    << 0 << int(kinddie1) << false
                                                    << "DDUDDDDDDD" << "DDDDDDDDDD";
        QTest::newRow("raise own SAFE") << "DDSDDDDDDD" << "DDDDDDDDDD" << 1 << 3 << 1 << 3 << 0
                                        << int(kinddie2) << false << "DDUDDDDDDD" << "DDDDDDDDDD";
        QTest::newRow("sum uses both dice") << "DDDDDDDDDD" << "DDDDDDDDDD" << 2 << 5 << 1 << 7 << 0
                                            << int(kindsum) << true << "DDDDDDUDDD" << "DDDDDDDDDD";
        QTest::newRow("knock down opponent's UP") << "DDDDDDDDDD" << "DDDDUDDDDD" << 5 << 1 << 2 << 5
                                                  << 0 << int(kinddie1) << false << "DDDDDDDDDD"
                                                  << "DDDDDDDDDD";
        QTest::newRow("no match refused 1") << "DDDDDDDDDD" << "DDDDDDDDDD" << 2 << 5 << 1 << 4
                                            << int(refusednomatch) << 0 << false << "DDDDDDDDDD"
                                            << "DDDDDDDDDD";
        QTest::newRow("own UP refused 2") << "DDUDDDDDDD" << "DDDDDDDDDD" << 3 << 5 << 1 << 3
                                          << int(refusedalreadyup) << 0 << false << "DDUDDDDDDD"
                                          << "DDDDDDDDDD";
        QTest::newRow("opponent's DOWN refused 3") << "DDDDDDDDDD" << "DDDDDDDDDD" << 3 << 5 << 2 << 3
                                                   << int(refusedcannotmove) << 0 << false
                                                   << "DDDDDDDDDD" << "DDDDDDDDDD";
        QTest::newRow("opponent's SAFE refused 3") << "DDDDDDDDDD" << "DDSDDDDDDD" << 3 << 5 << 2 << 3
                                                   << int(refusedcannotmove) << 0 << false
                                                   << "DDDDDDDDDD" << "DDSDDDDDDD";
        QTest::newRow("sum refused 2 keeps both dice") << "DDDDDDUDDD" << "DDDDDDDDDD" << 2 << 5 << 1
                                                       << 7 << int(refusedalreadyup) << 0 << false
                                                       << "DDDDDDUDDD" << "DDDDDDDDDD";
        QTest::newRow("sum refused 3 keeps both dice") << "DDDDDDDDDD" << "DDDDDDDDDD" << 2 << 5 << 2
                                                       << 7 << int(refusedcannotmove) << 0 << false
                                                       << "DDDDDDDDDD" << "DDDDDDDDDD";
        QTest::newRow("double 6 has no sum") << "DDDDDDDDDD" << "DDDDDDDDDD" << 6 << 6 << 1 << 10
                                             << int(refusednomatch) << 0 << false << "DDDDDDDDDD"
                                             << "DDDDDDDDDD";
    }
    void applymove()
    {
        QFETCH(QString, row1);
        QFETCH(QString, row2);
        QFETCH(int, die1);
        QFETCH(int, die2);
        QFETCH(int, row);
        QFETCH(int, zorble);
        QFETCH(int, refused);
        QFETCH(int, kind);
        QFETCH(bool, bothused);
        QFETCH(QString, row1after);
        QFETCH(QString, row2after);
        setrow(game, 1, row1);
        setrow(game, 2, row2);
        setdice(game, die1, 0, die2, 0);
        one.lastzorble = 9;
        one.lastrow = 2;

        const rules::moveresult result = rules::applymove(game, seats(), 1, row, zorble);

        QCOMPARE(result.refused, refused);
        QCOMPARE(rowtext(game, 1), row1after);
        QCOMPARE(rowtext(game, 2), row2after);
        if (refused != 0) {
            QCOMPARE(game.die(1).used + game.die(2).used, 0);
            QCOMPARE(one.lastzorble, 9);
            QCOMPARE(one.lastrow, 2);
            return;
        }
        QCOMPARE(int(result.kind), kind);
        QCOMPARE(result.bothused, bothused);
        QCOMPARE(result.state, game.zorble(row, zorble));
        QCOMPARE(game.die(1).used, kind == kinddie2 ? 0 : 1);
        QCOMPARE(game.die(2).used, kind == kinddie1 ? 0 : 1);
        QCOMPARE(one.lastzorble, zorble);
        QCOMPARE(one.lastrow, row);
    }

    void doubleservesthesamenumbertwice()
    {
        setrow(game, 2, QStringLiteral("DDUDDDDDDD"));
        setdice(game, 3, 0, 3, 0);
        QCOMPARE(int(rules::applymove(game, seats(), 1, 1, 3).kind), int(kinddie1));
        const rules::moveresult second = rules::applymove(game, seats(), 1, 2, 3);
        QCOMPARE(int(second.kind), int(kinddie2));
        QVERIFY(second.bothused);
        QCOMPARE(rowtext(game, 1), QStringLiteral("DDUDDDDDDD"));
        QCOMPARE(rowtext(game, 2), QStringLiteral("DDDDDDDDDD"));
    }

    void undo_data()
    {
        QTest::addColumn<QString>("row1");
        QTest::addColumn<QString>("row2");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("zorble");
        QTest::addColumn<bool>("thrownsince"); // a new throw came after the move
        QTest::addColumn<int>("kind");         // dice given back, 0 when refused
        QTest::addColumn<QString>("row1after");
        QTest::addColumn<QString>("row2after");

        QTest::newRow("own raise with die 1") << "DDDDDDDDDD" << "DDDDDDDDDD" << 1 << 3 << false
                                              << int(kinddie1) << "DDDDDDDDDD" << "DDDDDDDDDD";
        QTest::newRow("own raise with the sum") << "DDDDDDDDDD" << "DDDDDDDDDD" << 1 << 8 << false
                                                << int(kindsum) << "DDDDDDDDDD" << "DDDDDDDDDD";
        QTest::newRow("knock-down restored UP") << "DDDDDDDDDD" << "DDDDUDDDDD" << 2 << 5 << false
                                                << int(kinddie2) << "DDDDDDDDDD" << "DDDDUDDDDD";
        QTest::newRow("raised SAFE ends DOWN") << "DDSDDDDDDD" << "DDDDDDDDDD" << 1 << 3 << false
                                               << int(kinddie1) << "DDDDDDDDDD" << "DDDDDDDDDD";
        QTest::newRow("refused after a new throw") << "DDDDDDDDDD" << "DDDDDDDDDD" << 1 << 3 << true
                                                   << 0 << "DDUDDDDDDD" << "DDDDDDDDDD";
    }
    void undo()
    {
        QFETCH(QString, row1);
        QFETCH(QString, row2);
        QFETCH(int, row);
        QFETCH(int, zorble);
        QFETCH(bool, thrownsince);
        QFETCH(int, kind);
        QFETCH(QString, row1after);
        QFETCH(QString, row2after);
        setrow(game, 1, row1);
        setrow(game, 2, row2);
        setdice(game, 3, 0, 5, 0);
        QCOMPARE(rules::applymove(game, seats(), 1, row, zorble).refused, 0);
        if (thrownsince) {
            setdice(game, 3, 0, 5, 0);
        }

        const rules::undoresult result = rules::applyundo(game, seats(), 1);

        QCOMPARE(rowtext(game, 1), row1after);
        QCOMPARE(rowtext(game, 2), row2after);
        if (kind == 0) {
            QCOMPARE(result.refused, int(refusedundo));
            return;
        }
        QCOMPARE(result.refused, 0);
        QCOMPARE(int(result.kind), kind);
        QCOMPARE(result.row, row);
        QCOMPARE(result.zorble, zorble);
        QCOMPARE(result.state, game.zorble(row, zorble));
        QVERIFY(!result.bothused);
        QCOMPARE(game.die(1).used + game.die(2).used, 0);
        // Exactly one move can be taken back.
        QCOMPARE(rules::applyundo(game, seats(), 1).refused, int(refusedundo));
    }

    void undowithnothingmovedisrefused()
    {
        setdice(game, 3, 1, 5, 0);
        QCOMPARE(rules::applyundo(game, seats(), 1).refused, int(refusedundo));
    }

    void beginturn_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("row1");
        QTest::addColumn<QString>("row2");
        QTest::addColumn<int>("next");
        QTest::addColumn<QList<int>>("madesafe");
        QTest::addColumn<QString>("row1after");
        QTest::addColumn<QString>("row2after");
        QTest::newRow("seat 1 to 2") << 1 << "UUDDDDDDDD" << "DUDDUDDDSU" << 2 << QList<int>{2, 5, 10}
                                     << "UUDDDDDDDD" << "DSDDSDDDSS";
        QTest::newRow("seat 2 wraps to 1") << 2 << "DDUDDDDDDD" << "UDDDDDDDDD" << 1 << QList<int>{3}
                                           << "DDSDDDDDDD" << "UDDDDDDDDD";
        QTest::newRow("nothing UP") << 0 << "DDSDDDDDDD" << "UUUUUUUUUU" << 1 << QList<int>{}
                                    << "DDSDDDDDDD" << "UUUUUUUUUU";
    }
    void beginturn()
    {
        QFETCH(int, current);
        QFETCH(QString, row1);
        QFETCH(QString, row2);
        QFETCH(int, next);
        QFETCH(QList<int>, madesafe);
        QFETCH(QString, row1after);
        QFETCH(QString, row2after);
        game.currentseat = current;
        game.phase = phaseended;
        setrow(game, 1, row1);
        setrow(game, 2, row2);
        setdice(game, 4, 1, 2, 0);
        seats()[next].lastzorble = 4;
        seats()[next].lastrow = 1;

        QCOMPARE(rules::beginturn(game, seats()), madesafe);
        QCOMPARE(game.currentseat, next);
        QCOMPARE(game.phase, int(phaseroll));
        QCOMPARE(game.die(1).value + game.die(1).used + game.die(2).value + game.die(2).used, 0);
        QCOMPARE(seats()[next].lastzorble, 0);
        QCOMPARE(rowtext(game, 1), row1after);
        QCOMPARE(rowtext(game, 2), row2after);
    }

    void roundcomplete_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("complete");
        QTest::newRow("all UP") << "UUUUUUUUUU" << true;
        QTest::newRow("mostly SAFE") << "SSSSSSSSSU" << true;
        QTest::newRow("one DOWN") << "UUUUUUUUUD" << false;
        QTest::newRow("fresh") << "DDDDDDDDDD" << false;
    }
    void roundcomplete()
    {
        QFETCH(QString, row);
        QFETCH(bool, complete);
        setrow(game, 2, row);
        QCOMPARE(rules::roundcomplete(game, 2), complete);
    }

    void roundwinnerrollsfirstinthenextround()
    {
        for (int winner = 1; winner <= 2; ++winner) {
            game.currentseat = winner;
            setrow(game, 1, QStringLiteral("UUUUUUUUUU"));
            QCOMPARE(rules::endround(game, seats(), winner), 1);
            QCOMPARE(game.currentseat, 0);
            rules::newround(game);
            QCOMPARE(rowtext(game, 1), QStringLiteral("DDDDDDDDDD"));
            rules::beginturn(game, seats());
            QCOMPARE(game.currentseat, winner);
        }
        QCOMPARE(game.roundnumber, 2);
        QCOMPARE(one.score, 1);
        QCOMPARE(two.score, 1);
    }

    void gamewinner_data()
    {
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
    }
    void gamewinner()
    {
        QFETCH(int, playto);
        QFETCH(int, score1);
        QFETCH(int, score2);
        QFETCH(int, winner);
        game.playtoscore = playto;
        one.score = score1;
        two.score = score2;
        QCOMPARE(rules::gamewinner(game, seats()), winner);
    }

    void newgame_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("playtoscore");
        QTest::newRow("number") << "7" << 7;
        QTest::newRow("letters") << "abc" << 5;
        QTest::newRow("empty") << "" << 5;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-3" << -3;
    }
    void newgame()
    {
        QFETCH(QString, text);
        QFETCH(int, playtoscore);
        ScriptedDice dice;
        dice.starters = {1};
        one = tseat{3, true, QString(), 0, 0};
        two.score = 4;
        setrow(game, 2, QStringLiteral("UUSSUUSSUU"));
        rules::newgame(game, seats(), text, dice);
        QVERIFY(game.playing);
        QCOMPARE(game.playtoscore, playtoscore);
        QCOMPARE(one.score + two.score, 0);
        QVERIFY(!one.justwatching);
        QCOMPARE(rowtext(game, 2), QStringLiteral("DDDDDDDDDD"));
        QCOMPARE(game.roundnumber, 0);
        QCOMPARE(game.roundstarter, 1);
    }

    // Deterministic seeds keep these bounds from ever flaking; the bounds are generous
    // (chi-square far above its 99.9% point for 5 degrees of freedom, 1% of the trials for the
    // coin) yet catch an off-by-one face or a biased first turn.
    void diceandfirstturnarefair()
    {
        constexpr int trials = 60000;
        SeededDice dice(20261212);
        std::array<int, 7> faces{};
        for (int i = 0; i < trials; ++i) {
            const int face = dice.rolldie();
            QVERIFY2(face >= 1 && face <= 6, qPrintable(QString::number(face)));
            ++faces[face];
        }
        double chisquare = 0;
        const double expected = trials / 6.0;
        for (int face = 1; face <= 6; ++face) {
            chisquare += std::pow(faces[face] - expected, 2) / expected;
        }
        QVERIFY2(chisquare < 30.0, qPrintable(QString::number(chisquare)));

        int firstturnseat1 = 0;
        for (int i = 0; i < trials; ++i) {
            rules::newgame(game, seats(), QStringLiteral("5"), dice);
            rules::newround(game);
            rules::beginturn(game, seats());
            firstturnseat1 += game.currentseat == 1 ? 1 : 0;
        }
        QVERIFY2(std::abs(firstturnseat1 - trials / 2) < trials / 100,
                 qPrintable(QString::number(firstturnseat1)));
    }
};

QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
