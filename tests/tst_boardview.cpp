// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/ui/boardview.h"
#include "support/controls.h"
#include "widgets/imagebutton.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A row of zorbles as ten letters, zorble 1 first: D = DOWN, U = UP, S = SAFE, and any digit the
// state of that code, so that a picture can carry a code no state has.
std::array<ZorbleState, zorblesPerRow> rowOf(const QString& letters) {
    std::array<ZorbleState, zorblesPerRow> row{};
    for (int number = 1; number <= zorblesPerRow; ++number) {
        const QChar c = letters.at(number - 1);
        row[number - 1] = c == QLatin1Char('U')   ? ZorbleState::Up
                          : c == QLatin1Char('S') ? ZorbleState::Safe
                          : c.isDigit()           ? static_cast<ZorbleState>(c.digitValue())
                                                  : ZorbleState::Down;
    }
    return row;
}

// The picture of a board turned to `bottomSeat`, with seat 1's and seat 2's rows as letters.
BoardPicture pictureOf(int bottomSeat, const QString& row1 = QStringLiteral("DDDDDDDDDD"),
                       const QString& row2 = QStringLiteral("DDDDDDDDDD")) {
    BoardPicture picture;
    picture.bottomSeat = bottomSeat;
    picture.zorbles = {rowOf(row1), rowOf(row2)};
    return picture;
}

} // namespace

// The board as it paints pictures, seen by the object names and places of its controls.
class TestBoardView : public QObject {
    Q_OBJECT

    QWidget* control(BoardView& board, const QString& name) { return findControl(&board, name); }
    QPoint zorblePos(BoardView& board, int row, int number) {
        return control(board, QStringLiteral("image_piece%1%2").arg(row).arg(number))->pos();
    }

private slots:
    void zorblesTakeTheirRowsTops_data() {
        QTest::addColumn<int>("bottomSeat");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<int>("top");
        // clang-format off
        QTest::newRow("row 1 down")             << 1 << 1 << "DDDDDDDDDD" << 280;
        QTest::newRow("row 1 up")               << 1 << 1 << "DDDDDUDDDD" << 229;
        QTest::newRow("row 1 safe")             << 1 << 1 << "DDDDDSDDDD" << 183;
        QTest::newRow("row 2 down")             << 1 << 2 << "DDDDDDDDDD" << 31;
        QTest::newRow("row 2 up")               << 1 << 2 << "DDDDDUDDDD" << 83;
        QTest::newRow("row 2 safe")             << 1 << 2 << "DDDDDSDDDD" << 130;
        QTest::newRow("turned, row 2 down")     << 2 << 2 << "DDDDDDDDDD" << 280;
        QTest::newRow("turned, row 2 up")       << 2 << 2 << "DDDDDUDDDD" << 229;
        QTest::newRow("turned, row 2 safe")     << 2 << 2 << "DDDDDSDDDD" << 183;
        QTest::newRow("turned, row 1 down")     << 2 << 1 << "DDDDDDDDDD" << 31;
        QTest::newRow("turned, row 1 up")       << 2 << 1 << "DDDDDUDDDD" << 83;
        QTest::newRow("turned, row 1 safe")     << 2 << 1 << "DDDDDSDDDD" << 130;
        // clang-format on
    }
    void zorblesTakeTheirRowsTops() {
        QFETCH(int, bottomSeat);
        QFETCH(int, row);
        QFETCH(QString, letters);
        QFETCH(int, top);
        BoardView board;
        // The other zorbles are UP first, so that a zorble left behind by the turn shows.
        board.showPicture(pictureOf(1, "UUUUUUUUUU", "UUUUUUUUUU"));
        BoardPicture picture = pictureOf(bottomSeat);
        picture.zorbles[row - 1] = rowOf(letters);
        board.showPicture(picture);
        QCOMPARE(zorblePos(board, row, 6), QPoint(321, top));
        // Every other zorble is DOWN in its own seat's row.
        const bool atTheBottom = row == bottomSeat;
        QCOMPARE(zorblePos(board, row, 5), QPoint(260, atTheBottom ? 280 : 31));
        QCOMPARE(zorblePos(board, 3 - row, 6), QPoint(321, atTheBottom ? 31 : 280));
    }

