// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "chat/chatcolours.h"
#include "chat/ui/chatentry.h"
#include "chat/ui/chatpane.h"
#include "chat/ui/chatview.h"
#include "chat/ui/smileyobject.h"
#include "resources/artwork.h"
#include "support/controls.h"
#include "widgets/imagebutton.h"

#include <QClipboard>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QtTest>

#include <memory>

namespace {

// Colour value for green lines. The tests expect it as "#008000", the same name the view gives
// links, so one expected string serves both.
constexpr quint32 clGreen = 0x00008000;

// The colour the view lays over a fragment when it paints it, "none" when it lays none.
QString shownColour(const ChatView* view, const QTextFragment& fragment) {
    // The overlays are the view's extra selections. The first one whose range covers the whole
    // fragment decides the colour, so a fragment that is only partly covered is not matched by
    // that overlay.
    for (const QTextEdit::ExtraSelection& overlay : view->extraSelections()) {
        if (overlay.cursor.selectionStart() <= fragment.position() &&
            overlay.cursor.selectionEnd() >= fragment.position() + fragment.length()) {
            // name() gives "#rrggbb" in lower case; a red overlay gives "#ff0000", the form the
            // expected strings use.
            return overlay.format.foreground().color().name();
        }
    }
    // "none" marks text the view has not coloured, such as a line scrolled out of view in
    // onlyTheTextInViewIsColoured.
    return QStringLiteral("none");
}

// The fragments of one block: [text|colour|bold underline link] for text, <smiley n> for
// smileys.
QString describe(const ChatView* view, const QTextBlock& block) {
    QString out;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        // A smiley character carries an object format and is reported by its image property
        // instead of its text. In viewDrawsTheItems the code ":)#12" shows as "<smiley 2>".
        if (format.objectType() == SmileyObject::objectType) {
            out +=
                QStringLiteral("<smiley %1>").arg(format.intProperty(SmileyObject::imageProperty));
            continue;
        }
        // Looks are listed in the fixed order bold, underline, link, so the expected strings do
        // not depend on how the format was built. A fragment with no looks ends in an empty field,
        // as in "[x|none|]".
        QStringList looks;
        if (format.fontWeight() == QFont::Bold) {
            looks << "bold";
        }
        if (format.fontUnderline()) {
            looks << "underline";
        }
        if (format.isAnchor()) {
            looks << "link";
        }
        out += QStringLiteral("[%1|%2|%3]")
                   .arg(fragment.text(), shownColour(view, fragment), looks.join(' '));
    }
    return out;
}

} // namespace

// Fixture whose init and cleanup slots build a fresh log and pane around each test function, so no
// lines, settings or sent messages carry from one test to the next.
class TestChatUi : public QObject {
    Q_OBJECT

    qint64 m_now = 0;
    // The pane reads this through the lambda given in init, so a change such as entrySends setting
    // loggedIn takes effect on the next action.
    ChatPane::Identity m_identity;
    // The pane is built on this log, so the log is created before the pane and reset after it in
    // cleanup.
    std::unique_ptr<ChatLog> m_log;
    std::unique_ptr<ChatPane> m_pane;
    // Spy on sendRequested. It watches the pane, so cleanup destroys it first.
    std::unique_ptr<QSignalSpy> m_sent;

