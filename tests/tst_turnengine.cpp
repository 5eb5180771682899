// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "support/enginefixture.h"

#include <QtTest>

#include <memory>

// Seats 1 and 2 are held by Ann and Bob; Cyd watches as player 4; record 3 is free.
class TestTurnEngine : public QObject {
    Q_OBJECT

    std::unique_ptr<EngineFixture> f;

    void expectall(const QStringList& expected)
    {
        for (int number : {1, 2, 4}) {
            QCOMPARE(f->conn(number).take(), expected);
        }
        QVERIFY(f->conn(3).sent.isEmpty());
    }
    void expectnothing()
    {
        for (RecordingConnection& c : f->conns) {
            QCOMPARE(c.take(), QStringList());
        }
    }
    // A game whose first turn goes to seat 1.
    void begingame(const QString& playto = QStringLiteral("5"))
    {
        f->dice.starters = {0};
        f->engine.startgame(QStringLiteral("Ann+") + playto + QStringLiteral("+"));
        f->clearsent();
    }
    void roll(int seat, int die1, int die2)
    {
        f->dice.faces = {die1, die2};
        f->engine.rolldice(QString::number(seat) + QStringLiteral("+"));
    }
    // Calls the handler named "roll", "move", "undo" or "end" with the payload.
    void request(const QString& handler, const QString& payload)
    {
        if (handler == QLatin1String("roll")) {
            f->engine.rolldice(payload);
        } else if (handler == QLatin1String("move")) {
            f->engine.movepiece(payload);
        } else if (handler == QLatin1String("undo")) {
            f->engine.undo(payload);
        } else {
            f->engine.endturn(payload);
        }
    }
    void move(int seat, int row, int zorble)
    {
        f->engine.movepiece(QStringLiteral("%1+%2+%3+").arg(seat).arg(row).arg(zorble));
    }
    // Seat 1 raises all ten zorbles: 1 and 2, 3 and 4, 5 and 6, then 7 to 10 as sums.
    void seat1winsround()
    {
        const QList<std::array<int, 4>> throws{{1, 2, 1, 2}, {3, 4, 3, 4}, {5, 6, 5, 6},
                                               {1, 6, 7, 0}, {2, 6, 8, 0}, {3, 6, 9, 0},
                                               {4, 6, 10, 0}};
        for (const auto& t : throws) {
            roll(1, t[0], t[1]);
            move(1, 1, t[2]);
            if (t[3] != 0) {
                move(1, 1, t[3]);
            }
        }
    }

private slots:
    void init()
    {
        f = std::make_unique<EngineFixture>();
        f->join(1, QStringLiteral("Ann"));
        f->join(2, QStringLiteral("Bob"));
        f->join(4, QStringLiteral("Cyd"));
    }

