// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "chat/ui/chatentry.h"
#include "chat/ui/chatpane.h"
#include "chat/ui/chatview.h"
#include "client/ui/boardview.h"
#include "client/ui/cursorblinktimeout.h"
#include "client/ui/mainwindow.h"
#include "lobby/lobbydownload.h"
#include "settings/gamesettings.h"
#include "tally/tallytable.h"
#include "windows/aboutwindow.h"
#include "windows/downloadwindow.h"
#include "windows/gamestartwindow.h"
#include "windows/helpwindow.h"
#include "windows/hostjoindialog.h"
#include "windows/phraseeditor.h"
#include "windows/spylistwindow.h"
#include "windows/tallylistwindow.h"

#include "protocol/colourtext.h"
#include "support/controls.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The main window fed with notice texts, as the host sends them, and inspected by the object
// names of its controls. It waits (two parameters) instead of connecting anywhere.
class TestMainWindow : public QObject {
    Q_OBJECT

    QTemporaryDir settingsFolder;
    std::unique_ptr<MainWindow> window;
    SpyListWindow* spyList = nullptr;
    std::unique_ptr<TallyTable> tally;
    CompanionWindows companions;
    QStringList requests;

    // Hands each notice to the window's dispatcher one at a time and in list order, as if the host
    // had sent it, so a test's notices take effect in the order written and no network is
    // involved.
    void feed(const QStringList& notices) {
        for (const QString& notice : notices) {
            window->dispatcher().dispatch(notice);
        }
    }
    // Looks a descendant of the main window up by object name through findControl; the type
    // defaults to QWidget, and tests pass QAction, QMenu, QLabel or QMessageBox where they need
    // those members.
    template <typename T = QWidget> T* control(const QString& name) const {
        return findControl<T>(window.get(), name);
    }
    // Reads a named control's text and takes for granted that the control is a QLabel.
    QString caption(const QString& name) const { return control<QLabel>(name)->text(); }
    // The chat view takes new lines in the event loop's next pass, which this lets happen first.
    QString chatText() const {
        // Only MetaCall events posted to the view are delivered here, so queued calls run and
        // other pending events wait.
        QCoreApplication::sendPostedEvents(window->chat()->view(), QEvent::MetaCall);
        return window->chat()->view()->toPlainText();
    }
    // Every control's place, visibility and text, to tell that nothing changed.
    QString boardSnapshot() const {
        QStringList parts;
        for (const QWidget* child : window->board()->findChildren<QWidget*>()) {
            const auto* label = qobject_cast<const QLabel*>(child);
            // One line per child, as name@x,y,widthxheight, then " hidden" when the child is not
            // visible, then a colon and the label text. For example, a visible label_round at
            // 10,20 of size 100x15 showing "Round: 0 " gives "label_round@10,20,100x15:Round: 0 ".
            parts << QStringLiteral("%1@%2,%3,%4x%5%6:%7")
                         .arg(child->objectName())
                         .arg(child->x())
                         .arg(child->y())
                         .arg(child->width())
                         .arg(child->height())
                         .arg(child->isVisibleTo(window.get()) ? "" : " hidden")
                         .arg(label ? label->text() : QString());
        }
        // The spy list and the chat text are appended, so a notice that only adds a spy entry or a
        // chat line still changes the snapshot.
        return parts.join('\n') + spyList->entries().join(',') + chatText();
    }
    // Clicks the first push button under the given window whose text matches exactly; when none
    // matches, QFAIL records a failure that names the missing text.
    static void clickButton(QWidget* window, const QString& text) {
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (button->text() == text) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        QFAIL(qPrintable("no button " + text));
    }
    // Feeds the login notice with the number the host hands this client; seat 1 has the host
    // rights the tests rely on, and the client answers with a CMD_logininfo request.
    void logIn(int number) { feed({QStringLiteral("CMD_sendlogininfo+%1").arg(number)}); }
    // The settings file sits in the fixture's temporary folder, so runs never touch a real
    // settings file.
    QString settingsPath() const { return settingsFolder.filePath("vornlobby.ini"); }
    // Returns an empty array when the file cannot be opened, as it cannot before anything has been
    // written.
    QByteArray settingsText() const {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Finds an action by its visible text, as menus show it (for example "Slow" or "Reset Screen
    // Location").
    QAction* action(const QString& text) const { return findAction(window.get(), text); }

private slots:
    // Runs before every test function and every data row, so each one gets a fresh window,
    // companions and request list.
    void init() {
        // Removing the file keeps settings written by an earlier test out of this one; several
        // tests check that no file exists or write their own.
        QFile::remove(settingsPath());
        // The start parameters give the player name and the host; the second argument is the port,
        // which the joining test shows in its message as "port 7772".
        window = std::make_unique<MainWindow>(StartPlan::fromParameters({"Me", "nowhere"}),
                                              QStringLiteral("7772"),
                                              settingsFolder.filePath("vornlobby.ini"));
        // Created with the window as parent, and reassigned at each init because the previous one
        // belonged to the previous window.
        spyList = new SpyListWindow(window.get());
        // Cleared first so that no pointer to a companion of the previous, destroyed window stays
        // in the struct.
        companions = {};
        companions.spyList = spyList;
        companions.gameStart = new GameStartWindow(window.get());
        companions.phrases = new PhraseEditor(window.get());
        companions.help = new HelpWindow(window.get());
        // The About window gets a link opener that does nothing, so a link click during a test
        // opens nothing.
        companions.about = new AboutWindow(window.get(), [](const QUrl&) {});
        tally = std::make_unique<TallyTable>();
        // Following Bob gives the tally a row for him, which theTallyFollowsTheSeats reads after a
        // game ends.
        tally->follow(QStringLiteral("Bob"));
        companions.tally = new TallyListWindow(*tally, window.get());
        window->setCompanions(companions, {});
        // Matches the "Me" that the tests put into their player notices and that appears in
        // requests such as "CMD_startgame+Me+3+".
        window->state().setPlayerName(QStringLiteral("Me"));
        requests.clear();
        // Requests from the client state and from the game model go into one list in emission
        // order, so a test can check both their content and their sequence.
        connect(&window->state(), &ClientState::requestToSend, this,
                [this](const QString& r) { requests << r; });
        connect(&window->game(), &GameModel::requestToSend, this,
                [this](const QString& r) { requests << r; });
        // Waiting until the window is exposed makes isVisible checks, mouse clicks and frame
        // geometry reflect a mapped window.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { window.reset(); }

    // Pins the geometry and captions before any notice arrives: board size, some piece and dice
    // places, waiting captions and the controls hidden until a login or a game.
    void theWindowAsItStarts() {
        QCOMPARE(window->windowTitle(), QStringLiteral("Zorbles by Vorn77 Software"));
        QCOMPARE(window->centralWidget()->size(), QSize(767, 544));
        QCOMPARE(control("panel_board")->geometry(), QRect(2, 2, 762, 540));
        QCOMPARE(control("image_piece15")->pos(), QPoint(260, 280));
        QCOMPARE(control("image_piece210")->pos(), QPoint(561, 31));
        QCOMPARE(control("dice_1")->pos(), QPoint(711, 282));
        QCOMPARE(caption("label_playername1"), QStringLiteral("<Waiting>"));
        QCOMPARE(caption("label_status"), QStringLiteral("Welcome to Zorbles"));
        QCOMPARE(caption("label_round"), QStringLiteral("Round: 0 "));
        QCOMPARE(control("label_playername2")->toolTip(), QStringLiteral("Ruvo"));
        for (const char* hidden : {"button_roll", "button_endturn", "button_undo", "button_start",
                                   "panel_winner", "image_eyes1", "image_eyes2"}) {
            QVERIFY2(!control(hidden)->isVisible(), hidden);
        }
        // The loading line is already in the chat before any login.
        QVERIFY(chatText().contains("Loading Multi-player Game.. Please Wait."));
    }

    // Seats 1 and 2 fill the two name labels; number 3 has no seat and goes to the spy list as "3:
    // Cyd".
    void playersAndSpiesEnterAndLeave() {
        logIn(1);
        feed(
            {"CMD_newplayerinfo+1+Me+0", "CMD_newplayerinfo+2+Bob+0", "CMD_newplayerinfo+3+Cyd+0"});
        // The answer to the login notice is the first request, with the number echoed back and the
        // player's name at the end.
        QCOMPARE(requests.value(0), QStringLiteral("CMD_logininfo+1+1.0.0+Me"));
        QCOMPARE(caption("label_playername1"), QStringLiteral("Me"));
        QCOMPARE(caption("label_playername2"), QStringLiteral("Bob"));
        QCOMPARE(spyList->entries(), QStringList{"3: Cyd"});
        QVERIFY(chatText().contains(" You are Connected. \n Bob is Connected. \n"
                                    " Cyd is Connected. \n Cyd is spying. "));
        QVERIFY(control("button_start")->isVisible()); // player 1 has host rights

        // A seat whose player disconnects goes back to the "Ruvo" caption it showed at start,
        // while a departing spy leaves the list and the chat says "has left" rather than
        // "disconnected".
        feed({"CMD_playerdisconnected+2+Bob", "CMD_playerdisconnected+3+Cyd"});
        QCOMPARE(caption("label_playername2"), QStringLiteral("Ruvo"));
        QCOMPARE(spyList->entries(), QStringList());
        QVERIFY(chatText().endsWith(" Bob disconnected. \n Cyd has left. "));
    }

    // "Remove Bob from the game?" acts on Bob alone: when Bob leaves while it is open it closes
    // with nothing done, and Carol, who gets his number, is never removed by it.
    void theRemoveQuestionActsOnThePlayerItNamed_data() {
        // meanwhile holds notices fed while the question is open, sent the requests expected
        // afterwards, and status the status caption expected at the end.
        QTest::addColumn<QStringList>("meanwhile");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("status");
        // The removal request has the form CMD_kickhim+<own number>+<seat>+, here player 1
        // removing seat 2.
        const QStringList kick{"CMD_kickhim+1+2+"};
        // clang-format off
        QTest::newRow("Bob stays")              << QStringList{}                                                              << kick          << "Bob's turn.";
        QTest::newRow("Bob leaves")             << QStringList{"CMD_playerdisconnected+2+Bob"}                                << QStringList{} << "Ruvo's turn.";
        QTest::newRow("Carol takes his number") << QStringList{"CMD_playerdisconnected+2+Bob", "CMD_newplayerinfo+2+Carol+0"} << QStringList{} << "Carol's turn.";
        // A spectator's arrival and departure leave the question about Bob open, so Yes still
        // sends the removal.
        QTest::newRow("a spectator leaves")     << QStringList{"CMD_newplayerinfo+3+Cyd+0", "CMD_playerdisconnected+3+Cyd"}   << kick          << "Bob's turn.";
        // clang-format on
    }
    void theRemoveQuestionActsOnThePlayerItNamed() {
        QFETCH(QStringList, meanwhile);
        QFETCH(QStringList, sent);
        QFETCH(QString, status);
        logIn(1);
        feed({"CMD_newplayerinfo+1+Me+0", "CMD_newplayerinfo+2+Bob+0", "CMD_startgame+Me+5++",
              "CMD_nextplayer+2+0"});
        requests.clear();
        // Calls the spy list's removal signal for number 2 directly, which opens the confirmation
        // box in the main window.
        spyList->removeRequested(2);
        // A QPointer turns null once the box is deleted, so the test can wait for that and never
        // touch a freed box.
        QPointer<QMessageBox> question = control<QMessageBox>("confirmRemoveBox");
        QCOMPARE(question->text(), QStringLiteral("Remove Bob from the game?"));
        feed(meanwhile);
        // Yes is clicked only when the box survived the meanwhile notices; in the rows where Bob
        // left, the box is already closed and nothing may be sent.
        if (question && question->isVisible()) {
            question->button(QMessageBox::Yes)->click();
        }
        QCOMPARE(requests, sent);
        // QTRY lets the event loop run, since the box may go away only after the click has
        // returned.
        QTRY_VERIFY(question.isNull());
        QCOMPARE(caption("label_status"), status);
    }

    // "Leave the game in progress?" is asked once however often the window is closed, and goes
    // away by itself when the game ends.
    void theLeaveQuestionGoesWithTheGame() {
        logIn(1);
        feed({"CMD_newplayerinfo+1+Me+0", "CMD_newplayerinfo+2+Bob+0", "CMD_startgame+Me+1++"});
        // Closing twice during a running game must raise a single question box, not one per close
        // attempt.
        window->close();
        window->close();
        QCOMPARE(window->findChildren<QMessageBox*>("confirmLeaveBox").size(), 1);
        QPointer<QMessageBox> question = control<QMessageBox>("confirmLeaveBox");
        // The round winner and game winner notices end the game, and the open question has to
        // close by itself.
        feed({"CMD_roundwinner+2+1+", "CMD_winner+Bob+"});
        QTRY_VERIFY(question.isNull());
        // The question went away without an answer, so the window has stayed open.
        QVERIFY(window->isVisible());
        // With the game over, a close goes through without asking.
        window->close();
        QVERIFY(!window->isVisible());
    }

    // "View Tally" lists the opponent on the other seat; a finished game counts for a seated
    // player only.
    void theTallyFollowsTheSeats_data() {
        // number is the number this client logs in with, opponents the names the tally window
        // lists, gamesCounted how many finished games it records.
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("opponents");
        QTest::addColumn<int>("gamesCounted");
        QTest::newRow("seated") << 1 << QStringList{"Bob"} << 1;
        // Number 3 has no seat, so both seated players are listed and the finished game is not
        // counted.
        QTest::newRow("spying") << 3 << QStringList{"Ann", "Bob"} << 0;
    }
    void theTallyFollowsTheSeats() {
        QFETCH(int, number);
        QFETCH(QStringList, opponents);
        QFETCH(int, gamesCounted);
        logIn(number);
        // Seat 1 is this client when it logs in as 1; otherwise Ann holds it.
        const QString first = number == 1 ? QStringLiteral("Me") : QStringLiteral("Ann");
        feed({"CMD_newplayerinfo+1+" + first + "+0", "CMD_newplayerinfo+2+Bob+0",
              QStringLiteral("CMD_newplayerinfo+%1+Me+0").arg(number)});
        action("View Tally")->trigger();
        QVERIFY(companions.tally->isVisible());
        // checklist_current is the tally window's list of current opponents, read row by row.
        auto* current = findControl<QListWidget>(companions.tally, "checklist_current");
        QStringList names;
        for (int row = 0; row < current->count(); ++row) {
            names << current->item(row)->text();
        }
        QCOMPARE(names, opponents);

        // A game started and then ended by a winner notice is what the tally may count.
        feed({"CMD_startgame+" + first + "+1++", "CMD_winner+Bob+"});
        QCOMPARE(tally->gamesPlayed(), gamesCounted);
        // The third column of Bob's tally row shows the same count as text.
        QCOMPARE(tally->row("Bob")->at(2), QString::number(gamesCounted));
    }

    // The lobby window ends the game once it started the lobby, and without a lobby it leads to
    // the host-or-join dialog.
    void theLobbyWindowsWayOn_data() {
        QTest::addColumn<bool>("lobbyInstalled");
        QTest::newRow("lobby installed") << true;
        QTest::newRow("no lobby") << false;
    }
    void theLobbyWindowsWayOn() {
        QFETCH(bool, lobbyInstalled);
        // The temporary folder holds the lobby program path and serves as the download folder, and
        // is deleted when the test returns.
        QTemporaryDir folder;
        LobbySettings settings;
        settings.lobbyProgram = folder.filePath("lobby");
        // An empty file at the program path is enough for the lobby to count as installed, which
        // is how the first row differs from the second.
        if (lobbyInstalled) {
            QFile program(settings.lobbyProgram);
            QVERIFY(program.open(QIODevice::WriteOnly));
        }
        QStringList started;
        // The launcher records which program it was asked to start and reports success, so no
        // process is started.
        LobbyDownload lobby(settings, folder.path(),
                            [&](const QString& program, const QStringList&) {
                                started << program;
                                return true;
                            });
        // A separate local window whose companions are only the download window and the
        // host-or-join dialog; it is destroyed when the test returns.
        MainWindow idle(StartPlan::fromParameters({"Me", "nowhere"}), QStringLiteral("7772"),
                        settingsPath());
        CompanionWindows with;
        with.download = new DownloadWindow(lobby, &idle);
        with.hostJoin = new HostJoinDialog(settingsPath(), 7772, folder.path(), &idle);
        idle.setCompanions(with, {});
        idle.show();
        with.download->show();

        // button_others is the download window's way on that these rows compare.
        findControl<QPushButton>(with.download, "button_others")->click();
        if (lobbyInstalled) {
            // With the lobby installed, the program is started once and the main window then
            // hides.
            QCOMPARE(started, QStringList{settings.lobbyProgram});
            QTRY_VERIFY(!idle.isVisible());
            return;
        }
        QMessageBox* box = nullptr;
        // Without the program a message box appears; the assignment inside QTRY is repeated until
        // the box is found.
        QTRY_VERIFY((box = with.download->findChild<QMessageBox*>("lobbyMessageBox")));
        findControl<QPushButton>(box, "button_hostorjoin")->click();
        // Choosing host-or-join from that box opens the dialog and leaves the main window shown.
        QVERIFY(with.hostJoin->isVisible());
        QVERIFY(idle.isVisible());
    }

    // Logged in as seat 2, this client's own name takes the lower label place and seat 1's name
    // sits at the top.
    void seat2TurnsTheBoard() {
        logIn(2);
        feed({"CMD_newplayerinfo+2+Me+0", "CMD_existingplayers+1+Ann+1"});
        QCOMPARE(control("label_playername2")->pos(), QPoint(53, 338));
        QCOMPARE(caption("label_playername2"), QStringLiteral("Me"));
        QCOMPARE(control("label_playername1")->pos(), QPoint(53, 1));
        QCOMPARE(caption("label_playername1"), QStringLiteral("Ann"));
        QCOMPARE(control("label_playername2")->toolTip(), QStringLiteral("Ruvo"));
        // The "Ruvo" tooltip stays on label_playername2, and label_playername1 has none.
        QCOMPARE(control("label_playername1")->toolTip(), QString());
        QCOMPARE(control("image_eyes1")->pos(), QPoint(172, 6));
        QVERIFY(control("image_eyes1")->isVisible());
        QCOMPARE(control("image_piece11")->pos(), QPoint(20, 31));
        QCOMPARE(control("image_piece210")->pos(), QPoint(561, 280));
        // Seat 2 has no host rights, so the start button stays hidden.
        QVERIFY(!control("button_start")->isVisible());
    }

    void justWatchMarksAndMenu() {
        logIn(1);
        // A justwatching notice with value 1 sets the mark on seat 1, and value 2 clears it, as
        // the test goes on to show.
        feed({"CMD_newplayerinfo+1+Me+0", "CMD_newplayerinfo+2+Bob+0", "CMD_justwatching+1+1"});
        auto* justWatch = control<QAction>("JustWatch1");
        QVERIFY(justWatch->isChecked());
        QVERIFY(control("image_eyes1")->isVisible());
        justWatch->trigger(); // asks the host; the mark waits for its answer
        QVERIFY(justWatch->isChecked());
        // The request names the seat and the value asked for, here 2 to clear the mark.
        QCOMPARE(requests.last(), QStringLiteral("CMD_justwatch+1+2"));
        // Only the host's answer changes the mark and hides the eyes image.
        feed({"CMD_justwatching+1+2"});
        QVERIFY(!justWatch->isChecked());
        QVERIFY(!control("image_eyes1")->isVisible());
    }

    // The turn marker shows from the first turn on, beside the seat whose turn it is; until then,
    // a started game included, it marks nobody.
    void theTurnMarkerWaitsForTheFirstTurn() {
        // Neither the players joining nor the start of the game and of its first round may show
        // the marker.
        logIn(1);
        feed({"CMD_newplayerinfo+1+Me+0", "CMD_newplayerinfo+2+Bob+0"});
        QVERIFY(!control("image_Turn")->isVisible());
        feed({"CMD_startgame+Me+5++", "CMD_startround+1+"});
        QVERIFY(!control("image_Turn")->isVisible());
        feed({"CMD_nextplayer+2+0"});
        QVERIFY(control("image_Turn")->isVisible());
        // After CMD_nextplayer for seat 2 the marker sits at y 1, beside Bob's name at the top.
        QCOMPARE(control("image_Turn")->y(), 1); // beside Bob's name at the top
    }

    void seatMenuItems_data() {
        // me is the number this client logs in with, label the name label right-clicked, enabled
        // the space-separated names of the menu items expected to be enabled.
        QTest::addColumn<int>("me");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("enabled");
        QTest::newRow("host on Bob") << 1 << "label_playername2"
                                     << "RemoveFromGame SettoJustWatch UnsetJustWatch";
        QTest::newRow("host on itself") << 1 << "label_playername1"
                                        << "RemoveFromGame SettoJustWatch UnsetJustWatch";
        // A spy gets all three items disabled, so the expected text is empty and nothing is
        // triggered.
        QTest::newRow("spy on Bob") << 3 << "label_playername2"
                                    << "";
    }
    void seatMenuItems() {
        QFETCH(int, me);
        QFETCH(QString, label);
        QFETCH(QString, enabled);
        logIn(me);
        feed({"CMD_newplayerinfo+1+Ann+0", "CMD_newplayerinfo+2+Bob+0"});
        // A mouse context-menu event at 2,2 inside the label, with its global position mapped from
        // the same point.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                control(label)->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(control(label), &event);
        auto* menu = control<QMenu>("popup_kick");
        QTRY_VERIFY(menu->isVisible());
        QStringList on;
        // The item object names end in "1"; cutting at the first '1' turns "RemoveFromGame1" into
        // "RemoveFromGame" to match the expected text.
        for (const char* item : {"RemoveFromGame1", "SettoJustWatch1", "UnsetJustWatch1"}) {
            if (control<QAction>(item)->isEnabled()) {
                on << QString::fromLatin1(item).left(QString::fromLatin1(item).indexOf('1'));
            }
        }
        // The popup is hidden before the comparison so a failed check does not leave it open.
        menu->hide();
        QCOMPARE(on.join(' '), enabled);
        if (!enabled.isEmpty()) {
            control<QAction>("RemoveFromGame1")->trigger();
            // label.right(1) takes the seat digit from the label name: "label_playername2" gives
            // 2, so the host on Bob expects "CMD_kickhim+1+2+" and the host on itself
            // "CMD_kickhim+1+1+".
            QCOMPARE(requests.last(),
                     QStringLiteral("CMD_kickhim+%1+%2+").arg(me).arg(label.right(1)));
        }
    }

    // No login happens first; the full notice alone brings the box up.
    void aFullGameClosesTheWindow() {
        // A host that repeats the notice gets one box, not one per notice.
        feed({"CMD_full+", "CMD_full+", "CMD_full+"});
        const QList<QMessageBox*> boxes = window->findChildren<QMessageBox*>("gameFullBox");
        QCOMPARE(boxes.size(), 1);
        QMessageBox* box = boxes.first();
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("Game is full"));
        QVERIFY(window->isVisible());
        // Accepting the box closes the window; QTRY waits, since the close may follow in a later
        // pass of the event loop.
        box->accept();
        QTRY_VERIFY(!window->isVisible());
    }

    void aFieldThatIsNotANumberIsShownOnce_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("short")       << "y"                << "'y' is not a valid integer value.";
        QTest::newRow("markup")      << "<a href=x>y</a>"  << "'<a href=x>y</a>' is not a valid integer value.";
        // Each line break, \n or \r, becomes one space in the box's text.
        QTest::newRow("line breaks") << "a\nb\rc"          << "'a b c' is not a valid integer value.";
        // A 500-character field is cut to its first 80 characters followed by "...".
        QTest::newRow("cut")         << QString(500, '<')  << "'" + QString(80, '<') + "...' is not a valid integer value.";
        // clang-format on
    }
    void aFieldThatIsNotANumberIsShownOnce() {
        QFETCH(QString, field);
        QFETCH(QString, shown);
        // Two bad fields in a row leave a single box, and the text it shows is the second field's.
        feed({"CMD_justwatching+x+1", "CMD_justwatching+" + field + "+1"});
        const QList<QMessageBox*> boxes = window->findChildren<QMessageBox*>("conversionErrorBox");
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first()->text(), shown);
        // Plain-text format keeps markup in the field visible as characters.
        QCOMPARE(boxes.first()->textFormat(), Qt::PlainText);
    }