    // The view takes new lines in the event loop's next pass; every look at it lets that pass
    // happen first.
    ChatView* view() const {
        // Delivers only the MetaCall events posted to the view, so lines the log took since the
        // last look are in the document before a test reads it.
        QCoreApplication::sendPostedEvents(m_pane->view(), QEvent::MetaCall);
        return m_pane->view();
    }
    QScrollBar* bar() const { return view()->verticalScrollBar(); }
    ChatEntry* entry() const { return m_pane->entry(); }
    // Looks up a control of the pane by its object name.
    template <typename T> T* control(const char* name) const {
        return findControl<T>(m_pane.get(), QLatin1String(name));
    }
    void showPane() {
        m_pane->show();
        // Waits until the pane is on screen, so layout, scrolling and painting are real for the
        // tests that grab pixels or move the scroll bar.
        QVERIFY(QTest::qWaitForWindowExposed(m_pane.get()));
    }
    // First argument of every sendRequested emission, in the order they were sent.
    QStringList sent() const {
        QStringList messages;
        for (const QList<QVariant>& arguments : *m_sent) {
            messages << arguments.at(0).toString();
        }
        return messages;
    }

private slots:
    void init() {
        m_now = 0;
        m_log = std::make_unique<ChatLog>();
        // The pane's clock is m_now. phraseButtons steps it from 0 to 1999 to 2000 to test the
        // wait between phrase sends.
        m_pane = std::make_unique<ChatPane>(*m_log, [this] { return m_now; });
        // The first member shows up in every command, as in "CMD_chat+2+hi"; the second is
        // loggedIn.
        m_identity = {2, true};
        m_pane->setIdentitySource([this] { return m_identity; });
        m_sent = std::make_unique<QSignalSpy>(m_pane.get(), &ChatPane::sendRequested);
        // Copy and paste tests must not see text left on the clipboard by an earlier test.
        QGuiApplication::clipboard()->clear();
    }
    void cleanup() {
        m_sent.reset();
        m_pane.reset();
        m_log.reset();
    }

