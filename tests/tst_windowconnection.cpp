// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "chat/ui/chatpane.h"
#include "chat/ui/chatview.h"
#include "client/ui/connectioncontroller.h"
#include "client/ui/mainwindow.h"
#include "net/sockexception.h"
#include "protocol/framer.h"
#include "support/controls.h"
#include "windows/hostjoindialog.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// How a window comes to its game and hears that it is gone: the host it starts (a solo game for
// this computer alone), the port it tells, the boxes when a join cannot connect or a connection
// ends, and what each box offers. The window's host is a starter of the test's own, and a
// QTcpServer of the test's stands for the host it connects to.
class TestWindowConnection : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    QTcpServer host;
    std::unique_ptr<MainWindow> window;
    struct Start {
        QString port;
        QHostAddress address;
    };
    QList<Start> starts;

    QString settingsPath() const { return folder.filePath("vornlobby.ini"); }
    QString hostPort() const { return QString::number(host.serverPort()); }

    // A window with the lobby's parameters; its host starter records what it is asked and
    // answers the test's server's port, or throws for the ports in `taken`.
    void open(const QStringList& parameters, const QString& port, const QStringList& taken = {}) {
        window = std::make_unique<MainWindow>(StartPlan::fromParameters(parameters), port,
                                              settingsPath());
        CompanionWindows with;
        with.hostJoin = new HostJoinDialog(settingsPath(), 7772, folder.path(), window.get());
        window->setCompanions(with, [this, taken](const QString& port, const QHostAddress& at) {
            starts << Start{port, at};
            if (taken.contains(port)) {
                throw ESockException("Listen - Error Binding Socket: the port is already in use");
            }
            return host.serverPort();
        });
        window->show();
    }
    QMessageBox* box(const char* name) const {
        QMessageBox* found = nullptr;
        [&] { QTRY_VERIFY((found = window->findChild<QMessageBox*>(name))); }();
        return found;
    }
    QStringList buttons(const QMessageBox* shown) const {
        QStringList texts;
        for (const QAbstractButton* button : shown->buttons()) {
            texts << button->text();
        }
        std::sort(texts.begin(), texts.end());
        return texts;
    }
    QAbstractButton* button(const QMessageBox* shown, const QString& text) const {
        for (QAbstractButton* candidate : shown->buttons()) {
            if (candidate->text() == text) {
                return candidate;
            }
        }
        qFatal("no button %s", qPrintable(text));
    }
    QString chatText() const {
        QCoreApplication::sendPostedEvents(window->chat()->view(), QEvent::MetaCall);
        return window->chat()->view()->toPlainText();
    }
    // The window's connection to the test's host, once it is made.
    QTcpSocket* accepted() {
        if (!host.hasPendingConnections() && !host.waitForNewConnection(5000)) {
            return nullptr;
        }
        return host.nextPendingConnection();
    }
    QAction* action(const QString& text) const { return findAction(window.get(), text); }

