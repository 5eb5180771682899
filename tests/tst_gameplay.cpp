// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/ui/boardview.h"
#include "client/ui/mainwindow.h"
#include "protocol/framer.h"
#include "support/controls.h"
#include "widgets/imagebutton.h"

#include <QLabel>
#include <QLineEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// A turn played in the real window against a host the test plays by hand on loopback: notices go
// out as bytes, the window's controls are clicked, and the request bytes that come back are read
// off the connection.
class TestGamePlay : public QObject {
    Q_OBJECT

    QTcpServer host;
    QTcpSocket* peer = nullptr;
    QTemporaryDir settingsFolder;
    std::unique_ptr<MainWindow> window;

    void send(const QString& notice) {
        peer->write(frame(notice));
        peer->flush();
    }
    // The requests the window sent since the last call, each with its terminator. The window then
    // sends a chatter sound, which arrives after everything it sent before; the wait ends there.
    QByteArray takeRequests() {
        const QByteArray sentinel = "CMD_playasound+1+wave1+\xFF";
        window->state().sendChatterSound(1);
        QByteArray got;
        while (!got.endsWith(sentinel) && peer->waitForReadyRead(5000)) {
            got += peer->readAll();
        }
        return got.endsWith(sentinel) ? got.chopped(sentinel.size()) : QByteArray("no sentinel");
    }
    template <typename T = QWidget> T* control(const QString& name) const {
        return findControl<T>(window.get(), name);
    }
    QString status() const { return control<QLabel>("label_status")->text(); }
    QString buttonsShown() const {
        QStringList shown;
        for (const char* name : {"button_roll", "button_endturn", "button_undo", "button_start"}) {
            if (control(name)->isVisible()) {
                shown << name;
            }
        }
        return shown.join(' ');
    }
    // A die as its face and its place on the board.
    QString die(int n) const {
        const auto* image = control<ImageButton>(QStringLiteral("dice_%1").arg(n));
        return QStringLiteral("%1@%2,%3").arg(image->artwork()).arg(image->x()).arg(image->y());
    }
    int zorbleTop(int row, int number) const {
        return control(QStringLiteral("image_piece%1%2").arg(row).arg(number))->y();
    }
    void click(const QString& name) {
        QWidget* target = control(name);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    }

private slots:
    void init() {
        QVERIFY(host.listen(QHostAddress::LocalHost));
        window = std::make_unique<MainWindow>(
            StartPlan::fromParameters({"Ann", "127.0.0.1", "join"}),
            QString::number(host.serverPort()), settingsFolder.filePath("vornlobby.ini"));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(host.hasPendingConnections());
        peer = host.nextPendingConnection();
        send("CMD_sendlogininfo+1");
        QTRY_VERIFY(peer->bytesAvailable() > 0);
        QCOMPARE(takeRequests(), QByteArray("CMD_logininfo+1+1.0.0+Ann\xFF"));
        send("CMD_existingplayers+2+Bob+0");
        send("CMD_newplayerinfo+1+Ann+0");
        send("CMD_startgame+Ann+5++");
        send("CMD_startround+1+");
        QTRY_COMPARE(control<QLabel>("label_round")->text(), QStringLiteral("Round: 1"));
    }
    void cleanup() {
        window.reset();
        host.close();
    }

