// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/ui/boardview.h"
#include "support/controls.h"
#include "widgets/imagebutton.h"

#include <QtTest>

// The board's drawing operations, by the object names and places of its controls.
class TestBoardView : public QObject {
    Q_OBJECT

    QWidget* control(BoardView& board, const QString& name) { return findControl(&board, name); }

private slots:
    void zorblesTakeTheirRowsTops_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("top");
        QTest::newRow("row 1 down") << 1 << 1 << 280;
        QTest::newRow("row 1 up") << 1 << 2 << 229;
        QTest::newRow("row 1 safe") << 1 << 3 << 183;
        QTest::newRow("row 2 down") << 2 << 1 << 31;
        QTest::newRow("row 2 up") << 2 << 2 << 83;
        QTest::newRow("row 2 safe") << 2 << 3 << 130;
    }
    void zorblesTakeTheirRowsTops() {
        QFETCH(int, row);
        QFETCH(int, state);
        QFETCH(int, top);
        BoardView board;
        board.putZorble(row, 6, static_cast<ZorbleState>(state));
        QCOMPARE(control(board, QStringLiteral("image_piece%1%2").arg(row).arg(6))->pos(),
                 QPoint(321, top));
    }

    void valuesOutOfRangeDrawNothing() {
        BoardView board;
        board.drawDieFace(1, 4);
        const QPoint piece = control(board, "image_piece11")->pos();
        board.putZorble(1, 1, static_cast<ZorbleState>(4));
        board.putZorble(3, 1, ZorbleState::Up);
        board.putZorble(1, 11, ZorbleState::Up);
        board.drawDieFace(1, 7);
        board.drawDieFace(3, 2);
        board.drawTokens(3, 2);
        QCOMPARE(control(board, "image_piece11")->pos(), piece);
        QCOMPARE(board.findChild<ImageButton*>("dice_1")->artwork(), QStringLiteral("die4"));
        board.drawTokens(1, -2);
        QCOMPARE(control(board, "image_won1")->width(), 0);
    }

    void tokensGrowToTheRight() {
        BoardView board;
        board.drawTokens(1, 3);
        board.drawTokens(2, 1);
        QCOMPARE(control(board, "image_won1")->geometry(), QRect(200, 335, 63, 21));
        QCOMPARE(control(board, "image_won2")->geometry(), QRect(200, 1, 21, 21));
    }

    void diceGoToTheirSpots() {
        BoardView board;
        board.putDie(1, DieSpot::Thrown);
        board.putDie(2, DieSpot::Used);
        QCOMPARE(control(board, "dice_1")->pos(), QPoint(655, 164));
        QCOMPARE(control(board, "dice_2")->pos(), QPoint(641, 263));
    }

    // Turned for seat 2: seat 2's controls are at the bottom, every zorble DOWN in its seat's new
    // row, and the turn marker for seat 2 points at the bottom name.
    void theFlip() {
        BoardView board;
        board.putZorble(1, 3, ZorbleState::Up);
        board.flip();
        board.drawTokens(2, 2);
        QCOMPARE(control(board, "label_playername2")->pos(), QPoint(53, 338));
        QCOMPARE(control(board, "label_playername1")->pos(), QPoint(53, 1));
        QCOMPARE(control(board, "image_eyes2")->pos(), QPoint(37, 337));
        QCOMPARE(control(board, "image_won2")->geometry(), QRect(200, 335, 42, 21));
        for (int number = 1; number <= zorblesPerRow; ++number) {
            QCOMPARE(control(board, QStringLiteral("image_piece1%1").arg(number))->y(), 31);
            QCOMPARE(control(board, QStringLiteral("image_piece2%1").arg(number))->y(), 280);
        }
        board.putZorble(2, 4, ZorbleState::Safe);
        QCOMPARE(control(board, "image_piece24")->y(), 183);
        board.moveTurnMarker(2);
        QCOMPARE(control(board, "image_Turn")->pos(), QPoint(4, 338));
        board.moveTurnMarker(1);
        QCOMPARE(control(board, "image_Turn")->pos(), QPoint(4, 1));
    }
};

QTEST_MAIN(TestBoardView)
#include "tst_boardview.moc"