private slots:
    void init() {
        starts.clear();
        QVERIFY(host.listen(QHostAddress::LocalHost));
    }
    void cleanup() {
        window.reset();
        host.close();
    }

    // A solo game is a game against the bot: its host takes connections from this computer
    // alone, on the port asked for or, when that is taken, on any free one; nothing tells a port
    // to give away.
    void aSoloGameIsForThisComputerOnly_data() {
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QStringList>("ports");
        QTest::newRow("the port is free") << QStringList{} << QStringList{"7772"};
        QTest::newRow("the port is taken") << QStringList{"7772"} << QStringList{"7772", "0"};
    }
    void aSoloGameIsForThisComputerOnly() {
        QFETCH(QStringList, taken);
        QFETCH(QStringList, ports);
        open({}, "7772", taken);
        QVERIFY(accepted() != nullptr);
        QStringList asked;
        for (const Start& start : starts) {
            asked << start.port;
            QCOMPARE(start.address, QHostAddress(QHostAddress::LocalHost));
        }
        QCOMPARE(asked, ports);
        QVERIFY(!chatText().contains("Hosting on port"));
        QVERIFY(window->findChild<QMessageBox*>() == nullptr);
    }

    // A host takes connections on every address, on the port asked for ("0": any free one); the
    // window connects to the port bound and tells it in the chat.
    void hostingTellsThePortBound() {
        open({"Ann", "127.0.0.1", "true"}, "0");
        QVERIFY(accepted() != nullptr);
        QCOMPARE(starts.size(), 1);
        QCOMPARE(starts.first().port, QStringLiteral("0"));
        QCOMPARE(starts.first().address, QHostAddress(QHostAddress::Any));
        QVERIFY2(chatText().contains(QStringLiteral("Hosting on port %1; players join this "
                                                    "computer's address")
                                         .arg(hostPort())),
                 qPrintable(chatText()));
    }

    void theHostingLine_data() {
        QTest::addColumn<QList<QHostAddress>>("addresses");
        QTest::addColumn<QString>("line");
        QTest::newRow("none known") << QList<QHostAddress>{}
                                    << "Hosting on port 7772; players join this computer's address";
        QTest::newRow("two") << QList<QHostAddress>{QHostAddress("192.168.1.5"),
                                                    QHostAddress("fd00::2")}
                             << "Hosting on port 7772; players join this computer's address: "
                                "192.168.1.5, fd00::2";
    }
    void theHostingLine() {
        QFETCH(QList<QHostAddress>, addresses);
        QFETCH(QString, line);
        QCOMPARE(ConnectionController::hostingLine(7772, addresses), line);
    }

    // A start that fails says why in a box that does not block: the test goes on while it shows.
    void aHostThatCannotStartSaysWhy() {
        open({"Ann", "127.0.0.1", "true"}, "7772", {"7772"});
        QMessageBox* shown = box("startErrorBox");
        QCOMPARE(shown->text(),
                 QStringLiteral("Listen - Error Binding Socket: the port is already in use"));
        QVERIFY(shown->isVisible());
        QVERIFY(!window->state().isHost());
    }

    // A join that cannot connect says why and offers to retry, to host or join another game, or
    // to play solo.
    void aJoinThatCannotConnect_data() {
        QTest::addColumn<QString>("choice");
        QTest::newRow("retry") << "Retry";
        QTest::newRow("host or join") << "Host or Join a Game...";
        QTest::newRow("play solo") << "Play Solo";
    }
    void aJoinThatCannotConnect() {
        QFETCH(QString, choice);
        const QString port = hostPort();
        host.close();
        open({"Fay", "127.0.0.1", "join"}, port);
        QMessageBox* failed = box("openFailedBox");
        QCOMPARE(failed->text(), QStringLiteral("Could not join the game at 127.0.0.1 on port %1: "
                                                "the connection was refused.")
                                     .arg(port));
        QCOMPARE(buttons(failed), (QStringList{"Host or Join a Game...", "Play Solo", "Retry"}));
        QSignalSpy solo(window.get(), &MainWindow::playSoloRequested);
        QVERIFY(host.listen(QHostAddress::LocalHost, quint16(port.toUInt())));
        button(failed, choice)->click();
        if (choice == "Retry") {
            QVERIFY(accepted() != nullptr);
        } else if (choice == "Play Solo") {
            QCOMPARE(solo.count(), 1);
            QVERIFY(!window->isVisible());
        } else {
            QTRY_VERIFY(findControl<HostJoinDialog>(window.get(), "HostJoinDialog")->isVisible());
            QVERIFY(window->isVisible());
        }
    }

    // When the host ends the game or the connection breaks, the window says which before the
    // program ends, and offers a solo game; a window that ends the game itself says nothing.
    void theEndOfTheGameIsTold_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("choice");
        // clang-format off
        QTest::newRow("the host ends, close")    << "close" << "The host has ended the game."         << "Close";
        QTest::newRow("the host ends, solo")     << "close" << "The host has ended the game."         << "Play Solo";
        QTest::newRow("the connection breaks")   << "flood" << "The connection to the host was lost." << "Close";
        QTest::newRow("the window ends itself")  << "self"  << ""                                      << "";
        QTest::newRow("the game is full")        << "full"  << ""                                      << "";
        // clang-format on
    }
    void theEndOfTheGameIsTold() {
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(QString, choice);
        open({"Fay", "127.0.0.1", "join"}, hostPort());
        QTcpSocket* connection = accepted();
        QVERIFY(connection != nullptr);
        QSignalSpy solo(window.get(), &MainWindow::playSoloRequested);
        QSignalSpy closed(findControl<ClientSession>(window.get(), QString()),
                          &ClientSession::connectionClosed);
        if (how == "close") {
            connection->close();
        } else if (how == "flood") {
            connection->write(QByteArray(70 * 1024, 'x'));
        } else if (how == "self") {
            window->endWithoutAsking();
            connection->close();
        } else {
            connection->write(frame("CMD_full+"));
            QVERIFY(box("gameFullBox") != nullptr);
            connection->close();
        }
        QTRY_COMPARE(closed.count(), 1);
        if (text.isEmpty()) {
            QCOMPARE(window->findChild<QMessageBox*>("gameEndedBox"), nullptr);
            return;
        }
        QMessageBox* ended = box("gameEndedBox");
        QCOMPARE(ended->text(), text);
        QCOMPARE(buttons(ended), (QStringList{"Close", "Play Solo"}));
        QVERIFY(window->isVisible());
        button(ended, choice)->click();
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(solo.count(), choice == "Play Solo" ? 1 : 0);
    }

    // "Host or Join a Game..." is in every window; while a game runs it asks first. Bot Speed and
    // Bot Level belong to the hosting computer and are disabled in a joiner's window.
    void aJoinersMenus() {
        open({"Fay", "127.0.0.1", "join"}, hostPort());
        QVERIFY(accepted() != nullptr);
        for (const char* name : {"BotSpeed1", "BotLevel1"}) {
            QAction* submenu = findControl<QMenu>(window.get(), name)->menuAction();
            QVERIFY(!submenu->isEnabled());
            QVERIFY(submenu->toolTip().contains("hosting computer"));
        }
        auto* hostJoin = findControl<HostJoinDialog>(window.get(), "HostJoinDialog");
        window->dispatcher().dispatch("CMD_sendlogininfo+2");
        window->dispatcher().dispatch("CMD_startgame+Ann+5++");
        action("Host or Join a Game...")->trigger();
        QMessageBox* question = box("confirmLeaveBox");
        QCOMPARE(question->text(), QStringLiteral("Leave the game in progress?"));
        QVERIFY(!hostJoin->isVisible());
        question->button(QMessageBox::Yes)->click();
        QTRY_VERIFY(hostJoin->isVisible());
    }

    // A host's leaving ends the game for everyone connected, and his question says so; his Bot
    // options are his to set.
    void aHostsLeaveQuestion() {
        open({"Ann", "127.0.0.1", "true"}, "0");
        QVERIFY(accepted() != nullptr);
        QVERIFY(findControl<QMenu>(window.get(), "BotLevel1")->menuAction()->isEnabled());
        window->dispatcher().dispatch("CMD_sendlogininfo+1");
        window->dispatcher().dispatch("CMD_startgame+Ann+5++");
        window->close();
        QCOMPARE(box("confirmLeaveBox")->text(),
                 QStringLiteral("Leave the game in progress? Leaving ends the game for everyone "
                                "connected."));
        QVERIFY(window->isVisible());
    }
};

QTEST_MAIN(TestWindowConnection)
#include "tst_windowconnection.moc"