    // Names, the statuses and winner's line built from them, and the host's fields are shown as
    // the text they are. A label or box left to guess would lay the name out as markup: load the
    // picture it names, grow to its size and, for a device file, read without end.
    void peerTextIsShownAsText() {
        QTemporaryDir pictureFolder;
        // A real 400 by 400 picture under the name the markup points to, so a label that loaded it
        // would grow.
        QVERIFY(QImage(400, 400, QImage::Format_RGB32).save(pictureFolder.filePath("z.png")));
        const QString workingFolder = QDir::currentPath();
        // The working folder is switched so the relative src in the name resolves; the scope guard
        // puts it back even when a check fails early.
        QDir::setCurrent(pictureFolder.path());
        const auto restore = qScopeGuard([&] { QDir::setCurrent(workingFolder); });
        const QString name = QStringLiteral("<img src=z.png>");
        logIn(1);
        feed({"CMD_newplayerinfo+1+Me+0", "CMD_newplayerinfo+2+" + name + "+0",
              "CMD_newplayerinfo+3+" + name + "+0", "CMD_startgame+Me+5", "CMD_nextplayer+2+0"});
        QCOMPARE(caption("label_status"), name + "'s turn.");
        QCOMPARE(control<QLabel>("label_status")->textFormat(), Qt::PlainText);
        // The name used as the seat field of justwatching is not a number, so the conversion error
        // box shows it.
        feed({"CMD_winner+" + name + "+", "CMD_justwatching+" + name + "+1"});
        QCOMPARE(caption("label_playername2"), name);
        QCOMPARE(caption("label_winner1"), name + " has Won the Game!");
        QCOMPARE(spyList->entries(), QStringList{"3: " + name});
        QCOMPARE(control<QMessageBox>("conversionErrorBox")->text(),
                 "'" + name + "' is not a valid integer value.");

        QStringList shownAsText;
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (label->text().contains(name)) {
                // A label laying out the picture would ask for about 400 pixels of height; under
                // 100 shows the name stayed text.
                QVERIFY2(label->sizeHint().height() < 100, qPrintable(label->objectName()));
                if (label->textFormat() == Qt::PlainText) {
                    shownAsText << label->objectName();
                }
            }
        }
        // Sorted so the order findChildren returns does not matter.
        shownAsText.sort();
        // qt_msgbox_label is the text label inside the conversion error box.
        QCOMPARE(shownAsText, (QStringList{"label_playername2", "label_winner1", "label_winner2",
                                           "qt_msgbox_label"}));
    }

    // Joining resolves the host's name without freezing the window; a name without an address
    // is told in a box, as an unknown host always was.
    void joiningAnUnknownHostSaysSo() {
        // The third parameter makes this window join the given host instead of waiting.
        MainWindow joiner(StartPlan::fromParameters({"Me", "no such host", "join"}),
                          QStringLiteral("7772"), settingsPath());
        joiner.show();
        QMessageBox* box = nullptr;
        // QTRY gives the name lookup time to finish while the event loop runs; the box appears
        // only then.
        QTRY_VERIFY((box = joiner.findChild<QMessageBox*>("openFailedBox")));
        QCOMPARE(box->text(), QStringLiteral("Could not join the game at no such host on port "
                                             "7772: the name was not found."));
        // The failed join leaves the window open.
        QVERIFY(joiner.isVisible());
    }

    void theCursorStopsBlinkingWhenIdle() {
        // The platform's flash time is kept so the test can check that it comes back unchanged.
        const int flashTime = QApplication::cursorFlashTime();
        QVERIFY(flashTime > 0);
        {
            // A short idle time, so that QTRY sees the flash time drop to 0 well within its wait.
            CursorBlinkTimeout timeout(nullptr, 50);
            QTRY_COMPARE(QApplication::cursorFlashTime(), 0);
            // A key press in the chat entry brings the blinking back at once, and idling stops it
            // again.
            QTest::keyClick(window->chat()->entry(), Qt::Key_A);
            QCOMPARE(QApplication::cursorFlashTime(), flashTime);
            QTRY_COMPARE(QApplication::cursorFlashTime(), 0);
        }
        // Leaving the block destroys the timeout object, after which the original flash time is
        // back.
        QCOMPARE(QApplication::cursorFlashTime(), flashTime);
    }

    // "Start Game" before the login says so; after it the game-start window asks for the game in
    // the player's name.
    void startingAGame() {
        // The button is hidden before the login, so it is shown by hand to reach the not-connected
        // case.
        findControl<QWidget>(window->board(), "button_start")->show();
        window->game().startClick();
        auto* box = control<QMessageBox>("notConnectedBox");
        QTRY_VERIFY(box && box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("You are not connected"));
        box->close();
        logIn(1);
        QVERIFY(control("button_start")->isVisible());
        // Clicked at its centre so the press lands inside the button.
        QTest::mouseClick(control("button_start"), Qt::LeftButton, {},
                          control("button_start")->rect().center());
        QVERIFY(companions.gameStart->isVisible());
        companions.gameStart->setPlayToScore(3);
        // image_startgame belongs to the game-start window, which is found through the main window
        // because it was created with the window as parent.
        QTest::mouseClick(control("image_startgame"), Qt::LeftButton);
        // The request carries the player's name and the chosen score.
        QCOMPARE(requests.last(), QStringLiteral("CMD_startgame+Me+3+"));
        feed({"CMD_startgame+Me+3++"});
        // The host's echo of the start hides the start button and sets the score caption.
        QVERIFY(!control("button_start")->isVisible());
        QCOMPARE(caption("label_playtoscore"), QStringLiteral("Play To Score: 3"));

        // After the game the window opens below the banner that names the winner, and the
        // turn marker is gone with the game.
        feed({"CMD_nextplayer+1+0", "CMD_roundwinner+1+3+", "CMD_winner+Me+"});
        // Round winner and game winner end the game, so the turn marker set by the first turn is
        // hidden again.
        QVERIFY(!control("image_Turn")->isVisible());
        QWidget* banner = control("panel_winner");
        QVERIFY(banner->isVisible());
        QTest::mouseClick(control("button_start"), Qt::LeftButton, {},
                          control("button_start")->rect().center());
        QVERIFY(companions.gameStart->isVisible());
        // The banner's rectangle in global coordinates, to compare with the game-start window's
        // frame.
        const QRect bannerOnScreen(banner->mapToGlobal(QPoint(0, 0)), banner->size());
        QVERIFY(!companions.gameStart->frameGeometry().intersects(bannerOnScreen));
    }

    // The phrase editor fills from the phrase buttons and writes back to them; the help's
    // "About" and the Help menu open their windows.
    void phrasesHelpAndAbout() {
        QAction* phraseList = nullptr;
        QAction* content = nullptr;
        // Each loop keeps the last action with matching text; both must be found.
        for (QAction* action : window->findChildren<QAction*>()) {
            phraseList = action->text() == "Phrase List" ? action : phraseList;
            content = action->text() == "Content" ? action : content;
        }
        QVERIFY(phraseList && content);
        window->chat()->setPhrase(2, QStringLiteral("Nice roll"));
        phraseList->trigger();
        QVERIFY(companions.phrases->isVisible());
        auto* second = control<QLineEdit>("phrase2");
        QCOMPARE(second->text(), QStringLiteral("Nice roll"));
        second->setText(QStringLiteral("Well played"));
        // An emptied field writes an empty phrase back to button 5.
        control<QLineEdit>("phrase5")->clear();
        clickButton(companions.phrases, "Done");
        QCOMPARE(window->chat()->phrase(2), QStringLiteral("Well played"));
        QCOMPARE(window->chat()->phrase(5), QString());
        QCOMPARE(content->shortcut(), QKeySequence(Qt::Key_F1));
        content->trigger();
        QVERIFY(companions.help->isVisible());
        clickButton(companions.help, "About");
        QVERIFY(companions.about->isVisible());
    }

    // Before the login nothing is written; at the login the stored settings apply; from then on
    // every change is written at once, and the lobby's section stays as it was.
    void theStoredOptions() {
        // Before the login a menu change writes nothing, so no file appears.
        action("Play Sounds")->trigger();
        QVERIFY(!QFile::exists(settingsPath()));
        // The lobby section comes first with CRLF line ends; after the changes the file must still
        // start with it byte for byte.
        const QByteArray lobby = "[Lobby]\r\nName=Ann\r\n";
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // These values are read at the login: Botspeed=500 ticks Fast, Botlevel=2 ticks Expert,
        // and Textsize=12 ticks 12.
        file.write(lobby + "[Zorbles]\r\nTextsize=12\r\nTextcolor=$000000FF\r\nPlaytoscore=7\r\n"
                           "Botspeed=500\r\nPlaysounds=false\r\nPhrase2=Yo\r\nBotlevel=2\r\n");
        file.close();
        logIn(1);
        feed({"CMD_newplayerinfo+1+Me+0"});
        QVERIFY(!findControl<QAction>(window.get(), "PlaySounds1")->isChecked());
        // PlaySounds1 and Fast1 are the object names of the same choices whose text-found actions
        // are checked below.
        QVERIFY(findControl<QAction>(window.get(), "Fast1")->isChecked());
        QVERIFY(action("Play Chatter Sounds")->isChecked());
        QVERIFY(action("Fast")->isChecked() && !action("Normal")->isChecked());
        QVERIFY(action("Expert")->isChecked() && !action("Strong")->isChecked());
        QVERIFY(action("12")->isChecked() && action("Classic")->isChecked());
        // The stored Textcolor value reads as clRed and is written back later as the name clRed.
        QCOMPARE(window->chat()->chatColour(), clRed);
        QCOMPARE(window->chat()->phrase(2), QStringLiteral("Yo"));
        QCOMPARE(companions.gameStart->playToScore(), 7);

        action("Slow")->trigger();
        QVERIFY(action("Slow")->isChecked() && !action("Fast")->isChecked());
        const QByteArray written = settingsText();
        QVERIFY(written.startsWith(lobby));
        // Choosing Slow writes Botspeed=2000 at once, and the other stored keys survive the
        // rewrite.
        QVERIFY(written.contains("Botspeed=2000\r\n"));
        QVERIFY(written.contains("Textcolor=clRed\r\n"));
        QVERIFY(written.contains("Playsounds=false\r\n"));
        QVERIFY(written.contains("Phrase2=Yo\r\n"));
        action("Strong")->trigger();
        // Choosing Strong writes Botlevel=1.
        QVERIFY(settingsText().contains("Botlevel=1\r\n"));
        // A windowed host's bot plays at what the window holds, the file aside.
        QCOMPARE(window->settings().botSpeed, BotSpeed::Slow);
        QCOMPARE(window->settings().botLevel, BotLevel::Strong);
        action("14")->trigger();
        QVERIFY(settingsText().contains("Textsize=14\r\n"));
        // The text size applies to the chat log's first style as well as to the file.
        QCOMPARE(window->chat()->log().style(0).pointSize, 14);
    }

    // Before the settings are read the Text Size menu ticks the size the chat draws at.
    void theTextSizeTickBeforeTheLogin() {
        // Before any settings are read the chat draws at 10 points, and the menu ticks 10, not 8.
        QCOMPARE(window->chat()->log().style(0).pointSize, 10);
        QVERIFY(action("10")->isChecked());
        QVERIFY(!action("8")->isChecked());
    }

    // The stored place, size included, applies at the login within the screen's work area, and
    // "Reset Screen Location" puts the window back at the default place and size.
    void theStoredPlaceAndSize_data() {
        // stored holds the lines under [Zorbles], placed the expected frame; an invalid placed
        // rectangle means only its top-left is checked.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QRect>("placed");
        // The work area's size is taken here so the "beyond the screen" row expects the window cut
        // to it.
        const QSize work = QGuiApplication::primaryScreen()->availableGeometry().size();
        // clang-format off
        QTest::newRow("no settings file") << QByteArray()                                    << QRect(3, 3, 775, 590);
        QTest::newRow("stored")           << QByteArray("Left=10\r\nTop=20\r\nWidth=790\r\nHeight=580\r\n") << QRect(10, 20, 790, 580);
        QTest::newRow("beyond the screen") << QByteArray("Left=0\r\nTop=0\r\nWidth=9000\r\nHeight=9000\r\n") << QRect(QPoint(0, 0), work);
        // QSize() makes the rectangle invalid, which sends the check to the minimum-size branch.
        QTest::newRow("too small")        << QByteArray("Left=5\r\nTop=5\r\nWidth=100\r\nHeight=100\r\n") << QRect(QPoint(5, 5), QSize());
        // clang-format on
    }
    void theStoredPlaceAndSize() {
        QFETCH(QByteArray, stored);
        QFETCH(QRect, placed);
        // The "no settings file" row writes nothing, so the default place of 3,3 and 775x590
        // applies.
        if (!stored.isEmpty()) {
            QFile file(settingsPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Zorbles]\r\n" + stored);
        }
        logIn(1);
        feed({"CMD_newplayerinfo+1+Me+0"});
        QCOMPARE(window->frameGeometry().topLeft(), placed.topLeft());
        if (placed.isValid()) {
            QCOMPARE(window->frameGeometry().size(), placed.size());
        } else {
            // The smallest the window gets: the board and its margin.
            QCOMPARE(window->centralWidget()->size(), QSize(766, 544));
        }
        // Moving and resizing first shows that the reset brings back the default place and size.
        window->resize(800, 600);
        window->move(40, 50);
        action("Reset Screen Location")->trigger();
        QCOMPARE(window->frameGeometry(), QRect(3, 3, 775, 590));
    }

    // A stored place where no screen shows the title bar (another desktop's, or a damaged file's)
    // opens the window on the screen, and that is the place kept.
    void aPlaceOffTheScreen_data() {
        QTest::addColumn<QByteArray>("stored");
        // clang-format off
        QTest::newRow("far right and low") << QByteArray("Left=5000\r\nTop=5000\r\n");
        QTest::newRow("far left")          << QByteArray("Left=-5000\r\nTop=10\r\n");
        QTest::newRow("above the screen")  << QByteArray("Left=10\r\nTop=-200\r\n");
        // The extreme values of a 32-bit int, and values just outside that range, must still land
        // the window on the screen.
        QTest::newRow("the least integer") << QByteArray("Left=-2147483648\r\nTop=-2147483648\r\n");
        QTest::newRow("the greatest")      << QByteArray("Left=2147483647\r\nTop=2147483647\r\n");
        QTest::newRow("beyond an integer") << QByteArray("Left=2147483648\r\nTop=-2147483649\r\n");
        // clang-format on
    }
    void aPlaceOffTheScreen() {
        QFETCH(QByteArray, stored);
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Zorbles]\r\n" + stored);
        file.close();
        logIn(1);
        feed({"CMD_newplayerinfo+1+Me+0"});
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        // A 24-pixel band at the frame's top-left, as wide as the window, stands for the title bar
        // that must lie in the work area.
        const QRect titleBar(window->frameGeometry().topLeft(), QSize(window->width(), 24));
        QVERIFY2(work.contains(titleBar),
                 qPrintable(QStringLiteral("%1,%2").arg(titleBar.x()).arg(titleBar.y())));
        action("Normal")->trigger(); // saves the settings
        const QByteArray saved = settingsText();
        // The saved Left and Top equal the corrected place, not the stored off-screen one.
        QVERIFY(saved.contains(
            QStringLiteral("Left=%1\r\n").arg(window->frameGeometry().left()).toLatin1()));
        QVERIFY(saved.contains(
            QStringLiteral("Top=%1\r\n").arg(window->frameGeometry().top()).toLatin1()));
    }

    // The window's place is written at close only when it moved.
    void thePlaceAtClose() {
        logIn(1);
        feed({"CMD_newplayerinfo+1+Me+0"});
        action("Normal")->trigger();
        const QByteArray before = settingsText();
        // A close without any move must leave the file byte for byte the same.
        window->close();
        QCOMPARE(settingsText(), before);
        window->show();
        // Moving by 40,30 makes the close write the new Left and Top.
        window->move(window->pos() + QPoint(40, 30));
        const QRect moved = window->frameGeometry();
        window->close();
        QVERIFY(
            settingsText().contains(QStringLiteral("Left=%1\r\n").arg(moved.left()).toLatin1()));
        QVERIFY(settingsText().contains(QStringLiteral("Top=%1\r\n").arg(moved.top()).toLatin1()));
    }

    // The chatter-sound menu sends the chosen sound; "<Cancel>" and a client not logged in send
    // nothing.
    void chatterSoundMenu() {
        auto* menu = findControl<QMenu>(window.get(), "popup_sounds");
        QVERIFY(menu);
        // The popup has 21 actions, the fifth being "Thank You".
        QCOMPARE(menu->actions().size(), 21);
        QCOMPARE(menu->actions().value(4)->text(), QStringLiteral("Thank You"));
        // Before the login a chosen sound sends nothing.
        findControl<QAction>(menu, "wave3")->trigger();
        QCOMPARE(requests, QStringList());
        logIn(1);
        // "<Cancel>" sends nothing, so only the wave3 request appears, exactly once.
        findControl<QAction>(menu, "Cancel1")->trigger();
        findControl<QAction>(menu, "wave3")->trigger();
        QCOMPARE(requests.last(), QStringLiteral("CMD_playasound+1+wave3+"));
        QCOMPARE(requests.count(QStringLiteral("CMD_playasound+1+wave3+")), 1);
        QCOMPARE(requests.filter("CMD_playasound").size(), 1);
    }

    void aSettingsFileThatCannotBeWritten() {
        // The window from init is destroyed first, so a window with an unwritable settings path
        // can replace it.
        window.reset();
        // A plain file named blocker makes "blocker/vornlobby.ini" a path below a file, so the
        // settings can never be written there.
        QFile blocker(settingsFolder.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString path = settingsFolder.filePath("blocker/vornlobby.ini");
        // This window has no companions and no request connections; only its own message box is
        // checked.
        window = std::make_unique<MainWindow>(StartPlan::fromParameters({"Me", "nowhere"}),
                                              QStringLiteral("7772"), path);
        window->show();
        logIn(1);
        feed({"CMD_newplayerinfo+1+Me+0"});
        // After the login a menu change tries to write and meets the error.
        action("Fast")->trigger();
        auto* box = findControl<QMessageBox>(window.get(), "settingsErrorBox");
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->text(), "Unable to write to " + path);
        // The failed write still leaves the chosen option in effect.
        QVERIFY(action("Fast")->isChecked());
    }

    void hostileNoticesChangeNothing_data() {
        QTest::addColumn<QString>("notice");
        // clang-format off
        QTest::newRow("player 0")          << "CMD_newplayerinfo+0+Zed+0";
        QTest::newRow("player 10")         << "CMD_newplayerinfo+10+Zed+0";
        QTest::newRow("overlong name")     << "CMD_newplayerinfo+2+" + QString(5000, 'z') + "+0";
        QTest::newRow("seat 3 watching")   << "CMD_justwatching+3+1";
        QTest::newRow("negative seat")     << "CMD_justwatching+-2+1";
        QTest::newRow("departure of 99")   << "CMD_playerdisconnected+99+Zed";
        // A second login notice after logIn(1) must change nothing.
        QTest::newRow("second login")      << "CMD_sendlogininfo+5";
        QTest::newRow("lower-case full")   << "cmd_full+";
        QTest::newRow("unknown word")      << "CMD_fly+1+";
        QTest::newRow("empty")             << "";
        // clang-format on
    }
    void hostileNoticesChangeNothing() {
        QFETCH(QString, notice);
        logIn(1);
        feed({"CMD_newplayerinfo+1+Me+0"});
        // Taken after a normal setup, so any later difference comes from the notice alone.
        const QString before = boardSnapshot();
        const QStringList requestsBefore = requests;
        feed({notice});
        QCOMPARE(boardSnapshot(), before);
        QCOMPARE(requests, requestsBefore);
        // No message box of any kind may appear, and the window stays open.
        QVERIFY(window->findChildren<QMessageBox*>().isEmpty());
        QVERIFY(window->isVisible());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