    // A value the board has no picture for leaves what it shows as it was.
    void valuesOutOfRangeDrawNothing() {
        BoardView board;
        BoardPicture picture = pictureOf(1, "UDDDDDDDDD");
        picture.dice[0].face = 4;
        picture.scores = {2, 0};
        board.showPicture(picture);
        picture.zorbles[0] = rowOf("4DDDDDDDDD");
        picture.dice[0].face = 7;
        picture.scores = {-2, 0};
        board.showPicture(picture);
        QCOMPARE(zorblePos(board, 1, 1), QPoint(20, 229));
        QCOMPARE(findControl<ImageButton>(&board, "dice_1")->artwork(), QStringLiteral("die4"));
        QCOMPARE(control(board, "image_won1")->width(), 0);
    }

    void tokensGrowToTheRight() {
        BoardView board;
        BoardPicture picture = pictureOf(1);
        picture.scores = {3, 1};
        board.showPicture(picture);
        QCOMPARE(control(board, "image_won1")->geometry(), QRect(200, 335, 63, 21));
        QCOMPARE(control(board, "image_won2")->geometry(), QRect(200, 1, 21, 21));
    }

    void diceGoToTheirSpots() {
        BoardView board;
        BoardPicture picture = pictureOf(1);
        picture.dice[0] = {3, DieSpot::Thrown};
        picture.dice[1] = {5, DieSpot::Used};
        board.showPicture(picture);
        QCOMPARE(control(board, "dice_1")->pos(), QPoint(655, 164));
        QCOMPARE(control(board, "dice_2")->pos(), QPoint(641, 263));
    }

    // The seat at the bottom has its name, just-watch mark, tokens and turn marker there, the
    // other seat at the top, however often the board turned; the bot's name stays the tooltip of
    // seat 2's label.
    void sideControlsFollowTheirSeat_data() {
        QTest::addColumn<QList<int>>("bottomSeats");
        QTest::newRow("seat 1 at the bottom") << QList<int>{1};
        QTest::newRow("turned to seat 2") << QList<int>{1, 2};
        QTest::newRow("turned back to seat 1") << QList<int>{2, 1};
    }
    void sideControlsFollowTheirSeat() {
        QFETCH(QList<int>, bottomSeats);
        BoardView board;
        BoardPicture picture;
        for (int bottomSeat : bottomSeats) {
            picture = pictureOf(bottomSeat);
            picture.scores = {1, 2}; // a token for each point: seat 2's strip is twice as long
            board.showPicture(picture);
        }
        const int bottom = bottomSeats.last();
        const int top = 3 - bottom;
        const auto named = [&](const char* name, int seat) {
            return control(board, QString::fromLatin1(name) + QString::number(seat));
        };
        QCOMPARE(named("label_playername", bottom)->pos(), QPoint(53, 338));
        QCOMPARE(named("label_playername", top)->pos(), QPoint(53, 1));
        QCOMPARE(named("image_eyes", bottom)->pos(), QPoint(172, 343));
        QCOMPARE(named("image_eyes", top)->pos(), QPoint(172, 6));
        QCOMPARE(named("image_won", bottom)->geometry(), QRect(200, 335, 21 * bottom, 21));
        QCOMPARE(named("image_won", top)->geometry(), QRect(200, 1, 21 * top, 21));
        QCOMPARE(control(board, "label_playername2")->toolTip(), QStringLiteral("Ruvo"));
        QCOMPARE(control(board, "label_playername1")->toolTip(), QString());

        // No turn has started: no seat is marked, not even the player's own at the bottom.
        QWidget* turn = control(board, "image_Turn");
        QVERIFY(!turn->isVisibleTo(&board));
        picture.turnSeat = bottom;
        board.showPicture(picture);
        QVERIFY(turn->isVisibleTo(&board));
        QCOMPARE(turn->pos(), QPoint(4, 338));
        picture.turnSeat = top;
        board.showPicture(picture);
        QCOMPARE(turn->pos(), QPoint(4, 1));
        picture.turnSeat = 0;
        board.showPicture(picture);
        QVERIFY(!turn->isVisibleTo(&board));
    }

