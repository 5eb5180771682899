// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "engine/bot.h"
#include "engine/rules.h"
#include "support/boardtext.h"
#include "support/enginefixture.h"

#include <QtTest>

#include <memory>

using OptionalMove = std::optional<Bot::BotMove>;
// Registers the optional move with Qt's meta-type system so a QTest data column can hold it and
// QFETCH can read it back; an empty OptionalMove is the expected answer when the bot is to make no
// move at all.
Q_DECLARE_METATYPE(OptionalMove)

// The bot plays seat 2 in the strategy table; seat 1 is its opponent. Nobody sits at first.
class TestBot : public QObject {
    Q_OBJECT

    std::unique_ptr<EngineFixture> f;

    // Runs the engine's timers until the game is won; returns every broadcast.
    QStringList playOut() {
        QStringList seen;
        // Stops when runTimers() returns false or after 200000 steps, so a game that never reaches
        // its winner ends the loop and then fails checkWholeGame instead of hanging the run.
        for (int step = 0; step < 200000 && f->runTimers(); ++step) {
            seen << f->table.takeBroadcasts();
        }
        // Collects what the last timer run broadcast, which the loop leaves untaken when
        // runTimers() returns false on its final check.
        seen << f->table.takeBroadcasts();
        return seen;
    }

    // The last broadcast must name the winner, and the winner's seat must have exactly playTo
    // round-winner notices, one of them carrying playTo itself: for playTo 3 and "Ruvo", three
    // broadcasts contain "CMD_roundwinner+2+" and one is "CMD_roundwinner+2+3+".
    static void checkWholeGame(const QStringList& seen, int playTo, const QString& winnerName) {
        // Guards the calls to last() below, which are undefined on an empty list.
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen.last(), QStringLiteral("CMD_winner+%1+").arg(winnerName));
        // Only the name "Ruvo" maps to seat 2; any other name, an empty one included, counts as
        // seat 1.
        const int winner = winnerName == QLatin1String("Ruvo") ? 2 : 1;
        // filter() matches substrings, so every notice for this seat counts, whatever score
        // follows the seat number.
        QCOMPARE(seen.filter(QStringLiteral("CMD_roundwinner+%1+").arg(winner)).size(), playTo);
        QVERIFY(seen.contains(QStringLiteral("CMD_roundwinner+%1+%2+").arg(winner).arg(playTo)));
    }

    // The columns of a position table: the opponent's row, the bot's own, the dice and the move.
    static void positionColumns() {
        // These names must match the QFETCH names in tablePosition(); levels_data adds its own
        // level column before calling this.
        QTest::addColumn<QString>("opponent");
        QTest::addColumn<QString>("own");
        QTest::addColumn<int>("die1");
        QTest::addColumn<bool>("used1");
        QTest::addColumn<int>("die2");
        // An empty OptionalMove means the bot is expected to choose no move.
        QTest::addColumn<OptionalMove>("move");
    }
    // The position of the current table row: the opponent's row, the bot's own (seat 2) and the
    // dice.
    static Game tablePosition() {
        // QFETCH reads the data row of the test function that is running, so this helper works
        // only when called from strategy() or levels() during a data row.
        QFETCH(QString, opponent);
        QFETCH(QString, own);
        QFETCH(int, die1);
        QFETCH(bool, used1);
        QFETCH(int, die2);
        Game game;
        setRow(game, 1, opponent);
        setRow(game, 2, own);
        // Die 2 is always passed as unused; only die 1's used flag comes from the table.
        setDice(game, die1, used1, die2, false);
        return game;
    }