    void startgame_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("starter");
        QTest::addColumn<QStringList>("notices");
        QTest::newRow("seat 1 first") << "Ann+7+" << 0
                                      << QStringList{"CMD_startgame+Ann+7++", "CMD_startround+1+",
                                                     "CMD_nextplayer+1+0"};
        QTest::newRow("seat 2 first") << "Ann+3+" << 1
                                      << QStringList{"CMD_startgame+Ann+3++", "CMD_startround+1+",
                                                     "CMD_nextplayer+2+0"};
        QTest::newRow("letters play to 5") << "Ann+ten+" << 0
                                           << QStringList{"CMD_startgame+Ann+5++",
                                                          "CMD_startround+1+", "CMD_nextplayer+1+0"};
        QTest::newRow("third field echoed") << "Ann+4+x+" << 0
                                            << QStringList{"CMD_startgame+Ann+4+x+",
                                                           "CMD_startround+1+", "CMD_nextplayer+1+0"};
    }
    void startgame()
    {
        QFETCH(QString, request);
        QFETCH(int, starter);
        QFETCH(QStringList, notices);
        f->dice.starters = {starter};
        f->engine.startgame(request);
        expectall(notices);
        QVERIFY(f->engine.game().playing);
        QVERIFY(f->conversionerrors.isEmpty());
    }

    void aturn()
    {
        begingame();
        roll(1, 3, 5);
        expectall({"CMD_hisdice+1+3+5+"});
        QCOMPARE(f->engine.game().phase, int(phasemove));

        move(1, 1, 3);
        expectall({"CMD_moving+1+m+1+3+2+f+1+"});

        move(1, 1, 3); // die 1 is used now
        QCOMPARE(f->conn(1).take(), QStringList{"CMD_invalid+1+1+"});
        expectnothing();

        f->engine.undo(QStringLiteral("1+"));
        expectall({"CMD_moving+1+u+1+3+1+f+1+"});
        f->engine.undo(QStringLiteral("1+"));
        QCOMPARE(f->conn(1).take(), QStringList{"CMD_invalid+1+4+"});
        expectnothing();

        move(1, 1, 8); // the sum: both dice used, roll again
        expectall({"CMD_moving+1+m+1+8+2+t+3+"});
        QCOMPARE(f->engine.game().phase, int(phaseroll));
        QCOMPARE(f->engine.game().currentseat, 1);

        roll(1, 2, 2);
        expectall({"CMD_hisdice+1+2+2+"});
        f->engine.endturn(QStringLiteral("1+"));
        expectall({"CMD_endturn+1+"});
        QCOMPARE(f->engine.game().phase, int(phaseended));
    }

    void endturnhandsoverafteronetick()
    {
        begingame();
        roll(1, 3, 5);
        move(1, 1, 3);
        f->engine.endturn(QStringLiteral("1+"));
        f->clearsent();
        QVERIFY(f->engine.timer1().isActive());
        QCOMPARE(f->engine.timer1().interval(), 1000);
        f->engine.timer1Timer();
        expectall({"CMD_nextplayer+2+0"});
        QVERIFY(!f->engine.timer1().isActive());
        // Seat 2 takes its turn; on seat 1's next turn its UP zorble 3 turns SAFE.
        roll(2, 1, 1);
        f->engine.endturn(QStringLiteral("2+"));
        f->engine.timer1Timer();
        f->clearsent();
        QCOMPARE(f->engine.game().currentseat, 1);
        QCOMPARE(f->engine.game().zorble(1, 3), int(SAFE));
    }

    void nextplayerliststhezorblesmadesafe()
    {
        begingame();
        roll(1, 3, 5);
        move(1, 1, 3);
        move(1, 1, 5);
        f->engine.endturn(QStringLiteral("1+"));
        f->engine.timer1Timer();
        roll(2, 6, 6);
        f->engine.endturn(QStringLiteral("2+"));
        f->clearsent();
        f->engine.timer1Timer();
        expectall({"CMD_nextplayer+1+3+5"});
    }

    void ignoredrequests_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("payload");
        QTest::newRow("roll by the other seat") << "roll" << "2+";
        QTest::newRow("roll by a spectator") << "roll" << "4+";
        QTest::newRow("move by the other seat") << "move" << "2+2+3+";
        QTest::newRow("undo by the other seat") << "undo" << "2+";
        QTest::newRow("end turn by the other seat") << "end" << "2+";
        QTest::newRow("row 0") << "move" << "1+0+3+";
        QTest::newRow("row 3") << "move" << "1+3+3+";
        QTest::newRow("zorble 0") << "move" << "1+1+0+";
        QTest::newRow("zorble 11") << "move" << "1+1+11+";
    }
    void ignoredrequests()
    {
        QFETCH(QString, handler);
        QFETCH(QString, payload);
        begingame();
        roll(1, 3, 5);
        f->clearsent();
        const tgame before = f->engine.game();
        request(handler, payload);
        expectnothing();
        QCOMPARE(f->engine.game().zorbles, before.zorbles);
        QCOMPARE(f->engine.game().phase, before.phase);
        QCOMPARE(f->engine.game().die(1).used + f->engine.game().die(2).used, 0);
        QVERIFY(!f->engine.timer1().isActive());
    }

    void moveisignoredbeforethethrowandafterthehandover()
    {
        begingame();
        move(1, 1, 1);
        expectnothing();
        roll(1, 3, 5);
        f->engine.endturn(QStringLiteral("1+"));
        f->clearsent();
        move(1, 1, 3); // turn ended, hand-over pending
        expectnothing();
    }

    void requestsbeforeanygameareignored()
    {
        f->engine.rolldice(QStringLiteral("1+"));
        move(1, 1, 3);
        f->engine.undo(QStringLiteral("1+"));
        f->engine.endturn(QStringLiteral("1+"));
        expectnothing();
    }

    void conversionerrors_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("offending");
        QTest::newRow("roll seat") << "roll" << "one+" << "one";
        QTest::newRow("move row") << "move" << "1+x+3+" << "x";
        QTest::newRow("move zorble missing") << "move" << "1+1" << "";
        QTest::newRow("undo empty") << "undo" << "" << "";
        QTest::newRow("end turn") << "end" << "1z+" << "1z";
    }
    void conversionerrors()
    {
        QFETCH(QString, handler);
        QFETCH(QString, payload);
        QFETCH(QString, offending);
        begingame();
        roll(1, 3, 1);
        f->clearsent();
        request(handler, payload);
        QCOMPARE(f->conversionerrors, QStringList{offending});
        expectnothing();
        QCOMPARE(f->engine.game().phase, int(phasemove));
    }

    void roundpauseisseventicks()
    {
        begingame(QStringLiteral("2"));
        seat1winsround();
        QStringList last = f->conn(4).take();
        QCOMPARE(last.mid(last.size() - 2),
                 (QStringList{"CMD_moving+1+m+1+10+2+t+3+", "CMD_roundwinner+1+1+"}));
        QCOMPARE(f->engine.game().currentseat, 0);
        f->clearsent();

        for (int tick = 1; tick < 7; ++tick) {
            f->engine.rolldice(QStringLiteral("1+"));
            f->engine.undo(QStringLiteral("1+"));
            f->engine.endturn(QStringLiteral("1+"));
            f->engine.timer1Timer();
            expectnothing();
            QVERIFY(f->engine.timer1().isActive());
        }
        f->engine.timer1Timer();
        expectall({"CMD_startround+2+", "CMD_nextplayer+1+0"});
        QVERIFY(!f->engine.timer1().isActive());
    }

    void thegameendsafterthelastround()
    {
        begingame(QStringLiteral("1"));
        seat1winsround();
        f->clearsent();
        for (int tick = 0; tick < 7; ++tick) {
            f->engine.timer1Timer();
        }
        expectall({"CMD_winner+Ann+"});
        QVERIFY(!f->engine.game().playing);
        QVERIFY(!f->engine.timer1().isActive());
        QVERIFY(!f->engine.computertimer().isActive());
    }

    void startgameduringagamecancelspendingtimers()
    {
        begingame();
        roll(1, 3, 5);
        f->engine.endturn(QStringLiteral("1+"));
        f->table.player(2).justwatching = true;
        QVERIFY(f->engine.timer1().isActive());

        f->dice.starters = {0};
        f->engine.startgame(QStringLiteral("Ann+5+"));
        QVERIFY(!f->engine.timer1().isActive());
        QVERIFY(!f->engine.computertimer().isActive());
        QCOMPARE(f->engine.game().currentseat, 1);
        QVERIFY(!f->table.player(2).justwatching);
    }

    void refusalstoanemptybotseatgonowhere()
    {
        f->table.release(2);
        f->dice.starters = {1};
        f->engine.startgame(QStringLiteral("Ann+5+"));
        QVERIFY(f->engine.computertimer().isActive());
        roll(2, 3, 5);
        f->clearsent();
        move(2, 2, 4);
        f->engine.undo(QStringLiteral("2+"));
        expectnothing();
    }

    void botspeedisreadateveryarming()
    {
        f->table.release(2);
        f->botspeed = 500;
        f->dice.starters = {1};
        f->engine.startgame(QStringLiteral("Ann+5+"));
        QCOMPARE(f->engine.computertimer().interval(), 500);
        f->botspeed = 2000;
        f->engine.computertimerTimer(); // the bot rolls, which arms the timer again
        QCOMPARE(f->engine.computertimer().interval(), 2000);
        QVERIFY(f->engine.computertimer().isActive());
    }

    void snapshotcarriesthegame()
    {
        begingame(QStringLiteral("4"));
        roll(1, 3, 5);
        move(1, 1, 3);
        f->table.player(2).score = 2;
        const msg::Snapshot s = f->engine.snapshot();
        QCOMPARE(s.currentseat, 1);
        QCOMPARE(s.playtoscore, 4);
        QCOMPARE(s.phase, int(phasemove));
        QCOMPARE((QList<int>{s.die1, s.used1, s.die2, s.used2}), (QList<int>{3, 1, 5, 0}));
        QCOMPARE(s.score2, 2);
        QCOMPARE(s.zorbles[0][2], int(UP));
        QCOMPARE(s.zorbles[1][2], int(DOWN));
    }
};

QTEST_GUILESS_MAIN(TestTurnEngine)
#include "tst_turnengine.moc"
