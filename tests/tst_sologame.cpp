// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/ui/mainwindow.h"
#include "server/tserver.h"
#include "support/controls.h"
#include "support/processstats.h"
#include "support/scripteddice.h"
#include "tally/tallytable.h"
#include "windows/gamestartwindow.h"
#include "windows/spylistwindow.h"
#include "windows/tallylistwindow.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// A solo start as the program makes it: the host with scripted dice, and the window that hosts it
// on loopback, shown with the companion windows a test gives it.
struct SoloStart {
    TServer server;
    QTemporaryDir settingsFolder;
    MainWindow window;

    explicit SoloStart(quint32 seed)
        : server(
              TServer::HostKind::Windowed, [] { return 1; }, std::make_unique<ScriptedDice>(seed)),
          window(StartPlan::fromParameters({}), freeLoopbackPort(),
                 settingsFolder.filePath("vornlobby.ini")) {}
    void show(const CompanionWindows& companions) {
        window.setCompanions(companions, [this](const QString& port, const QHostAddress& address) {
            return server.startListening(port, address);
        });
        window.show();
    }
};

// A solo game as the program plays it: the player starts a game through the window's own
// controls, then either steps back with "Just Watch" and the bot plays both seats to the end, or
// plays his seat by keys alone. The host's pauses between turns are ticked at once instead of
// waited for.
class TestSoloGame : public QObject {
    Q_OBJECT

    template <typename T = QWidget> T* control(QWidget* in, const QString& name) const {
        return findControl<T>(in, name);
    }
    static void click(QWidget* target) {
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    }

private slots:
    void initTestCase() {
        QLoggingCategory::setFilterRules(QStringLiteral("zorbles.*.info=false"));
    }

    void theBotPlaysBothSeatsToTheEnd_data() {
        QTest::addColumn<quint32>("seed");
        QTest::newRow("seed 7") << 7u;
        QTest::newRow("seed 2026") << 2026u;
    }
    void theBotPlaysBothSeatsToTheEnd() {
        QFETCH(quint32, seed);
        SoloStart solo(seed);
        MainWindow& window = solo.window;
        TServer& server = solo.server;
        CompanionWindows companions;
        companions.spyList = new SpyListWindow(&window);
        companions.gameStart = new GameStartWindow(&window);
        TallyTable tally;
        tally.follow("Ruvo");
        companions.tally = new TallyListWindow(tally, &window);
        solo.show(companions);
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QWidget* start = control(&window, "button_start");
        QTRY_VERIFY(window.state().loggedIn() && start->isVisible());
        click(start);
        QTRY_VERIFY(companions.gameStart->isVisible());
        QLineEdit* score = control<QLineEdit>(companions.gameStart, "edit_playtoscore");
        for (int k = 0; k < 4; ++k) {
            QTest::keyClick(score, Qt::Key_Down);
        }
        click(control(companions.gameStart, "image_startgame"));
        QVERIFY(!companions.gameStart->isVisible());
        QTRY_COMPARE(control<QLabel>(&window, "label_playtoscore")->text(),
                     QStringLiteral("Play To Score: 1"));
        QVERIFY(!start->isVisible());
        QCOMPARE(control<QLabel>(&window, "label_playername2")->text(), QStringLiteral("Ruvo"));

        control<QAction>(&window, "JustWatch1")->trigger();
        QTRY_VERIFY(control<QAction>(&window, "JustWatch1")->isChecked());
        QVERIFY(control(&window, "image_eyes1")->isVisible());

        QWidget* winnerPanel = control(&window, "panel_winner");
        QDeadlineTimer deadline(60000);
        while (!winnerPanel->isVisible() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (server.turnEngine().handOverTimer().isActive()) {
                server.turnEngine().handOverTick();
            }
        }
        QVERIFY2(winnerPanel->isVisible(), "the game did not end");

        const QString winnerText = control<QLabel>(&window, "label_winner1")->text();
        QVERIFY2(winnerText == "You have Won the Game!" || winnerText == "Ruvo has Won the Game!",
                 qPrintable(winnerText));
        QCOMPARE(control<QLabel>(&window, "label_status")->text(), QStringLiteral("Game Over!"));
        QVERIFY(start->isVisible());
        // The window followed every move: its board is the host's.
        const Game& game = server.turnEngine().game();
        const BoardPicture& board = window.game().board();
        for (int row = 1; row <= seatCount; ++row) {
            for (int number = 1; number <= zorblesPerRow; ++number) {
                QCOMPARE(board.zorble(row, number), game.zorble(row, number));
            }
        }
        const int winnerSeat = winnerText.startsWith("You") ? 1 : 2;
        QCOMPARE(board.scores[winnerSeat - 1], 1);
        QCOMPARE(control(&window, QStringLiteral("image_won%1").arg(winnerSeat))->width(), 21);

        // The player sat in the game, so it counts in the tally against the followed bot.
        QCOMPARE(tally.gamesPlayed(), 1);
        QCOMPARE(tally.gamesWon(), winnerSeat == 1 ? 1 : 0);
        const TallyTable::Row bot = tally.row("Ruvo").value();
        QCOMPARE(QStringList(bot.begin() + 1, bot.end()).join(' '),
                 winnerSeat == 1 ? QStringLiteral("1 0 1 0 1 0 1 0")
                                 : QStringLiteral("1 1 0 0 1 1 0 0"));
    }