private slots:
    // Runs before each test function and each data row, so every case gets a fresh fixture with
    // its own dice script, seats and broadcasts.
    void init() { f = std::make_unique<EngineFixture>(); }

    void strategy_data() {
        // In each expected BotMove the first number is the row's seat and the second the zorble:
        // with dice 4 and 5 and an all-DOWN own row, {2, 9} raises the bot's zorble 9, the sum of
        // the dice.
        positionColumns();
        // clang-format off
        QTest::newRow("the sum before one die") << "DDDDDDDDDD" << "DDDDDDDDDD" << 4 << false << 5
                                                << OptionalMove(Bot::BotMove{2, 9});
        QTest::newRow("die 1 when the sum is UP") << "DDDDDDDDDD" << "DDDDDDDDUD" << 4 << false << 5
                                                  << OptionalMove(Bot::BotMove{2, 4});
        QTest::newRow("die 2 once die 1 is used") << "DDDDDDDDDD" << "DDDUDDDDUD" << 4 << true << 5
                                                  << OptionalMove(Bot::BotMove{2, 5});
        QTest::newRow("attack an opponent two short") << "UUUUUUUDDU" << "DDDDDUUUUU" << 4 << false << 5
                                                      << OptionalMove(Bot::BotMove{1, 4});
        QTest::newRow("own win before the attack") << "UUUUUUUDDU" << "UUUDUUUUDU" << 4 << false << 5
                                                   << OptionalMove(Bot::BotMove{2, 9});
        QTest::newRow("own row first otherwise") << "UUUUUDDDDD" << "DDDDDDDDDD" << 2 << false << 3
                                                 << OptionalMove(Bot::BotMove{2, 5});
        QTest::newRow("attack when it cannot advance") << "DDDDUDDDDD" << "DSSDUDDUUU" << 2 << false << 3
                                                       << OptionalMove(Bot::BotMove{1, 5});
        // The sum 12 is past zorble 10, the last in a row, so the move expected is zorble 6.
        QTest::newRow("double 6 never tries 12") << "DDDDDDDDDD" << "DDDDDDDDDD" << 6 << false << 6
                                                 << OptionalMove(Bot::BotMove{2, 6});
        // Dice 3 and 3 reach zorble 3 and the sum 6, both SAFE in the bot's row, and no move is
        // expected.
        QTest::newRow("never raises its own SAFE") << "DDDDDDDDDD" << "DDSDDSDDDD" << 3 << false << 3
                                                   << OptionalMove();
        // With die 1 marked used, the expected move rests on die 2's 5 alone; here that is zorble
        // 5 of seat 1's row.
        QTest::newRow("a used die is not offered") << "UUUUUUUUUU" << "DDDDDDDDDD" << 4 << true << 5
                                                   << OptionalMove(Bot::BotMove{1, 5});
        // clang-format on
    }
    void strategy() {
        QFETCH(OptionalMove, move);
        // computerMove takes no level; levels() below covers chooseMove with one.
        QCOMPARE(Bot::computerMove(tablePosition(), 2), move);
    }

    // Each level's choice where it is known; the bot plays seat 2.
    void levels_data() {
        QTest::addColumn<int>("level");
        positionColumns();
        // clang-format off
        const int classic = int(BotLevel::Classic);
        const int strong = int(BotLevel::Strong);
        const int expert = int(BotLevel::Expert);
        QTest::newRow("classic ends the turn with a SAFE 9")  << classic << "DDDDDDDDDD" << "DDDUUDDDSD" << 4 << false << 5 << OptionalMove();
        QTest::newRow("strong raises the SAFE 9 by the sum")  << strong  << "DDDDDDDDDD" << "DDDUUDDDSD" << 4 << false << 5 << OptionalMove(Bot::BotMove{2, 9});
        QTest::newRow("strong raises a SAFE with the last die") << strong << "DDDDDDDDDD" << "DDDDSDDDDD" << 4 << true << 5 << OptionalMove(Bot::BotMove{2, 5});
        // Every zorble that dice 4 and 6 reach in the bot's row (4, 6 and their sum 10) is already
        // SAFE or UP, and the strong bot keeps its SAFE 4 and makes no move.
        QTest::newRow("strong keeps a SAFE that earns no throw") << strong << "DDDDDDDDDD" << "DDDSDUDDDU" << 4 << false << 6 << OptionalMove();
        QTest::newRow("strong: the sum before one die")       << strong  << "DDDDDDDDDD" << "DDDDDDDDDD" << 4 << false << 5 << OptionalMove(Bot::BotMove{2, 9});
        QTest::newRow("strong: its own move before an attack") << strong << "DDDUDDDDDD" << "DDDDDDDDUD" << 4 << false << 5 << OptionalMove(Bot::BotMove{2, 4});
        QTest::newRow("expert: the hard 9 over an easy 4 and 5") << expert << "DDDDDDDDDD" << "DDDDDDDDDD" << 4 << false << 5 << OptionalMove(Bot::BotMove{2, 9});
        // Dice 1 and 5 reach zorbles 1, 5 and their sum 6; the expert is expected to take zorble 1
        // first.
        QTest::newRow("expert: the hard 1 and 5 over an easy 6") << expert << "DDDDDDDDDD" << "DDDDDDDDDD" << 1 << false << 5 << OptionalMove(Bot::BotMove{2, 1});
        QTest::newRow("expert: its own hard 9 over an attack on 4") << expert << "DDDUDDDDDD" << "DDDDDDDDDD" << 4 << false << 5 << OptionalMove(Bot::BotMove{2, 9});
        // Zorble 9 is the bot's only DOWN zorble, and 4 + 5 reaches it.
        QTest::newRow("expert wins the round at once")        << expert << "UUUUUUUUUU" << "SSSSSSSSDS" << 4 << false << 5 << OptionalMove(Bot::BotMove{2, 9});
        // Raising 3 and 5 in either order ends in the same position; die 1's move comes first.
        QTest::newRow("expert: of two equal orders, die 1's first (5, 3)") << expert << "DDDDDDDDDD" << "DDDDDDDUDD" << 5 << false << 3 << OptionalMove(Bot::BotMove{2, 5});
        // Both rows start with the bot's zorble 8 UP; the expected move is die 1's face in each, 5
        // in the row above and 3 here.
        QTest::newRow("expert: of two equal orders, die 1's first (3, 5)") << expert << "DDDDDDDDDD" << "DDDDDDDUDD" << 3 << false << 5 << OptionalMove(Bot::BotMove{2, 3});
        // clang-format on
    }
    void levels() {
        QFETCH(int, level);
        QFETCH(OptionalMove, move);
        // The level comes from the data row, cast back from the int column.
        QCOMPARE(Bot::chooseMove(tablePosition(), 2, BotLevel(level)), move);
    }

    // A whole game at each level through the engine: the bot plays both seats, never makes a
    // move the host refuses, and the game reaches its winner.
    void aWholeGameAtEachLevel_data() {
        QTest::addColumn<int>("level");
        QTest::newRow("classic") << int(BotLevel::Classic);
        QTest::newRow("strong") << int(BotLevel::Strong);
        QTest::newRow("expert") << int(BotLevel::Expert);
    }
    void aWholeGameAtEachLevel() {
        QFETCH(int, level);
        // A seeded ScriptedDice makes each level's game the same on every run, as in
        // botAgainstBot.
        f->dice = ScriptedDice(5);
        QList<int> asked;
        // The callback records each seat the engine asks about and answers the row's level for
        // every seat.
        f->engine.setBotLevel([&](int seat) {
            asked << seat;
            return BotLevel(level);
        });
        f->engine.startGame(QStringLiteral("Cyd"), 3);
        const QStringList seen = playOut();
        // As in botAgainstBot, nothingSentAlone() holding is how these tests see that the host
        // refused no bot move.
        QVERIFY(f->table.nothingSentAlone());
        // Both seats were asked for a level, so the bot played each of them.
        QVERIFY(asked.contains(1) && asked.contains(2));
        // The winner notice names "Ruvo" for seat 2; otherwise seat 1 won, and the test expects
        // that notice to carry an empty name since nobody sits in seat 1.
        const QString winnerName = seen.last().contains(QLatin1String("Ruvo")) ? "Ruvo" : "";
        checkWholeGame(seen, 3, winnerName);
    }

    void aBotTurnOneDecisionPerTick() {
        // With these starters the game opens on seat 2, the bot's, as the nextplayer check below
        // confirms; the faces give the throws 4 + 5 and then 6 + 6.
        f->dice.starters = {1};
        f->dice.faces = {4, 5, 6, 6};
        f->engine.startGame(QStringLiteral("Cyd"), 5);
        QCOMPARE(f->table.takeBroadcasts().last(), QStringLiteral("CMD_nextplayer+2+0"));
        // Each tick must broadcast exactly one of these, in this order: the 4 and 5 throw raises
        // zorble 9, the double 6 raises zorble 6, and the turn ends.
        const QStringList expected{"CMD_hisdice+2+4+5+", "CMD_moving+2+m+2+9+2+t+3+",
                                   "CMD_hisdice+2+6+6+", "CMD_moving+2+m+2+6+2+f+1+",
                                   "CMD_endturn+2+"};
        for (const QString& notice : expected) {
            // The bot timer must still be running before each tick, or the turn would stall
            // between decisions.
            QVERIFY(f->engine.botTimer().isActive());
            f->engine.botTick();
            QCOMPARE(f->table.takeBroadcasts(), QStringList{notice});
        }
        // Once the turn has ended the bot timer is off and the hand-over timer runs instead.
        QVERIFY(!f->engine.botTimer().isActive());
        QVERIFY(f->engine.handOverTimer().isActive());
    }

    void theBotTakesOverASeatThatStepsBackMidTurn() {
        f->table.sit(1, QStringLiteral("Ann"));
        // These starters give seat 1 the first turn, so Ann can roll at once; the faces 2 and 3
        // are her throw.
        f->dice.starters = {0};
        f->dice.faces = {2, 3};
        f->engine.startGame(QStringLiteral("Ann"), 5);
        f->engine.rollDice(1);
        // While a person holds the seat the bot timer stays off.
        QVERIFY(!f->engine.botTimer().isActive());
        // Drops the notices from the start and the roll so only the bot's move is compared.
        f->table.clear();

        f->table.seat(1).justWatching = true;
        f->engine.armBotTimer();
        // The timer is armed by hand after the seat change, and one tick then plays Ann's open
        // throw: 2 + 3 raises zorble 5 of seat 1.
        f->engine.botTick();
        QCOMPARE(f->table.takeBroadcasts(), QStringList{"CMD_moving+1+m+1+5+2+t+3+"});
    }

    void aPlayerWhoTakesTheSeatBackStopsTheBot() {
        f->dice.starters = {1};
        f->engine.startGame(QStringLiteral("Cyd"), 5);
        QVERIFY(f->engine.botTimer().isActive());
        // Bob sits in seat 2 while a bot decision is pending; the next tick must broadcast nothing
        // and leave the timer stopped.
        f->table.sit(2, QStringLiteral("Bob"));
        f->table.clear();
        f->engine.botTick();
        QCOMPARE(f->table.takeBroadcasts(), QStringList());
        QVERIFY(!f->engine.botTimer().isActive());
    }

    void botTakesAFastSpeed() {
        // The fixture's bot speed becomes the bot timer's interval in milliseconds.
        f->botSpeed = 500;
        f->dice.starters = {0};
        f->engine.startGame(QStringLiteral("Cyd"), 5);
        QCOMPARE(f->engine.botTimer().interval(), 500);
    }

    void botAgainstBot_data() {
        // clang-format off
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("playTo");
        // Each seed scripts a different game; playTo 1 covers a game decided by a single round.
        QTest::newRow("seed 1, to 3") << 1u << 3;
        QTest::newRow("seed 2, to 5") << 2u << 5;
        QTest::newRow("seed 3, to 1") << 3u << 1;
        // clang-format on
    }
    void botAgainstBot() {
        QFETCH(quint32, seed);
        QFETCH(int, playTo);
        f->dice = ScriptedDice(seed);
        f->engine.startGame(QStringLiteral("Cyd"), playTo);
        const QStringList seen = playOut();
        // The game has stopped playing, so playOut ended on the winner rather than on its step
        // limit.
        QVERIFY(!f->engine.game().playing);
        QVERIFY(f->table.nothingSentAlone()); // the bot never makes a refused move
        const QString winnerName = seen.last().contains(QLatin1String("Ruvo")) ? "Ruvo" : "";
        checkWholeGame(seen, playTo, winnerName);
    }

    // Ann plays seat 1 by requests: she raises the lowest own zorble the dice allow, knocks down
    // nothing, and ends her turn when she cannot raise one.
    void aRequesterAgainstTheBot() {
        f->table.sit(1, QStringLiteral("Ann"));
        f->dice = ScriptedDice(11);
        f->engine.startGame(QStringLiteral("Ann"), 3);
        QStringList seen;
        for (int step = 0; step < 200000 && f->engine.game().playing; ++step) {
            const Game& game = f->engine.game();
            // Ann acts only on her own seat's roll and move; every other state is left to the
            // engine's timers.
            if (game.currentSeat == 1 && game.phase == TurnPhase::Roll) {
                f->engine.rollDice(1);
            } else if (game.currentSeat == 1 && game.phase == TurnPhase::Move) {
                int choice = 0;
                // Scans zorbles 1 to 10 and keeps the first that is not UP and that matchDice()
                // accepts, so she takes the lowest zorble the dice allow.
                for (int z = 1; z <= zorblesPerRow && choice == 0; ++z) {
                    if (game.zorble(1, z) != ZorbleState::Up &&
                        Rules::matchDice(game, z) != MoveKind::NoMatch) {
                        choice = z;
                    }
                }
                if (choice != 0) {
                    f->engine.movePiece(1, 1, choice);
                } else {
                    f->engine.endTurn(1);
                }
            } else {
                // Outside Ann's roll and move a timer must be pending; if none ran, the game would
                // stall and the loop would spin to its limit.
                QVERIFY(f->runTimers());
            }
            seen << f->table.takeBroadcasts();
        }
        // Nothing was sent to seat 1 alone, which is how this test sees that the host refused none
        // of Ann's requests.
        QVERIFY(f->table.takeSentTo(1).isEmpty());
        // Here seat 1 has a player, so a winner other than the bot is "Ann".
        const QString winnerName = seen.last().contains(QLatin1String("Ruvo")) ? "Ruvo" : "Ann";
        checkWholeGame(seen, 3, winnerName);
    }
};

// No widgets are built, so a core application is enough to run the engine's timers.
QTEST_GUILESS_MAIN(TestBot)
#include "tst_bot.moc"
