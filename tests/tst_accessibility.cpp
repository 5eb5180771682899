// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "chat/ui/chatpane.h"
#include "chat/ui/chatview.h"
#include "client/ui/mainwindow.h"
#include "lobby/lobbydownload.h"
#include "tally/tallytable.h"
#include "widgets/imagebutton.h"
#include "windows/aboutwindow.h"
#include "windows/downloadwindow.h"
#include "windows/gamestartwindow.h"
#include "windows/helpwindow.h"
#include "windows/hostjoindialog.h"
#include "windows/phraseeditor.h"
#include "windows/spylistwindow.h"
#include "windows/tallylistwindow.h"

#include "support/controls.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <memory>

namespace {

// Every accessibility event the window raises, for the test to look through.
QList<std::pair<QObject*, QAccessible::Event>> raised;

// Installed as the update handler in initTestCase; keeps just the sending object and the event
// type of each event, so tests can later look for plain pairs.
void recordEvent(QAccessibleEvent* event) {
    raised.append({event->object(), event->type()});
}

// Returns null for a widget that has no accessible interface; unnamedControls checks for that,
// while the other callers expect the control to have one.
QAccessibleInterface* accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

} // namespace

// The window and its companions as assistive technology reads them: names, roles and actions,
// names that follow the game, hidden controls reported as such, and events for what changes.
class TestAccessibility : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    // Built afresh in init and reset in cleanup, so each test starts from a new window; the
    // companion windows are its children and are deleted with it.
    std::unique_ptr<MainWindow> window;
    // TallyListWindow is given a reference to this table, so it is created before that window; it
    // is replaced only in the next init, after cleanup has deleted the window.
    std::unique_ptr<TallyTable> tally;
    // DownloadWindow is given a reference to this object, so it is created before that window, in
    // the same order as the tally table.
    std::unique_ptr<LobbyDownload> lobby;
    // Holds plain pointers to windows that the main window owns as their parent; init resets it so
    // that no pointer from an earlier test is left in it.
    CompanionWindows companions;

    // Settings live in the temporary folder, so the tests start from no stored settings and leave
    // nothing behind.
    QString settingsPath() const { return folder.filePath("vornlobby.ini"); }
    // Hands each notice to the window's dispatcher in the given order, as if the host had sent it,
    // with no socket involved.
    void feed(const QStringList& notices) {
        for (const QString& notice : notices) {
            window->dispatcher().dispatch(notice);
        }
    }
    // Precondition: the named control exists and has an accessible interface. The Name is read
    // again on each call, so it reflects the notices fed so far.
    QString nameOf(const QString& control) const {
        return accessible(findControl(window.get(), control))->text(QAccessible::Name);
    }
    // Seat 1 logged in, Bob in seat 2, a game started and this player's dice thrown: 3 and 5.
    void playUntilTheDice() {
        // The dice notice comes last, after the game, round and turn notices, so the tests look at
        // the board in the middle of this player's turn.
        feed({"CMD_sendlogininfo+1", "CMD_newplayerinfo+1+Ann+0", "CMD_newplayerinfo+2+Bob+0",
              "CMD_startgame+Ann+5++", "CMD_startround+1+", "CMD_nextplayer+1+0",
              "CMD_hisdice+1+3+5+"});
    }
    // The shown controls of a window that act when used: each must say what it is.
    static QStringList unnamedControls(QWidget* root) {
        QStringList unnamed;
        QList<QWidget*> widgets = root->findChildren<QWidget*>();
        widgets.prepend(root);
        for (QWidget* widget : widgets) {
            QAccessibleInterface* face = accessible(widget);
            // A widget is counted only if it is shown and has an accessible interface with at
            // least one action. Hidden widgets and the root itself are skipped.
            if (!widget->isVisible() || face == nullptr || face->actionInterface() == nullptr ||
                face->actionInterface()->actionNames().isEmpty() || widget == root) {
                continue;
            }
            // A name made only of spaces counts as missing, because it is trimmed before the
            // check.
            if (face->text(QAccessible::Name).trimmed().isEmpty()) {
                // Reports each offender by object name and class, for example "image_piece17
                // (ImageButton)", so the failure message points at the control.
                unnamed << QStringLiteral("%1 (%2)").arg(widget->objectName(),
                                                         widget->metaObject()->className());
            }
        }
        return unnamed;
    }