    // With everything shown at once (both seats just watching, with points, the turn marker, the
    // winner's banner and the start button), the pairs below lie side by side, not on each other.
    void nothingCoversAnother_data() {
        QTest::addColumn<int>("turnSeat");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // clang-format off
        QTest::newRow("bottom eyes, turn marker") << 1 << "image_eyes1"  << "image_Turn";
        QTest::newRow("bottom eyes, name")        << 1 << "image_eyes1"  << "label_playername1";
        QTest::newRow("bottom eyes, tokens")      << 1 << "image_eyes1"  << "image_won1";
        QTest::newRow("top eyes, turn marker")    << 2 << "image_eyes2"  << "image_Turn";
        QTest::newRow("top eyes, name")           << 2 << "image_eyes2"  << "label_playername2";
        QTest::newRow("top eyes, tokens")         << 2 << "image_eyes2"  << "image_won2";
        QTest::newRow("start button, banner")     << 1 << "button_start" << "panel_winner";
        // clang-format on
    }
    void nothingCoversAnother() {
        QFETCH(int, turnSeat);
        QFETCH(QString, first);
        QFETCH(QString, second);
        BoardView board;
        BoardPicture picture = pictureOf(1);
        picture.seats = {{{"Ann", true}, {"Bob", true}}};
        picture.scores = {4, 4};
        picture.turnSeat = turnSeat;
        picture.winnerText = "Bob has Won the Game!";
        picture.winnerShown = picture.startShown = true;
        board.showPicture(picture);
        for (const QString& name : {first, second}) {
            QVERIFY2(control(board, name)->isVisibleTo(&board), qPrintable(name));
        }
        QVERIFY(!control(board, first)->geometry().intersects(control(board, second)->geometry()));
    }

    // The keyboard reads the top row before the bottom one and types the digits on the player's
    // own row, on whichever side the board is turned to; a spectator's digits click nothing.
    void theKeysFollowTheSides_data() {
        QTest::addColumn<int>("bottomSeat");
        QTest::addColumn<int>("ownSeat");
        QTest::newRow("seat 1") << 1 << 1;
        QTest::newRow("seat 2, turned") << 2 << 2;
        QTest::newRow("spectator") << 1 << 0;
    }
    void theKeysFollowTheSides() {
        QFETCH(int, bottomSeat);
        QFETCH(int, ownSeat);
        const int top = 3 - bottomSeat;
        BoardView board;
        BoardPicture picture = pictureOf(bottomSeat);
        picture.ownSeat = ownSeat;
        board.showPicture(picture);
        board.show();
        QVERIFY(QTest::qWaitForWindowActive(&board));
        QSignalSpy clicks(&board, &BoardView::zorbleClicked);
        const auto focused = [] {
            const QWidget* widget = QApplication::focusWidget();
            return widget ? widget->objectName() : QString();
        };
        const auto key = [](Qt::Key code) { QTest::keyClick(QApplication::focusWidget(), code); };

        board.setFocus(Qt::TabFocusReason);
        QCOMPARE(focused(), QStringLiteral("image_piece%1%2").arg(bottomSeat).arg(1));
        key(Qt::Key_Left);
        QCOMPARE(focused(), QStringLiteral("image_piece%1%2").arg(top).arg(10));
        key(Qt::Key_Right);
        key(Qt::Key_Up);
        QCOMPARE(focused(), QStringLiteral("image_piece%1%2").arg(top).arg(1));
        key(Qt::Key_3);
        if (ownSeat == 0) {
            QCOMPARE(clicks.size(), 0);
            return;
        }
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks.first(), (QVariantList{ownSeat, 3}));
        QCOMPARE(focused(), QStringLiteral("image_piece%1%2").arg(ownSeat).arg(3));
    }
};

QTEST_MAIN(TestBoardView)
#include "tst_boardview.moc"