    // The player in seat 1: next player, roll, two moves of which the second uses the last die,
    // roll again (by key this time) and end the turn.
    void theWorkedTurn() {
        send("CMD_nextplayer+1+0");
        QTRY_COMPARE(status(), QStringLiteral("Your Turn. Roll the Dice."));
        QCOMPARE(buttonsShown(), QStringLiteral("button_roll"));
        QCOMPARE(control("image_Turn")->y(), 338);
        QCOMPARE(die(1), QStringLiteral("die0@711,282"));

        click("button_roll");
        QCOMPARE(takeRequests(), QByteArray("CMD_rolldice+1+\xFF"));
        QCOMPARE(buttonsShown(), QString());

        send("CMD_hisdice+1+3+5+");
        QTRY_COMPARE(status(), QStringLiteral("Move Zorbles"));
        QCOMPARE(buttonsShown(), QStringLiteral("button_endturn"));
        QCOMPARE(die(1), QStringLiteral("die3@655,164"));
        QCOMPARE(die(2), QStringLiteral("die5@692,171"));

        click("image_piece13");
        QCOMPARE(takeRequests(), QByteArray("CMD_movepiece+1+1+3+\xFF"));
        click("image_piece13"); // the answer is on its way: nothing more goes out
        QCOMPARE(takeRequests(), QByteArray());
        send("CMD_moving+1+m+1+3+2+f+1+");
        QTRY_COMPARE(zorbleTop(1, 3), 229);
        QCOMPARE(buttonsShown(), QStringLiteral("button_endturn button_undo"));
        QCOMPARE(die(1), QStringLiteral("die3@630,263"));
        QCOMPARE(die(2), QStringLiteral("die5@692,171"));

        send("CMD_moving+1+m+2+5+2+f+1+"); // put the opponent's zorble 5 UP for the test
        QTRY_COMPARE(zorbleTop(2, 5), 83);
        click("image_piece25");
        QCOMPARE(takeRequests(), QByteArray("CMD_movepiece+1+2+5+\xFF"));
        send("CMD_moving+1+m+2+5+1+t+2+");
        QTRY_COMPARE(status(), QStringLiteral("Roll Again"));
        QCOMPARE(zorbleTop(2, 5), 31);
        QCOMPARE(buttonsShown(), QStringLiteral("button_roll"));
        QCOMPARE(die(1), QStringLiteral("die3@711,282"));
        QCOMPARE(die(2), QStringLiteral("die5@695,276"));

        QTest::keyClick(window.get(), Qt::Key_F3); // end turn is not offered now
        QTest::keyClick(window.get(), Qt::Key_F2);
        QCOMPARE(takeRequests(), QByteArray("CMD_rolldice+1+\xFF"));
        send("CMD_hisdice+1+6+6+");
        QTRY_COMPARE(die(1), QStringLiteral("die6@655,164"));
        QCOMPARE(status(), QStringLiteral("Move Zorbles"));

        click("button_endturn");
        QCOMPARE(takeRequests(), QByteArray("CMD_endturn+1+\xFF"));
        QCOMPARE(buttonsShown(), QString());
        send("CMD_endturn+1+");
        QTRY_COMPARE(status(), QStringLiteral("Ann's turn ended."));
        send("CMD_nextplayer+2+0");
        QTRY_COMPARE(status(), QStringLiteral("Bob's turn."));
        QCOMPARE(control("image_Turn")->y(), 1);
        QCOMPARE(buttonsShown(), QString());
        click("dice_1"); // not this player's turn: nothing goes out
        QCOMPARE(takeRequests(), QByteArray());
    }

    // One turn played with the mouse and again with the keys alone sends the same requests: roll,
    // raise an own zorble, knock down one of the opponent's, roll again, end the turn.
    void aTurnByKeysSendsWhatClicksSend_data() {
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("mouse") << false;
        QTest::newRow("keys") << true;
    }
    void aTurnByKeysSendsWhatClicksSend() {
        QFETCH(bool, byKeys);
        const auto key = [](Qt::Key code) { QTest::keyClick(QApplication::focusWidget(), code); };
        QByteArray sent;
        send("CMD_nextplayer+1+0");
        QTRY_COMPARE(status(), QStringLiteral("Your Turn. Roll the Dice."));
        if (byKeys) {
            // The turn starts with the chat's entry empty: the keyboard is on the board.
            QCOMPARE(QApplication::focusWidget(), control("button_roll"));
            key(Qt::Key_Space);
        } else {
            click("button_roll");
        }
        sent += takeRequests();
        send("CMD_hisdice+1+3+5+");
        QTRY_COMPARE(status(), QStringLiteral("Move Zorbles"));
        // The roll button went away; the keyboard stays on the board.
        QVERIFY(!byKeys || QApplication::focusWidget() == control("image_piece11"));
        byKeys ? key(Qt::Key_3) : click("image_piece13");
        sent += takeRequests();
        send("CMD_moving+1+m+1+3+2+f+1+");
        send("CMD_moving+1+m+2+5+2+f+1+"); // the opponent's zorble 5 UP, for the test
        QTRY_COMPARE(zorbleTop(2, 5), 83);
        if (byKeys) {
            key(Qt::Key_Up); // to the opponent's zorble 3, above
            key(Qt::Key_Right);
            key(Qt::Key_Right);
            QCOMPARE(QApplication::focusWidget(), control("image_piece25"));
            key(Qt::Key_Return);
        } else {
            click("image_piece25");
        }
        sent += takeRequests();
        send("CMD_moving+1+m+2+5+1+t+2+");
        QTRY_COMPARE(status(), QStringLiteral("Roll Again"));
        byKeys ? key(Qt::Key_F2) : click("button_roll");
        sent += takeRequests();
        send("CMD_hisdice+1+6+6+");
        QTRY_COMPARE(status(), QStringLiteral("Move Zorbles"));
        byKeys ? key(Qt::Key_F3) : click("button_endturn");
        sent += takeRequests();
        QCOMPARE(sent, QByteArray("CMD_rolldice+1+\xFF"
                                  "CMD_movepiece+1+1+3+\xFF"
                                  "CMD_movepiece+1+2+5+\xFF"
                                  "CMD_rolldice+1+\xFF"
                                  "CMD_endturn+1+\xFF"));
        QCOMPARE(control<QLineEdit>("mychat")->text(), QStringLiteral("<Enter Chat Here>"));
    }

