// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "support/controls.h"
#include "windows/aboutwindow.h"
#include "windows/gamestartwindow.h"
#include "windows/helpwindow.h"
#include "windows/phraseeditor.h"
#include "windows/spylistwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Short alias for findControl, so that lookups read the same way in every test.
template <typename T> T* control(const QWidget* window, const QString& name) {
    return findControl<T>(window, name);
}

// Matches the exact visible text and returns the first button found, or nullptr when no button has
// that text.
QPushButton* buttonLabelled(const QWidget* window, const QString& text) {
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

// The up and down buttons are found as plain child tool buttons of UpDown1 and told apart by their
// arrow type; nullptr when none matches.
QToolButton* arrow(const QWidget* gameStart, Qt::ArrowType type) {
    for (QToolButton* button :
         control<QWidget>(gameStart, "UpDown1")->findChildren<QToolButton*>()) {
        if (button->arrowType() == type) {
            return button;
        }
    }
    return nullptr;
}

// Maps the data column's object name to a new window parented to the given widget. Any name not
// listed, including "Tspylist", gives a SpyListWindow.
std::unique_ptr<QDialog> makeWindow(const QString& objectName, QWidget* parent) {
    if (objectName == "Tgamestart") {
        return std::make_unique<GameStartWindow>(parent);
    }
    if (objectName == "Tphrases") {
        return std::make_unique<PhraseEditor>(parent);
    }
    if (objectName == "Thelp") {
        return std::make_unique<HelpWindow>(parent);
    }
    if (objectName == "Tabout") {
        return std::make_unique<AboutWindow>(parent, [](const QUrl&) {});
    }
    return std::make_unique<SpyListWindow>(parent);
}

// One text for each of the nine phrase fields, used both to fill the editor and as the expected
// result.
const QStringList ninePhrases{"Way To Go!", "Good One!",         "Nice Try!",
                              "Excellent!", "Brilliant!",        "Wow, WTG!",
                              "Thanks!",    "Way To Go Teamie!", "Good Game Everyone!"};

// Reads phrase1 to phrase9 in order, so index n-1 holds the text of field n.
QStringList fieldTexts(const QWidget* editor) {
    QStringList texts;
    for (int n = 1; n <= 9; ++n) {
        texts << control<QLineEdit>(editor, QStringLiteral("phrase%1").arg(n))->text();
    }
    return texts;
}

// A QVERIFY in a void helper returns only from the helper, so a failure here is recorded while the
// calling test goes on.
void showAndWait(QWidget* window) {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

} // namespace

class TestAuxWindows : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a window's object name, its caption and its fixed size.
    void windows_data() {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        // clang-format off
        QTest::newRow("game start")    << "Tgamestart" << "Zorbles - Game Start"      << QSize(238, 127);
        QTest::newRow("phrase editor") << "Tphrases"   << "Zorbles - Phrase Buttons " << QSize(364, 264);
        QTest::newRow("help")          << "Thelp"      << "Zorbles - Help File"       << QSize(521, 422);
        QTest::newRow("about")         << "Tabout"     << "Zorbles - About"           << QSize(304, 174);
        QTest::newRow("spy list")      << "Tspylist"   << "Zorbles - Spys"            << QSize(162, 168);
        // clang-format on
    }
    void windows() {
        QFETCH(QString, objectName);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        // A plain widget stands in for the main window and is shown at a known place, so that the
        // centring can be measured.
        QWidget mainWindow;
        mainWindow.setGeometry(20, 20, 700, 520);
        showAndWait(&mainWindow);
        // Declared after mainWindow, so it is destroyed first, before the parent could delete the
        // dialog a second time.
        const std::unique_ptr<QDialog> window = makeWindow(objectName, &mainWindow);
        QCOMPARE(window->objectName(), objectName);
        QCOMPARE(window->windowTitle(), caption);
        // A minimum equal to the maximum means the window cannot be resized.
        QCOMPARE(window->minimumSize(), size);
        QCOMPARE(window->maximumSize(), size);
        // The window is created hidden and appears only when shown.
        QVERIFY(window->isHidden());

        showAndWait(window.get());
        // Not modal, so the main window stays usable while this one is open.
        QVERIFY(!window->isModal());
        // Centred on the main window, give or take the rounding of odd sizes.
        QVERIFY((window->geometry().center() - mainWindow.geometry().center()).manhattanLength() <=
                2);
        // A corner free of controls shows the wood, not the plain window colour.
        const QColor corner = window->grab().toImage().pixelColor(2, 2);
        // Checks for a warm colour: red above green above blue, with red more than 50 above blue.
        // A grey, whose channels are about equal, fails the check.
        QVERIFY2(corner.red() > corner.green() && corner.green() > corner.blue() &&
                     corner.red() - corner.blue() > 50,
                 qPrintable(corner.name()));
    }

    // Each row gives the start value, the way of stepping, the number of presses and the value
    // then shown, which stays within 1 to 10.
    void playToScoreSteps_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("shown");
        // clang-format off
        QTest::newRow("up arrow")            << 5 << "up arrow"   << 1 << 6;
        // 8 plus 4 presses would give 12, but the value stops at 10.
        QTest::newRow("up arrow stops at 10") << 8 << "up arrow"   << 4 << 10;
        // 3 minus 4 presses would give -1, but the value stops at 1.
        QTest::newRow("down arrow stops at 1") << 3 << "down arrow" << 4 << 1;
        // 9 plus 3 key presses stops at 10.
        QTest::newRow("Up key stops at 10")   << 9 << "Up key"     << 3 << 10;
        QTest::newRow("Down key")             << 5 << "Down key"   << 1 << 4;
        QTest::newRow("Down key stops at 1")  << 2 << "Down key"   << 3 << 1;
        // clang-format on
    }
    void playToScoreSteps() {
        QFETCH(int, from);
        QFETCH(QString, way);
        QFETCH(int, presses);
        QFETCH(int, shown);
        GameStartWindow window;
        window.setPlayToScore(from);
        for (int n = 0; n < presses; ++n) {
            if (way == "up arrow") {
                QTest::mouseClick(arrow(&window, Qt::UpArrow), Qt::LeftButton);
            } else if (way == "down arrow") {
                QTest::mouseClick(arrow(&window, Qt::DownArrow), Qt::LeftButton);
            } else {
                // The keys are sent to the window itself, not to the field.
                QTest::keyClick(&window, way == "Up key" ? Qt::Key_Up : Qt::Key_Down);
            }
        }
        QCOMPARE(control<QLineEdit>(&window, "edit_playtoscore")->text(), QString::number(shown));
        // The field and playToScore() must agree.
        QCOMPARE(window.playToScore(), shown);
    }

    void playToScoreField() {
        GameStartWindow window;
        auto* field = control<QLineEdit>(&window, "edit_playtoscore");
        // The default is 5, and the field is read-only, so only the arrows and keys change it.
        QCOMPARE(field->text(), "5");
        QVERIFY(field->isReadOnly());
    }

    void storedPlayToScoreIsClamped_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("in range") << 7 << "7";
        // A stored 0 or a negative value is shown as 1, and 25 is shown as 10.
        QTest::newRow("zero") << 0 << "1";
        QTest::newRow("negative") << -3 << "1";
        QTest::newRow("above 10") << 25 << "10";
    }
    void storedPlayToScoreIsClamped() {
        QFETCH(int, stored);
        QFETCH(QString, shown);
        GameStartWindow window;
        window.setPlayToScore(stored);
        QCOMPARE(control<QLineEdit>(&window, "edit_playtoscore")->text(), shown);
    }

    void startRequest_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("start image") << "image";
        QTest::newRow("Return") << "Return";
        QTest::newRow("Enter") << "Enter";
    }
    void startRequest() {
        QFETCH(QString, way);
        GameStartWindow window;
        QSignalSpy started(&window, &GameStartWindow::startRequested);
        showAndWait(&window);
        // Two Down presses from the default 5 give 3, the value the start signal must carry.
        QTest::keyClick(&window, Qt::Key_Down);
        QTest::keyClick(&window, Qt::Key_Down);
        if (way == "image") {
            QTest::mouseClick(control<QWidget>(&window, "image_startgame"), Qt::LeftButton);
        } else {
            // Both Return and Enter start the game, just as the image does.
            QTest::keyClick(&window, way == "Return" ? Qt::Key_Return : Qt::Key_Enter);
        }
        QCOMPARE(started.count(), 1);
        QCOMPARE(started.at(0).at(0).toInt(), 3);
        // The window hides itself once it has asked to start.
        QVERIFY(window.isHidden());
        // The chosen score is still there for the next game.
        window.show();
        QCOMPARE(control<QLineEdit>(&window, "edit_playtoscore")->text(), "3");
    }

    void phraseEditorDoneHandsBackNineTexts() {
        PhraseEditor editor;
        QSignalSpy edited(&editor, &PhraseEditor::phrasesEdited);
        // openWith both fills the fields and shows the editor.
        editor.openWith(ninePhrases);
        QVERIFY(editor.isVisible());
        QCOMPARE(fieldTexts(&editor), ninePhrases);

        // An emptied field comes back as an empty text in third place, so the list stays nine
        // long.
        control<QLineEdit>(&editor, "phrase3")->clear();
        // The typed text ends up after the existing phrase, as the expected ninth entry shows.
        QTest::keyClicks(control<QLineEdit>(&editor, "phrase9"), " :)");
        QTest::mouseClick(buttonLabelled(&editor, "Done"), Qt::LeftButton);

        QCOMPARE(edited.count(), 1);
        QCOMPARE(
            edited.at(0).at(0).toStringList(),
            QStringList({"Way To Go!", "Good One!", "", "Excellent!", "Brilliant!", "Wow, WTG!",
                         "Thanks!", "Way To Go Teamie!", "Good Game Everyone! :)"}));
        // Done hands back the texts and hides the editor.
        QVERIFY(editor.isHidden());
    }

    void phraseEditorClosedOtherwiseDropsEdits_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("close box") << "close box";
    }
    void phraseEditorClosedOtherwiseDropsEdits() {
        QFETCH(QString, way);
        PhraseEditor editor;
        QSignalSpy edited(&editor, &PhraseEditor::phrasesEdited);
        editor.openWith(ninePhrases);
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        auto* first = control<QLineEdit>(&editor, "phrase1");
        // The field has focus, so Escape is sent to it and must still close the editor.
        first->setFocus();
        first->setText("Changed");
        if (way == "Escape") {
            QTest::keyClick(first, Qt::Key_Escape);
        } else {
            QVERIFY(editor.close());
        }
        QVERIFY(editor.isHidden());
        // Neither Escape nor the close box hands back any texts.
        QCOMPARE(edited.count(), 0);

        // Reopening fills the fields again from the given list, so "Changed" is gone from the same
        // widget.
        editor.openWith(ninePhrases);
        QCOMPARE(first->text(), "Way To Go!");
    }

    void phraseFieldsTakeFiftyCharacters() {
        PhraseEditor editor;
        editor.openWith(ninePhrases);
        auto* field = control<QLineEdit>(&editor, "phrase4");
        field->clear();
        // 60 characters are typed but only 50 are kept.
        QTest::keyClicks(field, QString(60, 'x'));
        QCOMPARE(field->text(), QString(50, 'x'));
    }

    void helpStartsWithTheOverview() {
        HelpWindow help;
        QCOMPARE(control<QLabel>(&help, "label_caption")->text(), "Overview");
        // The pages sit in a stacked widget, and memo1 is current when the window opens.
        QCOMPARE(help.findChild<QStackedWidget*>()->currentWidget()->objectName(), "memo1");
    }

    void helpPages_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("pageSays");
        // clang-format off
        QTest::newRow("Overview")      << "Overview"      << "memo1" << "Ruvo";
        // Each row gives a button's text, its page's object name and a phrase on that page. The
        // memo numbers do not follow the button order: Options is memo7.
        QTest::newRow("Connecting")    << "Connecting"    << "memo2" << "zorbles NAME 127.0.0.1 true";
        QTest::newRow("Game Play")     << "Game Play"     << "memo3" << "A DOWN or a SAFE one cannot be moved.";
        QTest::newRow("Scoring")       << "Scoring"       << "memo4" << "play-to-score";
        QTest::newRow("Options")       << "Options"       << "memo7" << "F4 undoes the last move";
        QTest::newRow("Documentation") << "Documentation" << "memo5" << "History\nVersion 1.0.0.0";
        QTest::newRow("License")       << "License"       << "memo6" << "GNU General Public License";
        // clang-format on
    }
    void helpPages() {
        QFETCH(QString, button);
        QFETCH(QString, memo);
        QFETCH(QString, pageSays);
        HelpWindow help;
        showAndWait(&help);
        // Start from another page, so that every row switches.
        QTest::mouseClick(buttonLabelled(&help, "License"), Qt::LeftButton);
        QTest::mouseClick(buttonLabelled(&help, button), Qt::LeftButton);
        QCOMPARE(control<QLabel>(&help, "label_caption")->text(), button);
        for (const QTextBrowser* page : help.findChildren<QTextBrowser*>()) {
            // Only the chosen page is visible; every other page is hidden.
            QCOMPARE(page->isVisible(), page->objectName() == memo);
        }
        const auto* page = control<QTextBrowser>(&help, memo);
        QVERIFY2(page->toPlainText().contains(pageSays), qPrintable(page->toPlainText()));
        QVERIFY(page->isReadOnly());
        // The scroll bar is always shown, even on a short page.
        QCOMPARE(page->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // The page stays while the window is hidden.
        help.hide();
        showAndWait(&help);
        QCOMPARE(control<QLabel>(&help, "label_caption")->text(), button);
        QVERIFY(page->isVisible());
    }

    void helpSidePanel() {
        HelpWindow help;
        QSignalSpy about(&help, &HelpWindow::aboutRequested);
        showAndWait(&help);
        // The year label is compared with the current date when the test runs.
        QCOMPARE(control<QLabel>(&help, "label_year")->text(),
                 QString::number(QDate::currentDate().year()));
        QTest::mouseClick(buttonLabelled(&help, "About"), Qt::LeftButton);
        QCOMPARE(about.count(), 1);
        QTest::mouseClick(buttonLabelled(&help, "Done"), Qt::LeftButton);
        QVERIFY(help.isHidden());
    }

    void aboutWindow() {
        QList<QUrl> opened;
        // The opener is passed in as a lambda, so clicking the link records the address instead of
        // opening a browser.
        AboutWindow about(nullptr, [&opened](const QUrl& url) { opened << url; });
        showAndWait(&about);
        QCOMPARE(control<QLabel>(&about, "label_version")->text(), "Version 1.0.0.0");
        QCOMPARE(control<QLabel>(&about, "label_year")->text(),
                 QString::number(QDate::currentDate().year()));
        auto* link = control<QPushButton>(&about, "link_maker");
        QCOMPARE(link->text(), "zorbles.example.org");
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(opened, QList<QUrl>{QUrl("http://zorbles.example.org")});
        // makerUrl() gives the same address that the link opened.
        QCOMPARE(makerUrl(), QUrl("http://zorbles.example.org"));

        QTest::mouseClick(buttonLabelled(&about, "Done"), Qt::LeftButton);
        QVERIFY(about.isHidden());
    }

    // Each row gives the list entries, the row to right-click, whether removing is enabled and the
    // numbers expected to be asked for.
    void spyListRemoveFromGame_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QList<int>>("removed");
        // Row -1 is empty space below the entries.
        // clang-format off
        QTest::newRow("entry 12: Zed")  << QStringList{"3: Ann", "12: Zed"} << 1  << true  << QList<int>{12};
        QTest::newRow("first entry")    << QStringList{"3: Ann", "12: Zed"} << 0  << true  << QList<int>{3};
        QTest::newRow("empty space")    << QStringList{"3: Ann", "12: Zed"} << -1 << true  << QList<int>{};
        // With removing turned off, choosing the menu item asks for nothing.
        QTest::newRow("not the host")   << QStringList{"3: Ann", "12: Zed"} << 1  << false << QList<int>{};
        // An entry without a leading number asks for nothing.
        QTest::newRow("no number")      << QStringList{"3: Ann", "Zed"}     << 1  << true  << QList<int>{};
        // clang-format on
    }
    void spyListRemoveFromGame() {
        QFETCH(QStringList, entries);
        QFETCH(int, row);
        QFETCH(bool, enabled);
        QFETCH(QList<int>, removed);
        SpyListWindow spyList;
        QSignalSpy requested(&spyList, &SpyListWindow::removeRequested);
        spyList.setEntries(entries);
        spyList.setRemoveEnabled(enabled);
        showAndWait(&spyList);
        auto* list = control<QListWidget>(&spyList, "listbox_spys");
        auto* menu = control<QMenu>(&spyList, "popup_kickhim");
        QWidget* viewport = list->viewport();
        // Builds a mouse context-menu event at the given point and sends it straight to the
        // viewport; QTRY_VERIFY waits until the menu shows.
        const auto rightClick = [&](const QPoint& at) {
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
            QApplication::sendEvent(viewport, &event);
            QTRY_VERIFY(menu->isVisible());
        };

        // A menu opened over the first entry and dismissed comes first, so that each case shows
        // which entry the later choice acts on.
        rightClick(list->visualItemRect(list->item(0)).center());
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());

        const QPoint at = row >= 0 ? list->visualItemRect(list->item(row)).center()
                                   : QPoint(10, viewport->height() - 5);
        // The point lands on an entry exactly when the row is 0 or more.
        QCOMPARE(list->itemAt(at) != nullptr, row >= 0);
        rightClick(at);
        // The first action of the menu must be the remove item.
        QAction* remove = menu->actions().value(0);
        QCOMPARE(remove->text(), "Remove From Game");
        // Clicks the menu where the remove action is drawn.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(remove).center());
        // The menu is closed explicitly so it is not left open.
        menu->close();

        QList<int> asked;
        // Each emission's first argument is the number asked for, gathered in order.
        for (const QList<QVariant>& arguments : requested) {
            asked << arguments.at(0).toInt();
        }
        QCOMPARE(asked, removed);

        // From the keyboard: Delete on the selected entry asks the same.
        if (row >= 0) {
            requested.clear();
            list->setCurrentRow(row);
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Delete);
            // Delete must emit the same count as the menu did.
            QCOMPARE(requested.size(), removed.size());
            // value() gives 0 for a missing item, so when nothing is expected both sides are 0.
            QCOMPARE(requested.value(0).value(0).toInt(), removed.value(0));
        }
    }
};

// Creates the application and runs every private slot as a test.
QTEST_MAIN(TestAuxWindows)
#include "tst_auxwindows.moc"
