// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "engine/bot.h"
#include "engine/rules.h"
#include "support/boardtext.h"
#include "support/enginefixture.h"

#include <QtTest>

#include <memory>

using OptionalMove = std::optional<bot::botmove>;
Q_DECLARE_METATYPE(OptionalMove)

// The bot plays seat 2 in the strategy table; seat 1 is its opponent.
class TestBot : public QObject {
    Q_OBJECT

    std::unique_ptr<EngineFixture> f;

    // Runs the engine's timers until the game is won; returns what the spectator saw.
    QStringList playout()
    {
        QStringList seen;
        for (int step = 0; step < 200000 && f->runtimers(); ++step) {
            seen << f->conn(4).take();
        }
        seen << f->conn(4).take();
        return seen;
    }

    static void checkwholegame(const QStringList& seen, int playto, const QString& winnername)
    {
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.last(), QStringLiteral("CMD_winner+%1+").arg(winnername));
        QCOMPARE(seen.filter(QStringLiteral("CMD_invalid")).size(), 0);
        const int winner = winnername == QLatin1String("Ruvo") ? 2 : 1;
        QCOMPARE(seen.filter(QStringLiteral("CMD_roundwinner+%1+").arg(winner)).size(), playto);
        QVERIFY(seen.contains(QStringLiteral("CMD_roundwinner+%1+%2+").arg(winner).arg(playto)));
    }