    // When the player is to act, after the turn starts and after the dice he threw by a click
    // arrive, the keyboard goes to the board, unless the chat's entry holds a line he is typing.
    void theKeyboardGoesToTheBoardWhenThePlayerIsToAct_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("turnStarts");
        QTest::addColumn<QString>("diceArrive");
        QTest::newRow("nothing typed") << ""
                                       << "button_roll"
                                       << "image_piece13";
        QTest::newRow("the placeholder") << "<Enter Chat Here>"
                                         << "button_roll"
                                         << "image_piece13";
        QTest::newRow("a line being typed") << "gg 3"
                                            << "mychat"
                                            << "mychat";
    }
    void theKeyboardGoesToTheBoardWhenThePlayerIsToAct() {
        QFETCH(QString, typed);
        QFETCH(QString, turnStarts);
        QFETCH(QString, diceArrive);
        auto* entry = control<QLineEdit>("mychat");
        entry->setText(typed);
        entry->setFocus();
        send("CMD_nextplayer+1+0");
        QTRY_COMPARE(status(), QStringLiteral("Your Turn. Roll the Dice."));
        QCOMPARE(QApplication::focusWidget(), control(turnStarts));
        entry->setFocus();
        click("button_roll");
        send("CMD_hisdice+1+3+5+");
        QTRY_COMPARE(status(), QStringLiteral("Move Zorbles"));
        QCOMPARE(QApplication::focusWidget(), control(diceArrive));
        QCOMPARE(entry->text(), typed.isEmpty() ? QStringLiteral("") : typed);
    }

    // A click anywhere in a zorble's slot counts as a click on the zorble; a click between the
    // slots counts for none.
    void aClickInASlotMovesItsZorble() {
        send("CMD_nextplayer+1+0");
        send("CMD_hisdice+1+3+5+");
        QTRY_COMPARE(status(), QStringLiteral("Move Zorbles"));
        QWidget* board = control("panel_board");
        QTest::mouseClick(board, Qt::LeftButton, {}, QPoint(75, 190)); // between slots 1 and 2
        QCOMPARE(takeRequests(), QByteArray());
        QTest::mouseClick(board, Qt::LeftButton, {}, QPoint(160, 190)); // own slot 3, above it
        QCOMPARE(takeRequests(), QByteArray("CMD_movepiece+1+1+3+\xFF"));
    }

    // An undo by key, then the winner panel; this window is player 1, so it may start the next
    // game.
    void undoByKeyAndTheWinner() {
        send("CMD_nextplayer+1+0");
        send("CMD_hisdice+1+2+4+");
        QTRY_COMPARE(status(), QStringLiteral("Move Zorbles"));
        click("image_piece14");
        send("CMD_moving+1+m+1+4+2+f+1+");
        QTRY_COMPARE(buttonsShown(), QStringLiteral("button_endturn button_undo"));
        takeRequests();
        QTest::keyClick(window.get(), Qt::Key_F4);
        QCOMPARE(takeRequests(), QByteArray("CMD_undo+1+\xFF"));
        QCOMPARE(buttonsShown(), QString());
        send("CMD_moving+1+u+1+4+1+f+1+");
        QTRY_COMPARE(status(), QStringLiteral("Undo Move"));
        QCOMPARE(zorbleTop(1, 4), 280);
        QCOMPARE(die(1), QStringLiteral("die2@655,164"));

        QVERIFY(!control("panel_winner")->isVisible());
        send("CMD_roundwinner+1+1+");
        send("CMD_winner+Ann+");
        QTRY_VERIFY(control("panel_winner")->isVisible());
        QCOMPARE(control<QLabel>("label_winner1")->text(),
                 QStringLiteral("You have Won the Game!"));
        QCOMPARE(control<QLabel>("label_winner2")->text(),
                 QStringLiteral("You have Won the Game!"));
        QCOMPARE(status(), QStringLiteral("Game Over!"));
        QCOMPARE(buttonsShown(), QStringLiteral("button_start"));
        QCOMPARE(control("image_won1")->width(), 21);
    }
};

QTEST_MAIN(TestGamePlay)
#include "tst_gameplay.moc"