    // Each row gives a control's object name, its rectangle in pane coordinates, its artwork and
    // the tooltip as shown. Empty artwork means the control is not an ImageButton.
    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("artwork");
        QTest::addColumn<QString>("toolTip");
        // clang-format off
        QTest::newRow("mainchat")       << "mainchat"       << QRect(34, 7, 721, 150)  << "" << "";
        QTest::newRow("mychat")         << "mychat"         << QRect(32, 161, 697, 22) << "" << "";
        QTest::newRow("button_smilies") << "button_smilies" << QRect(731, 162, 27, 20) << "smilies" << "Chatter Sounds";
        QTest::newRow("b_phrase1")      << "b_phrase1"      << QRect(2, 2, 27, 20)     << "phrase" << "Way To Go!";
        QTest::newRow("b_phrase2")      << "b_phrase2"      << QRect(2, 20, 27, 20)    << "phrase" << "Good One!";
        QTest::newRow("b_phrase3")      << "b_phrase3"      << QRect(2, 38, 27, 20)    << "phrase" << "Nice Try!";
        QTest::newRow("b_phrase4")      << "b_phrase4"      << QRect(2, 56, 27, 20)    << "phrase" << "Excellent!";
        QTest::newRow("b_phrase5")      << "b_phrase5"      << QRect(2, 74, 27, 20)    << "phrase" << "Brilliant!";
        QTest::newRow("b_phrase6")      << "b_phrase6"      << QRect(2, 92, 27, 20)    << "phrase" << "Wow, WTG!";
        QTest::newRow("b_phrase7")      << "b_phrase7"      << QRect(2, 110, 27, 20)   << "phrase" << "Thanks!";
        QTest::newRow("b_phrase8")      << "b_phrase8"      << QRect(2, 128, 27, 20)   << "phrase" << "Way To Go Teamie!";
        QTest::newRow("b_phrase9")      << "b_phrase9"      << QRect(2, 146, 27, 20)   << "phrase" << "Good Game Everyone!";
        // The tenth button has the "sounds" artwork and asks for a menu instead of sending its
        // tooltip text, as soundButtonAsksForItsMenu checks.
        QTest::newRow("b_phrase10")     << "b_phrase10"     << QRect(2, 164, 27, 20)   << "sounds" << "/me waves \"Good-Bye\"";
        // clang-format on
    }
    void controls() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, artwork);
        QFETCH(QString, toolTip);
        // Every rectangle fits this size. mychat ends at x 32+697=729, just left of button_smilies
        // at 731.
        QCOMPARE(m_pane->size(), QSize(762, 185));
        const auto* widget = findControl<QWidget>(m_pane.get(), name);
        // mapTo gives the position in pane coordinates whatever widgets lie between the control
        // and the pane.
        QCOMPARE(QRect(widget->mapTo(m_pane.get(), QPoint(0, 0)), widget->size()), geometry);
        // shownToolTip is the text a user sees, which phrasesShowAsPlainText shows can differ from
        // the raw toolTip property.
        QCOMPARE(shownToolTip(widget), toolTip);
        const auto* button = qobject_cast<const ImageButton*>(widget);
        QCOMPARE(button ? button->artwork() : QString(), artwork);
    }

    void menus() {
        // Each action becomes its text, followed by a blank and its shortcut when it has one. A
        // separator has empty text and gives "".
        const auto texts = [](const QMenu* menu) {
            QStringList out;
            for (const QAction* action : menu->actions()) {
                out << action->text() + (action->shortcut().isEmpty()
                                             ? ""
                                             : " " + action->shortcut().toString());
            }
            return out;
        };
        QCOMPARE(texts(control<QMenu>("popup_mainchat")),
                 QStringList({"Select All", "Copy Ctrl+C", "Clear Main Chat", "",
                              "Scroll Chat Off Ctrl+S"}));
        // Checkable, so the action itself holds the on/off state that Ctrl+S and setScrollChatOff
        // change.
        QVERIFY(view()->scrollChatOffAction()->isCheckable());
        QCOMPARE(texts(control<QMenu>("popup_mychat")), QStringList({"Paste Ctrl+V"}));
        // Eighteen codes, from :)#10 to :)#27. smileyMenuAppendsItsCode picks index 2 for :)#12
        // and index 17 for :)#27.
        QCOMPARE(texts(control<QMenu>("popup_smilies")),
                 QStringList({":)#10", ":)#11", ":)#12", ":)#13", ":)#14", ":)#15", ":)#16",
                              ":)#17", ":)#18", ":)#19", ":)#20", ":)#21", ":)#22", ":)#23",
                              ":)#24", ":)#25", ":)#26", ":)#27"}));
    }

    void viewDrawsTheItems() {
        showPane();
        // The line splits into text before the smiley, the smiley, the text after it and the
        // address. The address is green, underlined and a link, but not bold. The expected text
        // also has a blank after "chats:" and one at the end of each text run.
        m_log->addPlayerLine(3, "Cy chats: hi:)#12see www.x.org", clRed);
        QCOMPARE(view()->document()->blockCount(), 1);
        QCOMPARE(describe(view(), view()->document()->firstBlock()),
                 "[Cy chats:  hi |#ff0000|bold]<smiley 2>[see |#ff0000|bold]"
                 "[www.x.org |#008000|underline link]");
        QTextDocument* doc = view()->document();
        QTextObjectInterface* smileys =
            doc->documentLayout()->handlerForObject(SmileyObject::objectType);
        QVERIFY(smileys != nullptr);
        // The smiley handler reports a 17x16 size for image 2.
        QCOMPARE(smileys->intrinsicSize(doc, 0, SmileyObject::format(2)), QSizeF(17, 16));
        // The smiley's picture is drawn where its character stands.
        QImage drawn(17, 16, QImage::Format_ARGB32_Premultiplied);
        // Starts fully transparent, so pixels the handler does not draw stay empty and the
        // comparison with the artwork is exact.
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        smileys->drawObject(&painter, QRectF(0, 0, 17, 16), doc, 0, SmileyObject::format(2));
        painter.end();
        // The drawn result must equal the artwork at 17x16 and scale 1, pixel for pixel.
        QCOMPARE(drawn, Artwork::pixmap("smiley12", {17, 16}, 1).toImage());
    }

    void viewRecoloursAPlayersLines() {
        showPane();
        m_log->addPlayerLine(1, "Ann chats: one", clBlue);
        m_log->addPlayerLine(2, "Bo chats: hey", clBlue);
        // Ann's second line comes in green, and block 0, added in blue, turns green as well:
        // colour follows the player (slot 1), not the line.
        m_log->addPlayerLine(1, "Ann chats: two", clGreen);
        const QTextDocument* doc = view()->document();
        QCOMPARE(doc->blockCount(), 3);
        QCOMPARE(describe(view(), doc->findBlockByNumber(0)), "[Ann chats:  one |#008000|bold]");
        QCOMPARE(describe(view(), doc->findBlockByNumber(1)), "[Bo chats:  hey |#0000ff|bold]");
        QCOMPARE(describe(view(), doc->findBlockByNumber(2)), "[Ann chats:  two |#008000|bold]");

        // The colours are what the view paints, not only what it keeps.
        const auto painted = [this](QRgb colour) {
            const QImage image = view()->viewport()->grab().toImage();
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) {
                        return true;
                    }
                }
            }
            return false;
        };
        QVERIFY(painted(qRgb(0, 128, 0)));
        QVERIFY(painted(qRgb(0, 0, 255)));
        m_log->addPlayerLine(2, "Bo chats: red now", clRed);
        // After Bo turns red no blue pixel may remain, so the old colour must be repainted and not
        // just replaced in memory.
        QVERIFY(!painted(qRgb(0, 0, 255)));
        QVERIFY(painted(qRgb(255, 0, 0)));
    }

    // Only the text in view is coloured, so the work per line does not grow with the log; text
    // scrolled into view takes its slot's colour at once.
    void onlyTheTextInViewIsColoured() {
        showPane();
        // 201 lines of slot 1 end with a green one, so every line should turn green, but only the
        // lines on screen get an overlay.
        for (int n = 0; n < 200; ++n) {
            m_log->addPlayerLine(1, QStringLiteral("Ann chats: line %1").arg(n), clBlue);
        }
        m_log->addPlayerLine(1, "Ann chats: last", clGreen);
        const QTextDocument* doc = view()->document();
        QCOMPARE(describe(view(), doc->firstBlock()), "[Ann chats:  line 0 |none|bold]");
        QCOMPARE(describe(view(), doc->lastBlock()), "[Ann chats:  last |#008000|bold]");
        // Far fewer overlays than lines shows that the overlays follow the visible lines only.
        QVERIFY(view()->extraSelections().size() < 30);

        // Scrolling to the top colours the first line at once and drops the overlay on the last
        // one.
        bar()->setValue(0);
        QCOMPARE(describe(view(), doc->firstBlock()), "[Ann chats:  line 0 |#008000|bold]");
        QCOMPARE(describe(view(), doc->lastBlock()), "[Ann chats:  last |none|bold]");
    }

    // A document keeps every text format it was ever given until it is cleared, so formats must
    // not follow what peers choose: distinct link words and colours add none.
    void peersCannotGrowTheDocumentsFormats() {
        m_log->addPlayerLine(1, "Ann chats: www.first", clRed);
        // The baseline already holds the formats a player line with a link needs.
        const qsizetype formats = view()->document()->allFormats().size();
        for (int n = 0; n < 200; ++n) {
            // Every line has new link words and a new colour, n*0x010203 (n=1 gives 0x010203, n=2
            // gives 0x020406). The count must not change, which fits the colours living in
            // overlays rather than character formats.
            m_log->addPlayerLine(1, QStringLiteral("Ann chats: www.%1 http://%1.example x").arg(n),
                                 quint32(n * 0x010203));
        }
        QCOMPARE(view()->document()->allFormats().size(), formats);
    }

    // Lines join the document in the event loop's next pass; the log may drop old lines, shown
    // or not yet shown, in between. The document always ends up with exactly what the log keeps.
    void theViewShowsWhatTheLogKeeps_data() {
        // shownFirst lines reach the document before the burst is added. The burst may then push
        // older lines out of the log.
        QTest::addColumn<int>("shownFirst");
        QTest::addColumn<int>("burst");
        QTest::addColumn<bool>("linesDropped");
        QTest::newRow("a few lines") << 2 << 3 << false;
        QTest::newRow("burst drops shown lines") << 5 << 6 << true;
        QTest::newRow("burst drops its own lines") << 2 << 40 << true;
    }
    void theViewShowsWhatTheLogKeeps() {
        QFETCH(int, shownFirst);
        QFETCH(int, burst);
        QFETCH(bool, linesDropped);
        // A log of its own, built with 120. In the last two rows it keeps fewer lines than were
        // added, as linesDropped states.
        ChatLog log(120);
        ChatView view(&log);
        int line = 0;
        const auto add = [&](int count) {
            for (int n = 0; n < count; ++n) {
                log.addSystemLine(QStringLiteral("line %1").arg(++line));
            }
        };
        add(shownFirst);
        // Flushing here puts the first lines in the document, so a burst that drops them must also
        // take them out of it.
        QCoreApplication::sendPostedEvents(&view, QEvent::MetaCall);
        add(burst);
        QCoreApplication::sendPostedEvents(&view, QEvent::MetaCall);
        QStringList kept;
        for (const ChatParagraph& paragraph : log.paragraphs()) {
            QString text;
            for (const ChatItem& item : paragraph) {
                text += item.text;
            }
            kept << text;
        }
        // Confirms that each row really does, or does not, drop lines.
        QCOMPARE(kept.size() < shownFirst + burst, linesDropped);
        // The document holds each kept paragraph, its items joined, one per line, and nothing
        // else.
        QCOMPARE(view.document()->toPlainText(), kept.join('\n'));
    }

    void lineBreaksStayInOneParagraph() {
        m_log->addPlayerLine(1, QStringLiteral("Ann chats: a\nb\r\u2029c\uFFFCd"), clBlack);
        QCOMPARE(view()->document()->blockCount(), 1);
        QCOMPARE(view()->document()->toPlainText(), "Ann chats:  a b  c d ");
    }

    void copy_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("menu") << "menu";
        QTest::newRow("Ctrl+C") << "Ctrl+C";
        QTest::newRow("Ctrl+Insert") << "Ctrl+Insert";
    }
    void copy() {
        QFETCH(QString, way);
        m_log->addPlayerLine(1, "Ann chats: hi:)#12there", clBlack);
        m_log->addSystemLine("You are Connected.");
        // Selects both lines before copying by each of the three ways.
        view()->selectAllAction()->trigger();
        if (way == "menu") {
            view()->copyAction()->trigger();
        } else if (way == "Ctrl+C") {
            QTest::keyClick(view(), Qt::Key_C, Qt::ControlModifier);
        } else {
            QTest::keyClick(view(), Qt::Key_Insert, Qt::ControlModifier);
        }
        // The copied text is plain: the smiley turns into a blank ("hi there"), and the lines are
        // joined by \n.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 "Ann chats:  hi there \n You are Connected. ");
    }

    void copyWithoutSelectionKeepsTheClipboard() {
        m_log->addSystemLine("You are Connected.");
        QGuiApplication::clipboard()->setText("kept");
        // With nothing selected, copy must leave what is already on the clipboard.
        view()->copyAction()->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), "kept");
    }

    void doubleClickSelectsAWordBetweenDelimiters() {
        showPane();
        // Hyphens, slashes and apostrophes belong to the word; full stops and brackets end it.
        m_log->addSystemLine("we said (Good-Bye/don't.now) again");
        QTextCursor at(view()->document());
        // One past the start of "Bye", so the click lands inside the word and not on its edge.
        at.setPosition(view()->document()->toPlainText().indexOf("Bye") + 1);
        QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, view()->cursorRect(at).center());
        // The word runs across the hyphen, slash and apostrophe and stops at "(" and ".".
        QCOMPARE(view()->textCursor().selectedText(), "Good-Bye/don't");
    }

    void scrollChatOffKeepsTheView() {
        showPane();
        QSignalSpy toggled(m_pane.get(), &ChatPane::scrollChatOffChanged);
        for (int n = 0; n < 40; ++n) {
            m_log->addSystemLine(QStringLiteral("line %1").arg(n));
        }
        // Forty lines overflow the view, and it follows the newest line.
        QVERIFY(bar()->maximum() > 0);
        QCOMPARE(bar()->value(), bar()->maximum());

        // While scroll-off is on, new lines must not move the scroll position.
        m_pane->setScrollChatOff(true);
        QVERIFY(view()->scrollChatOffAction()->isChecked());
        bar()->setValue(0);
        const int maximum = bar()->maximum();
        for (int n = 0; n < 5; ++n) {
            m_log->addSystemLine(QStringLiteral("more %1").arg(n));
        }
        // The range grows with the five new lines while the position stays at the top.
        QVERIFY(bar()->maximum() > maximum);
        QCOMPARE(bar()->value(), 0);

        // Ctrl+S in the view toggles the same setting back.
        QTest::keyClick(view(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!m_pane->scrollChatOff());
        QVERIFY(!view()->scrollChatOffAction()->isChecked());
        m_log->addSystemLine("last");
        // With scroll-off back off, a new line scrolls to the bottom again.
        QCOMPARE(bar()->value(), bar()->maximum());
        // One emission per change, each carrying the new value.
        QCOMPARE(toggled.count(), 2);
        QCOMPARE(toggled.at(0).at(0).toBool(), true);
        QCOMPARE(toggled.at(1).at(0).toBool(), false);
    }

    void clearMainChat() {
        showPane();
        m_pane->activateWindow();
        // Focus can only be checked in an active window.
        QVERIFY(QTest::qWaitForWindowActive(m_pane.get()));
        m_log->addPlayerLine(1, "Ann chats: one", clGreen);
        m_log->addSystemLine("two");
        view()->setFocus();
        // Clearing empties both the log and the document, and moves focus to the entry. The focus
        // change may arrive later, hence QTRY_VERIFY.
        view()->clearAction()->trigger();
        QVERIFY(m_pane->log().paragraphs().isEmpty());
        QVERIFY(view()->document()->isEmpty());
        QTRY_VERIFY(entry()->hasFocus());

        m_log->addPlayerLine(1, "Ann chats: three", clGreen);
        // After a clear, new lines are still shown and still coloured.
        QCOMPARE(view()->document()->blockCount(), 1);
        QCOMPARE(describe(view(), view()->document()->firstBlock()),
                 "[Ann chats:  three |#008000|bold]");
    }

    void entrySends_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("left");
        // clang-format off
        QTest::newRow("placeholder untouched") << "" << true << "" << "";
        // The pane's chat colour is written into the command after "|$".
        QTest::newRow("chat in the chat colour") << "hi" << true << "CMD_chat+2+hi|$00123456" << "";
        // "/me " becomes an action with the rest of the text, always in clBlack.
        QTest::newRow("action in black") << "/me waves" << true << "CMD_action+2+waves|clBlack" << "";
        // Any other slash word sends nothing but still clears the entry.
        QTest::newRow("other slash word") << "/quit" << true << "" << "";
        // Logged out, chat is not sent and the typed text stays in the entry.
        QTest::newRow("not logged in") << "hi" << false << "" << "hi";
        // clang-format on
    }
    void entrySends() {
        QFETCH(QString, typed);
        QFETCH(bool, loggedIn);
        QFETCH(QString, message);
        QFETCH(QString, left);
        m_identity.loggedIn = loggedIn;
        m_pane->setChatColour(0x00123456);
        // The fresh pane's entry starts with the placeholder.
        QCOMPARE(entry()->text(), "<Enter Chat Here>");
        QTest::keyClicks(entry(), typed);
        QTest::keyClick(entry(), Qt::Key_Return);
        QCOMPARE(sent(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(entry()->text(), left);
    }

    void entryLooks() {
        m_pane->setChatColour(0x00123456);
        // 0x00123456 is shown as RGB (0x56, 0x34, 0x12): the lowest byte is red, the next green,
        // the next blue.
        QCOMPARE(entry()->palette().color(QPalette::Text), QColor(0x56, 0x34, 0x12));
        QCOMPARE(entry()->font().pixelSize(), 13);
        QCOMPARE(view()->palette().color(QPalette::Base), QColor(0xF3, 0xF2, 0xEB));
        QCOMPARE(view()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }

    void paste_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caret");
        // clang-format off
        QTest::newRow("removes the placeholder") << "<Enter Chat Here>" << "abc" << false << "abc" << 3;
        QTest::newRow("appends at the end")      << "xy"                << "abc" << false << "xyabc" << 5;
        QTest::newRow("Ctrl+V appends")          << "xy"                << "abc" << true  << "xyabc" << 5;
        QTest::newRow("empty clipboard")         << "<Enter Chat Here>" << ""    << false << "<Enter Chat Here>" << 0;
        // 30000 characters go in, but the entry ends at 1000: the 2 already there plus 998 pasted.
        QTest::newRow("cut at the longest text") << "xy"                << QString(30000, 'z') << false << "xy" + QString(998, 'z') << 1000;
        // clang-format on
    }
    void paste() {
        QFETCH(QString, before);
        QFETCH(QString, clipboard);
        QFETCH(bool, byKey);
        QFETCH(QString, after);
        QFETCH(int, caret);
        entry()->setText(before);
        // The caret is put at the start, so each row shows that paste goes to the end wherever the
        // caret is.
        entry()->setCursorPosition(0);
        QGuiApplication::clipboard()->setText(clipboard);
        if (byKey) {
            QTest::keyClick(entry(), Qt::Key_V, Qt::ControlModifier);
        } else {
            entry()->pasteAction()->trigger();
        }
        QCOMPARE(entry()->text(), after);
        QCOMPARE(entry()->cursorPosition(), caret);
        // The pasted text must not be left selected.
        QVERIFY(!entry()->hasSelectedText());
    }

    void smileyMenuAppendsItsCode() {
        const QList<QAction*> smilies = control<QMenu>("popup_smilies")->actions();
        smilies.at(2)->trigger();
        QCOMPARE(entry()->text(), ":)#12");
        smilies.at(17)->trigger();
        QCOMPARE(entry()->text(), ":)#12:)#27");
        // Ten is the length of the two five-character codes, so the caret sits at the end.
        QCOMPARE(entry()->cursorPosition(), 10);
        // The smiley menu only edits the entry; it never sends.
        QVERIFY(sent().isEmpty());
    }

    void phraseButtons() {
        // Phrases need no login.
        m_identity.loggedIn = false;
        // Phrase 7 goes out as an action that starts with "says:", even while logged out.
        QTest::mouseClick(control<QWidget>("b_phrase7"), Qt::LeftButton);
        QCOMPARE(sent(), QStringList({"CMD_action+2+says: Thanks!|clBlack"}));

        m_now = 1999;
        QTest::mouseClick(control<QWidget>("b_phrase1"), Qt::LeftButton);
        // A click 1999 after the last send is dropped.
        QCOMPARE(sent().size(), 1);

        m_now = 2000;
        QTest::mouseClick(control<QWidget>("b_phrase1"), Qt::LeftButton);
        // At 2000 after that send the click goes through.
        QCOMPARE(sent().last(), "CMD_action+2+says: Way To Go!|clBlack");

        // The new phrase replaces both the button's text and its tooltip. Being "/me hops", it is
        // sent as the action "hops" without "says:".
        m_pane->setPhrase(3, "/me hops");
        QCOMPARE(m_pane->phrase(3), "/me hops");
        QCOMPARE(shownToolTip(control<QWidget>("b_phrase3")), "/me hops");
        m_now = 4000;
        QTest::mouseClick(control<QWidget>("b_phrase3"), Qt::LeftButton);
        QCOMPARE(sent().last(), "CMD_action+2+hops|clBlack");
        QCOMPARE(sent().size(), 3);
    }

    // A phrase from the settings file or the phrase list shows exactly as it was typed, in its
    // tooltip and its name: nothing in it is laid out as markup.
    void phrasesShowAsPlainText_data() {
        QTest::addColumn<QString>("phrase");
        QTest::newRow("image of a device") << "<img src=/dev/zero>";
        // Thirty nested table openings followed by text.
        QTest::newRow("nested tables") << QString("<table><tr><td>").repeated(30) + "x";
        QTest::newRow("entities") << "&lt;b&gt; & <b>bold</b>";
        // Blanks at the start must survive in the tooltip and in the name.
        QTest::newRow("leading blanks") << "  two blanks first";
    }
    void phrasesShowAsPlainText() {
        QFETCH(QString, phrase);
        m_pane->setPhrase(1, phrase);
        const QWidget* button = control<QWidget>("b_phrase1");
        // The raw tooltip must hold no live tags, so markup in a phrase is never laid out.
        QVERIFY(!button->toolTip().contains("<img") && !button->toolTip().contains("<table"));
        QCOMPARE(shownToolTip(button), phrase);
        QCOMPARE(button->accessibleName(), phrase);
        QCOMPARE(m_pane->phrase(1), phrase);
    }

    void soundButtonAsksForItsMenu() {
        QSignalSpy requested(m_pane.get(), &ChatPane::soundMenuRequested);
        auto* button = control<QWidget>("b_phrase10");
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(requested.count(), 1);
        // The signal carries the global position of the button's bottom-right corner; 27x20 is the
        // button's size.
        QCOMPARE(requested.at(0).at(0).toPoint(), button->mapToGlobal(QPoint(27, 20)));
        QVERIFY(sent().isEmpty());
    }
};

// Creates the application and runs every private slot, with init before each test and cleanup
// after it.
QTEST_MAIN(TestChatUi)
#include "tst_chatui.moc"