private slots:
    // Runs once, before any test.
    void initTestCase() {
        // As a screen reader's bridge would: the platform's accessibility turned on, so that
        // the window raises its events; here they come to the test instead.
        QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        // The test cannot go on on a platform plugin that has no accessibility object.
        QVERIFY(platform != nullptr);
        platform->setActive(true);
        // The handler is global and receives events from every widget, so tests clear `raised`
        // just before the step they check.
        QAccessible::installUpdateHandler(recordEvent);
    }

    // Runs before every test: `raised` is emptied first, so events from an earlier test cannot
    // match, and then the window and all eight companion windows are built.
    void init() {
        raised.clear();
        window = std::make_unique<MainWindow>(StartPlan::fromParameters({"Ann", "nowhere"}),
                                              QStringLiteral("7772"), settingsPath());
        tally = std::make_unique<TallyTable>();
        lobby = std::make_unique<LobbyDownload>(LobbySettings{}, folder.path());
        // Emptied first, so that no pointer to a window deleted in the previous cleanup is left.
        companions = {};
        companions.spyList = new SpyListWindow(window.get());
        companions.gameStart = new GameStartWindow(window.get());
        companions.phrases = new PhraseEditor(window.get());
        companions.help = new HelpWindow(window.get());
        companions.about = new AboutWindow(window.get(), [](const QUrl&) {});
        companions.tally = new TallyListWindow(*tally, window.get());
        companions.download = new DownloadWindow(*lobby, window.get());
        companions.hostJoin = new HostJoinDialog(settingsPath(), 7772, folder.path(), window.get());
        window->setCompanions(companions, {});
        window->show();
        // Waits until the window is on screen, because the visibility that the tests check is only
        // final once the window has been exposed.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // Deleting the window also deletes the companion windows parented to it; the tally table and
    // the lobby are kept until the next init replaces them.
    void cleanup() { window.reset(); }

    // Every control that acts has a name, in the main window during a turn and in each window
    // beside it.
    void everyControlSaysWhatItIs() {
        // Playing until the dice makes the controls used during a turn, such as dice and zorbles,
        // visible, so they are checked too.
        playUntilTheDice();
        const QStringList unnamed = unnamedControls(window.get());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
        const QList<QWidget*> others{companions.spyList,  companions.gameStart, companions.phrases,
                                     companions.help,     companions.about,     companions.tally,
                                     companions.download, companions.hostJoin};
        // Each companion window is shown on its own, since unnamedControls skips hidden widgets,
        // and is hidden again once it has been checked.
        for (QWidget* other : others) {
            other->show();
            QVERIFY(QTest::qWaitForWindowExposed(other));
            const QStringList unnamedThere = unnamedControls(other);
            QVERIFY2(unnamedThere.isEmpty(), qPrintable(unnamedThere.join(", ")));
            other->hide();
        }
    }

    // Each row gives a control's object name, its expected role as an int and its expected
    // accessible Name.
    void theBoardsControlsAndTexts_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        const int button = QAccessible::Button;
        const int text = QAccessible::StaticText;
        // clang-format off
        QTest::newRow("own zorble")        << "image_piece17"  << button << "Your zorble 7, down";
        QTest::newRow("opponent's zorble") << "image_piece23"  << button << "Bob's zorble 3, down";
        QTest::newRow("thrown die")        << "dice_1"         << button << "Die 1: 3";
        QTest::newRow("end turn")          << "button_endturn" << button << "END TURN";
        QTest::newRow("points")            << "image_won2"     << text   << "Bob: 0 points";
        QTest::newRow("status")            << "label_status"   << text   << "Move Zorbles";
        QTest::newRow("round")             << "label_round"    << text   << "Round: 1";
        QTest::newRow("seat")              << "label_playername2" << text << "Bob";
        // "chat view" is not an object name; the test fetches this widget through
        // window->chat()->view() instead.
        QTest::newRow("chat")              << "chat view"      << text   << "Chat";
        QTest::newRow("chat entry")        << "mychat"         << int(QAccessible::EditableText) << "Chat message";
        // clang-format on
    }
    void theBoardsControlsAndTexts() {
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        playUntilTheDice();
        QWidget* widget = control == QLatin1String("chat view")
                              ? window->chat()->view()
                              : findControl(window.get(), control);
        QAccessibleInterface* face = accessible(widget);
        QCOMPARE(face->text(QAccessible::Name), name);
        QCOMPARE(int(face->role()), role);
        // Buttons must also offer the press action, so that assistive technology can use them.
        if (role == QAccessible::Button) {
            QVERIFY(face->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::pressAction()));
        }
    }

    // A zorble's name follows its moves; pressing it through accessibility plays it as a click.
    void aZorblesNameFollowsItsMoves() {
        playUntilTheDice();
        QStringList requests;
        // Collects what the game model would send to the host, so the press can be checked without
        // any network.
        connect(&window->game(), &GameModel::requestToSend, this,
                [&](const QString& request) { requests << request; });
        QAccessibleInterface* zorble = accessible(findControl(window.get(), "image_piece13"));
        // With dice 3 and 5 thrown, zorble 3 is one that fits.
        QCOMPARE(zorble->text(QAccessible::Description), QStringLiteral("Fits the dice"));
        // Pressed through the accessibility interface, not with the mouse. QTRY_COMPARE then runs
        // the event loop until the request arrives.
        zorble->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(requests, QStringList{"CMD_movepiece+1+1+3+"});
        // Once the host confirms the move, the names show zorble 3 up and die 1 as used.
        feed({"CMD_moving+1+m+1+3+2+f+1+"});
        QCOMPARE(nameOf("image_piece13"), QStringLiteral("Your zorble 3, up"));
        QCOMPARE(nameOf("dice_1"), QStringLiteral("Die 1: 3, used"));
        // After both seats have ended a turn and the turn is back with seat 1, zorble 3 is named
        // safe.
        feed({"CMD_endturn+1+", "CMD_nextplayer+2+0", "CMD_endturn+2+", "CMD_nextplayer+1+3"});
        QCOMPARE(nameOf("image_piece13"), QStringLiteral("Your zorble 3, safe"));
    }

    // "Show Playable Zorbles" rings the zorbles that fit and says on END TURN when none does;
    // unticked, neither shows.
    void playableZorblesAreShown() {
        playUntilTheDice();
        // Goes through every row and zorble number and lists those with a halo as "<row><number>",
        // joined by spaces, for example "13 15 18".
        const auto ringed = [this] {
            QStringList names;
            for (int row = 1; row <= seatCount; ++row) {
                for (int number = 1; number <= zorblesPerRow; ++number) {
                    if (findControl<ImageButton>(
                            window.get(), QStringLiteral("image_piece%1%2").arg(row).arg(number))
                            ->haloShown()) {
                        names << QStringLiteral("%1%2").arg(row).arg(number);
                    }
                }
            }
            return names.join(' ');
        };
        // With dice 3 and 5, the ringed zorbles are 3, 5 and their sum 8.
        QCOMPARE(ringed(), QStringLiteral("13 15 18"));
        QWidget* endTurn = findControl(window.get(), "button_endturn");
        // While some zorble fits, the tooltip names the key.
        QCOMPARE(endTurn->toolTip(), QStringLiteral("End your turn (F3)"));

        // Zorble 6 UP and a double six: nothing fits.
        feed({"CMD_moving+1+m+1+6+2+f+1+", "CMD_endturn+1+", "CMD_nextplayer+2+0", "CMD_endturn+2+",
              "CMD_nextplayer+1+0", "CMD_hisdice+1+6+6+"});
        QCOMPARE(ringed(), QString());
        // The accessible description carries the same hint as the tooltip, so it is read out as
        // well as shown.
        QCOMPARE(endTurn->toolTip(), QStringLiteral("No zorble fits: End Turn"));
        QCOMPARE(accessible(endTurn)->text(QAccessible::Description),
                 QStringLiteral("No zorble fits: End Turn"));

        // Another round that ends with 2 and 4: the rings return as soon as something fits.
        feed({"CMD_endturn+1+", "CMD_nextplayer+2+0", "CMD_endturn+2+", "CMD_nextplayer+1+0",
              "CMD_hisdice+1+2+4+"});
        QCOMPARE(ringed(), QStringLiteral("12 14"));
        // The option starts on, as the rings above show, so one trigger turns it off and the rings
        // go at once.
        findControl<QAction>(window.get(), "ShowPlayable1")->trigger();
        QCOMPARE(ringed(), QString());
    }

    void hiddenControlsReportInvisible() {
        playUntilTheDice();
        // Once the dice are thrown, the roll button is hidden and must be reported as invisible,
        // while END TURN stays visible.
        QVERIFY(accessible(findControl(window.get(), "button_roll"))->state().invisible);
        QVERIFY(!accessible(findControl(window.get(), "button_endturn"))->state().invisible);
    }

    // The status line and each new chat line reach assistive technology as they change.
    void changesRaiseEvents() {
        playUntilTheDice();
        QLabel* status = findControl<QLabel>(window.get(), "label_status");
        // Emptied after setup, so only events caused by the next notice are looked at.
        raised.clear();
        feed({"CMD_endturn+1+"});
        QVERIFY(raised.contains(
            std::pair<QObject*, QAccessible::Event>(status, QAccessible::NameChanged)));
        raised.clear();
        feed({"CMD_chat+2+Bob chats: good luck|clNavy"});
        // QTRY_VERIFY runs the event loop until the event comes. The event is matched by the
        // ChatView class name rather than by pointer.
        QTRY_VERIFY(std::any_of(raised.begin(), raised.end(), [](const auto& event) {
            return event.second == QAccessible::TextInserted &&
                   QByteArray(event.first->metaObject()->className()) == "ChatView";
        }));
    }

    // Leaving a running game and removing a player are asked first; without a game, not.
    void irreversibleActionsAreAskedFirst() {
        QStringList requests;
        connect(&window->state(), &ClientState::requestToSend, this,
                [&](const QString& request) { requests << request; });
        // Players are known but no game has started yet.
        feed({"CMD_sendlogininfo+1", "CMD_newplayerinfo+1+Ann+0", "CMD_newplayerinfo+2+Bob+0"});
        requests.clear();
        // Emitted directly, as if the spy list's menu had asked for it.
        companions.spyList->removeRequested(2);
        // With no game running, the request goes out at once, without a question.
        QCOMPARE(requests, QStringList{"CMD_kickhim+1+2+"});
        requests.clear();

        feed({"CMD_startgame+Ann+5++"});
        companions.spyList->removeRequested(2);
        // With a game running, nothing is sent until the question is answered.
        QCOMPARE(requests, QStringList());
        // The question box is found by its object name; its text names the player from the
        // notices.
        auto* question = findControl<QMessageBox>(window.get(), "confirmRemoveBox");
        QCOMPARE(question->text(), QStringLiteral("Remove Bob from the game?"));
        question->button(QMessageBox::Yes)->click();
        QCOMPARE(requests, QStringList{"CMD_kickhim+1+2+"});

        window->close();
        // Closing is refused while a game runs, and the leave question is shown instead.
        QVERIFY(window->isVisible());
        auto* leave = findControl<QMessageBox>(window.get(), "confirmLeaveBox");
        QCOMPARE(leave->text(), QStringLiteral("Leave the game in progress?"));
        leave->button(QMessageBox::No)->click();
        QVERIFY(window->isVisible());
        // endWithoutAsking closes the window without any question.
        window->endWithoutAsking();
        QVERIFY(!window->isVisible());
    }
};

// Creates the application and runs every private slot, with init and cleanup around each test.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