    // The player plays seat 1 against the bot with key presses alone, moving each zorble that
    // fits as soon as its ring shows: digits for his own, the arrows and Return for the bot's,
    // F2 to roll, the arrows and Space for END TURN. The game reaches its winner.
    void aSoloGamePlayedByKeysAlone() {
        SoloStart solo(11u);
        MainWindow& window = solo.window;
        TServer& server = solo.server;
        CompanionWindows companions;
        companions.gameStart = new GameStartWindow(&window);
        solo.show(companions);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* start = control(&window, "button_start");
        QTRY_VERIFY(window.state().loggedIn() && start->isVisible());

        // From the chat's entry to the board, where START GAME has the keyboard.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), start);
        QTest::keyClick(start, Qt::Key_Return);
        QTRY_VERIFY(companions.gameStart->isVisible());
        for (int k = 0; k < 4; ++k) {
            QTest::keyClick(companions.gameStart, Qt::Key_Down);
        }
        QTest::keyClick(companions.gameStart, Qt::Key_Return);
        QTRY_COMPARE(control<QLabel>(&window, "label_playtoscore")->text(),
                     QStringLiteral("Play To Score: 1"));
        // The window manager hands the keyboard back to the main window.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        const auto key = [](int code) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(code));
        };
        // Walks the board's frame to `target` with the Right arrow.
        const auto walkTo = [&key](QWidget* target) {
            for (int step = 0; step < 30 && QApplication::focusWidget() != target; ++step) {
                key(Qt::Key_Right);
            }
            return QApplication::focusWidget() == target;
        };
        QWidget* winnerPanel = control(&window, "panel_winner");
        int keysPressed = 0;
        QDeadlineTimer deadline(120000);
        while (!winnerPanel->isVisible() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (server.turnEngine().handOverTimer().isActive()) {
                server.turnEngine().handOverTick();
            }
            const GameModel& game = window.game();
            const BoardPicture& board = game.board();
            if (game.currentSeat() != 1 || game.requestPending()) {
                continue;
            }
            ++keysPressed;
            if (board.rollShown) {
                key(Qt::Key_F2);
                continue;
            }
            if (game.clientPhase() != TurnPhase::Move) {
                continue;
            }
            int row = 0;
            int number = 0;
            for (int r = 1; r <= seatCount && row == 0; ++r) {
                for (int n = 1; n <= zorblesPerRow && row == 0; ++n) {
                    if (board.playable[r - 1][n - 1]) {
                        row = r;
                        number = n;
                    }
                }
            }
            if (row == 1) {
                key(number == 10 ? Qt::Key_0 : Qt::Key_0 + number);
            } else if (row == 2) {
                QVERIFY(walkTo(control(&window, QStringLiteral("image_piece2%1").arg(number))));
                key(Qt::Key_Return);
            } else {
                QVERIFY(walkTo(control(&window, "button_endturn")));
                key(Qt::Key_Space);
            }
        }
        QVERIFY2(winnerPanel->isVisible(), "the game did not end");
        QVERIFY(keysPressed > 0);
        const QString winnerText = control<QLabel>(&window, "label_winner1")->text();
        QVERIFY2(winnerText == "You have Won the Game!" || winnerText == "Ruvo has Won the Game!",
                 qPrintable(winnerText));
        // The keyboard never left the board for the chat.
        QCOMPARE(control<QLineEdit>(&window, "mychat")->text(),
                 QStringLiteral("<Enter Chat Here>"));
    }
};

QTEST_MAIN(TestSoloGame)
#include "tst_sologame.moc"