private slots:
    void init()
    {
        f = std::make_unique<EngineFixture>();
        f->join(4, QStringLiteral("Cyd"));
    }

    void strategy_data()
    {
        QTest::addColumn<QString>("opponent");
        QTest::addColumn<QString>("own");
        QTest::addColumn<int>("die1");
        QTest::addColumn<int>("used1");
        QTest::addColumn<int>("die2");
        QTest::addColumn<OptionalMove>("move");
        QTest::newRow("the sum before one die") << "DDDDDDDDDD" << "DDDDDDDDDD" << 4 << 0 << 5
                                                << OptionalMove(bot::botmove{2, 9});
        QTest::newRow("die 1 when the sum is UP") << "DDDDDDDDDD" << "DDDDDDDDUD" << 4 << 0 << 5
                                                  << OptionalMove(bot::botmove{2, 4});
        QTest::newRow("die 2 once die 1 is used") << "DDDDDDDDDD" << "DDDUDDDDUD" << 4 << 1 << 5
                                                  << OptionalMove(bot::botmove{2, 5});
        QTest::newRow("attack an opponent two short") << "UUUUUUUDDU" << "DDDDDUUUUU" << 4 << 0 << 5
                                                      << OptionalMove(bot::botmove{1, 4});
        QTest::newRow("own win before the attack") << "UUUUUUUDDU" << "UUUDUUUUDU" << 4 << 0 << 5
                                                   << OptionalMove(bot::botmove{2, 9});
        QTest::newRow("own row first otherwise") << "UUUUUDDDDD" << "DDDDDDDDDD" << 2 << 0 << 3
                                                 << OptionalMove(bot::botmove{2, 5});
        QTest::newRow("attack when it cannot advance") << "DDDDUDDDDD" << "DSSDUDDUUU" << 2 << 0 << 3
                                                       << OptionalMove(bot::botmove{1, 5});
        QTest::newRow("double 6 never tries 12") << "DDDDDDDDDD" << "DDDDDDDDDD" << 6 << 0 << 6
                                                 << OptionalMove(bot::botmove{2, 6});
        QTest::newRow("never raises its own SAFE") << "DDDDDDDDDD" << "DDSDDSDDDD" << 3 << 0 << 3
                                                   << OptionalMove();
        QTest::newRow("a used die is not offered") << "UUUUUUUUUU" << "DDDDDDDDDD" << 4 << 1 << 5
                                                   << OptionalMove(bot::botmove{1, 5});
    }
    void strategy()
    {
        QFETCH(QString, opponent);
        QFETCH(QString, own);
        QFETCH(int, die1);
        QFETCH(int, used1);
        QFETCH(int, die2);
        QFETCH(OptionalMove, move);
        tgame game;
        setrow(game, 1, opponent);
        setrow(game, 2, own);
        setdice(game, die1, used1, die2, 0);
        QCOMPARE(bot::computermove(game, 2), move);
    }

    void aboturnonedecisionpertick()
    {
        f->dice.starters = {1};
        f->dice.faces = {4, 5, 6, 6};
        f->engine.startgame(QStringLiteral("Cyd+5+"));
        QCOMPARE(f->conn(4).take().last(), QStringLiteral("CMD_nextplayer+2+0"));
        const QStringList expected{"CMD_hisdice+2+4+5+", "CMD_moving+2+m+2+9+2+t+3+",
                                   "CMD_hisdice+2+6+6+", "CMD_moving+2+m+2+6+2+f+1+",
                                   "CMD_endturn+2+"};
        for (const QString& notice : expected) {
            QVERIFY(f->engine.computertimer().isActive());
            f->engine.computertimerTimer();
            QCOMPARE(f->conn(4).take(), QStringList{notice});
        }
        QVERIFY(!f->engine.computertimer().isActive());
        QVERIFY(f->engine.timer1().isActive());
    }

    void thebottakesoveraseatthatstepsbackmidturn()
    {
        f->join(1, QStringLiteral("Ann"));
        f->dice.starters = {0};
        f->dice.faces = {2, 3};
        f->engine.startgame(QStringLiteral("Ann+5+"));
        f->engine.rolldice(QStringLiteral("1+"));
        QVERIFY(!f->engine.computertimer().isActive());
        f->clearsent();

        f->table.player(1).justwatching = true;
        f->engine.armcomputertimer();
        f->engine.computertimerTimer();
        QCOMPARE(f->conn(4).take(), QStringList{"CMD_moving+1+m+1+5+2+t+3+"});
    }

    void aplayerwhotakestheseatbackstopsthebot()
    {
        f->dice.starters = {1};
        f->engine.startgame(QStringLiteral("Cyd+5+"));
        QVERIFY(f->engine.computertimer().isActive());
        f->join(2, QStringLiteral("Bob"));
        f->clearsent();
        f->engine.computertimerTimer();
        QCOMPARE(f->conn(4).take(), QStringList());
        QVERIFY(!f->engine.computertimer().isActive());
    }

    void bottakesafastspeed()
    {
        f->botspeed = 500;
        f->dice.starters = {0};
        f->engine.startgame(QStringLiteral("Cyd+5+"));
        QCOMPARE(f->engine.computertimer().interval(), 500);
    }

    void botagainstbot_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("playto");
        QTest::newRow("seed 1, to 3") << 1u << 3;
        QTest::newRow("seed 2, to 5") << 2u << 5;
        QTest::newRow("seed 3, to 1") << 3u << 1;
    }
    void botagainstbot()
    {
        QFETCH(quint32, seed);
        QFETCH(int, playto);
        f->dice = ScriptedDice(seed);
        f->engine.startgame(QStringLiteral("Cyd+%1+").arg(playto));
        const QStringList seen = playout();
        QVERIFY(!f->engine.game().playing);
        const QString winnername = seen.last().contains(QLatin1String("Ruvo")) ? "Ruvo" : "";
        checkwholegame(seen, playto, winnername);
    }

    // Ann plays seat 1 by requests: she raises the lowest own zorble the dice allow, knocks down
    // nothing, and ends her turn when she cannot raise one.
    void arequesteragainstthebot()
    {
        f->join(1, QStringLiteral("Ann"));
        f->dice = ScriptedDice(11);
        f->engine.startgame(QStringLiteral("Ann+3+"));
        QStringList seen;
        for (int step = 0; step < 200000 && f->engine.game().playing; ++step) {
            const tgame& game = f->engine.game();
            if (game.currentseat == 1 && game.phase == phaseroll) {
                f->engine.rolldice(QStringLiteral("1+"));
            } else if (game.currentseat == 1 && game.phase == phasemove) {
                int choice = 0;
                for (int z = 1; z <= zorblesperrow && choice == 0; ++z) {
                    if (game.zorble(1, z) != UP && rules::matchdice(game, z) != nomatch) {
                        choice = z;
                    }
                }
                if (choice != 0) {
                    f->engine.movepiece(QStringLiteral("1+1+%1+").arg(choice));
                } else {
                    f->engine.endturn(QStringLiteral("1+"));
                }
            } else {
                QVERIFY(f->runtimers());
            }
            seen << f->conn(4).take();
        }
        QVERIFY(f->conn(1).sent.filter(QStringLiteral("CMD_invalid")).isEmpty());
        const QString winnername = seen.last().contains(QLatin1String("Ruvo")) ? "Ruvo" : "Ann";
        checkwholegame(seen, 3, winnername);
    }
};

QTEST_GUILESS_MAIN(TestBot)
#include "tst_bot.moc"
