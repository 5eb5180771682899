// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "chat/botremarks.h"
#include "chat/chatlog.h"
#include "chat/chatsend.h"
#include "chat/phraseguard.h"
#include "protocol/colourtext.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A paragraph as text: [slot:text] for a text item, [4L:text] for a link, (n) for smiley n.
QString describe(const ChatParagraph& paragraph) {
    QString out;
    for (const ChatItem& item : paragraph) {
        if (item.kind == ChatItem::Kind::Smiley) {
            out += QStringLiteral("(%1)").arg(item.smiley);
        } else {
            out += QStringLiteral("[%1%2:%3]")
                       .arg(item.slot)
                       .arg(item.link ? QStringLiteral("L") : QString())
                       .arg(item.text);
        }
    }
    return out;
}

// A colour different from clBlue, so moving a slot from one to the other counts as a style change.
constexpr quint32 clGreen = 0x00008000;

} // namespace

// Checks how ChatLog splits lines into styled items and keeps its styles, size limits and signals,
// along with bot remarks, chat entry commands and the phrase cool-down.
class TestChat : public QObject {
    Q_OBJECT

private slots:
    void addPlayerLine_data() {
        // Players 1 to 9 write in slot player + 5 (1 gives 6, 9 gives 14); 0, -1 and 10 use slot
        // 0. Text up to the first colon becomes one prefix item, then a " " item follows; without
        // a colon the line opens with the " " item. Every other word becomes its own item with a
        // trailing space.
        QTest::addColumn<int>("player");
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("colour");
        QTest::addColumn<QString>("paragraph");
        QTest::addColumn<int>("slot");
        // clang-format off
        QTest::newRow("system line, no prefix") << 0 << "You are Connected." << clBlue
            << "[0: ][0:You ][0:are ][0:Connected. ]" << 0;
        // Only the first colon ends the prefix; the later "knows:" stays an ordinary word.
        QTest::newRow("prefix ends at the first colon") << 0 << "Ruvo the bot says: Who knows: me" << clBlue
            << "[0:Ruvo the bot says: ][0: ][0:Who ][0:knows: ][0:me ]" << 0;
        QTest::newRow("only a prefix") << 0 << "Note:" << clBlue << "[0:Note: ]" << 0;
        QTest::newRow("player 1 in slot 6") << 1 << "Ann chats: hi" << quint32(0x00123456)
            << "[6:Ann chats: ][6: ][6:hi ]" << 6;
        QTest::newRow("player 9 in slot 14") << 9 << "Spy Joe waves" << clBlack
            << "[14: ][14:Spy ][14:Joe ][14:waves ]" << 14;
        // Each extra space in a run gives an empty word, shown as a " " item.
        QTest::newRow("a run of spaces") << 2 << "Bo chats: a   b" << clRed
            << "[7:Bo chats: ][7: ][7:a ][7: ][7: ][7:b ]" << 7;
        QTest::newRow("link words") << 2 << "Bo chats: see www.Example.com or HTTP://x.org/ now" << clRed
            << "[7:Bo chats: ][7: ][7:see ][4L:www.Example.com ][7:or ][4L:HTTP://x.org/ ][7:now ]" << 7;
        // ":)#" with two digits is a smiley numbered code minus 10 (12 gives 2, 27 gives 17) and
        // splits the word around it.
        QTest::newRow("smiley inside a word") << 3 << "Cy chats: hi:)#12see" << clRed
            << "[8:Cy chats: ][8: ][8:hi ](2)[8:see ]" << 8;
        QTest::newRow("first and last smiley") << 3 << "Cy chats: :)#10:)#27" << clRed
            << "[8:Cy chats: ][8: ][8: ](0)[8: ](17)" << 8;
        // A bad code still takes its two characters ("5x" here), and the smiley becomes number 0.
        QTest::newRow("bad code consumed, smiley 0") << 3 << "Cy chats: a:)#5xb" << clRed
            << "[8:Cy chats: ][8: ][8:a ](0)[8:b ]" << 8;
        // 28 would give 18, past the last smiley 17, so 0 is shown.
        QTest::newRow("code above 27") << 3 << "Cy chats: a:)#28" << clRed
            << "[8:Cy chats: ][8: ][8:a ](0)" << 8;
        QTest::newRow("one character left as code") << 3 << "Cy chats: a:)#1" << clRed
            << "[8:Cy chats: ][8: ][8:a ](0)" << 8;
        QTest::newRow("marker at the very end") << 3 << "Cy chats: a :)#" << clRed
            << "[8:Cy chats: ][8: ][8:a ][8: ](0)" << 8;
        // With no earlier colon, the smiley's own colon ends the prefix, so no smiley is made.
        QTest::newRow("a smiley's colon ends the prefix") << 0 << "hi:)#12" << clBlue
            << "[0:hi: ][0:)#12 ]" << 0;
        QTest::newRow("no player number in slot 0") << -1 << "x" << clRed << "[0: ][0:x ]" << 0;
        QTest::newRow("player above 9 in slot 0") << 10 << "x" << clRed << "[0: ][0:x ]" << 0;
        // An empty line still gives a paragraph holding its " " item.
        QTest::newRow("empty line") << 0 << "" << clRed << "[0: ]" << 0;
        // clang-format on
    }
    void addPlayerLine() {
        QFETCH(int, player);
        QFETCH(QString, text);
        QFETCH(quint32, colour);
        QFETCH(QString, paragraph);
        QFETCH(int, slot);
        ChatLog log;
        QSignalSpy added(&log, &ChatLog::paragraphAdded);
        log.addPlayerLine(player, text, colour);
        // Each call adds exactly one paragraph and signals it once.
        QCOMPARE(added.count(), 1);
        QCOMPARE(log.paragraphs().size(), 1);
        QCOMPARE(describe(log.paragraphs().first()), paragraph);
        QCOMPARE(log.style(slot).colour, colour);
        // Bold holds even for slot 0, which starts not bold (see initialStyles).
        QVERIFY(log.style(slot).bold);
    }

    // The client's own lines are system lines in the system colour.
    void aSystemLine() {
        ChatLog log;
        // A player-0 line first sets slot 0 to clRed, so the check below shows addSystemLine
        // putting the system colour back.
        log.addPlayerLine(0, "Ann chats: hi", clRed);
        log.addSystemLine("You are Connected.");
        QCOMPARE(describe(log.paragraphs().constLast()), "[0: ][0:You ][0:are ][0:Connected. ]");
        QCOMPARE(log.style(0).colour, clBlue);
    }

    // Whatever a line holds, the chat shows at most maxLineWidth of it (a smiley as wide as three
    // characters) and ends a cut line in an ellipsis.
    void longLinesAreCut_data() {
        // In the first row the longest name and chat text the length limits allow fit whole, so no
        // ellipsis follows the text item.
        QTest::addColumn<int>("player");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("lastItems");
        QTest::addColumn<int>("links");
        // maxLineWidth minus 2 letters leave two units of width; the emojis after them are
        // surrogate pairs in UTF-16, and the row expects the cut to keep neither emoji nor half of
        // one.
        const QString word = QString(ChatLog::maxLineWidth - 2, 'a');
        // clang-format off
        QTest::newRow("longest relayed line stays whole")
            << 5 << QString(maxPlayerNameLength, 'N') + " chats: " + QString(maxChatTextLength, 'x')
            << "[10: ][10:" + QString(maxChatTextLength, 'x') + " ]" << 0;
        QTest::newRow("words") << 0 << QString("ab ").repeated(1000) << "[0:ab ][0:\u2026]" << 0;
        // A single word is cut to maxLineWidth minus 1 characters, with the ellipsis as a separate
        // item.
        QTest::newRow("one long word") << 0 << QString(3000, 'b')
            << "[0:" + QString(ChatLog::maxLineWidth - 1, 'b') + "][0:\u2026]" << 0;
        QTest::newRow("smileys") << 0 << QString(":)#10").repeated(1000) << "[0: ][0:\u2026]" << 0;
        QTest::newRow("no half character") << 0 << word + QString::fromUtf8("😀😀")
            << "[0:" + word + "][0:\u2026]" << 0;
        // A prefix past the width is cut to exactly maxLineWidth characters before the ellipsis.
        QTest::newRow("a long prefix") << 0 << QString(3000, 'p') + ": hi"
            << "[0:" + QString(ChatLog::maxLineWidth, 'p') + "][0:\u2026]" << 0;
        // Of the 30 link words only maxLinksPerLine are flagged; later ones, like the last shown,
        // stay plain slot-0 text.
        QTest::newRow("twenty links at most") << 0 << QString("www.x ").repeated(30)
            << "[0:www.x ][0: ]" << ChatLog::maxLinksPerLine;
        // clang-format on
    }
    void longLinesAreCut() {
        QFETCH(int, player);
        QFETCH(QString, line);
        QFETCH(QString, lastItems);
        QFETCH(int, links);
        ChatLog log;
        log.addPlayerLine(player, line, clBlue);
        const ChatParagraph& shown = log.paragraphs().constFirst();
        qsizetype width = 0;
        int linkItems = 0;
        for (const ChatItem& item : shown) {
            // Counts a smiley as three units and text by its UTF-16 length, the rule stated above
            // the data.
            width += item.kind == ChatItem::Kind::Smiley ? 3 : item.text.size();
            linkItems += item.link ? 1 : 0;
        }
        const bool cut = shown.constLast().text == QStringLiteral("\u2026");
        // The closing ellipsis is not counted against maxLineWidth.
        QVERIFY(width - (cut ? 1 : 0) <= ChatLog::maxLineWidth);
        // last(2) compares only the final two items, where the cut shows.
        QCOMPARE(describe(shown.last(2)), lastItems);
        QCOMPARE(linkItems, links);
    }

    void aPlayersLinesTakeTheLatestColour() {
        ChatLog log;
        QSignalSpy restyled(&log, &ChatLog::styleChanged);
        log.addPlayerLine(1, "Ann chats: one", clBlue);
        log.addPlayerLine(1, "Ann chats: two", clGreen);
        // Player 1's first line and then the change of colour each restyle slot 6, so two signals.
        QCOMPARE(restyled.count(), 2);
        // The signal's first argument is the slot restyled.
        QCOMPARE(restyled.at(1).at(0).toInt(), 6);
        QCOMPARE(log.style(6).colour, clGreen);
        QCOMPARE(describe(log.paragraphs().at(0)), "[6:Ann chats: ][6: ][6:one ]");
        QCOMPARE(describe(log.paragraphs().at(1)), "[6:Ann chats: ][6: ][6:two ]");
        // Player 2's slot is untouched.
        QCOMPARE(log.style(7), ChatLog::initialStyle(7));

        // The same colour again changes no style, so a view has nothing to redraw.
        log.addPlayerLine(1, "Ann chats: three", clGreen);
        QCOMPARE(restyled.count(), 2);
    }

    void initialStyles_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<quint32>("colour");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        // clang-format off
        QTest::newRow("0 system")      << 0  << quint32(0x00FF0000) << false << false << false;
        QTest::newRow("1")             << 1  << quint32(0x00FF0000) << true  << false << false;
        QTest::newRow("2")             << 2  << quint32(0x00800000) << true  << false << false;
        QTest::newRow("3")             << 3  << quint32(0x00000080) << false << true  << false;
        QTest::newRow("4 links")       << 4  << quint32(0x00008000) << false << false << true;
        QTest::newRow("5")             << 5  << quint32(0x00008000) << false << false << true;
        QTest::newRow("6 player 1")    << 6  << quint32(0x00C0C0C0) << false << false << false;
        QTest::newRow("7 player 2")    << 7  << quint32(0x00C0C0C0) << false << false << false;
        QTest::newRow("8 player 3")    << 8  << quint32(0x80000008) << false << false << false;
        QTest::newRow("14 player 9")   << 14 << quint32(0x80000008) << false << false << false;
        QTest::newRow("15")            << 15 << quint32(0x80000008) << false << false << false;
        // clang-format on
    }
    // A const log shows the style each slot has before any line arrives.
    void initialStyles() {
        QFETCH(int, slot);
        QFETCH(quint32, colour);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(bool, underline);
        const ChatLog log;
        const ChatStyle& style = log.style(slot);
        QCOMPARE(style.colour, colour);
        QCOMPARE(style.bold, bold);
        QCOMPARE(style.italic, italic);
        QCOMPARE(style.underline, underline);
        QCOMPARE(style.pointSize, 10);
    }

    void textSizeSetsSlotsUpTo14() {
        ChatLog log;
        QSignalSpy restyled(&log, &ChatLog::styleChanged);
        // Sets slots 0 to 14 only, one styleChanged each, so 15 signals; slot 15 keeps size 10.
        log.setTextSize(14);
        QCOMPARE(restyled.count(), 15);
        QCOMPARE(log.style(0).pointSize, 14);
        QCOMPARE(log.style(14).pointSize, 14);
        QCOMPARE(log.style(15).pointSize, 10);
        // A size from a damaged settings file stays drawable.
        log.setTextSize(0);
        QCOMPARE(log.style(4).pointSize, 1);
        log.setTextSize(5000);
        QCOMPARE(log.style(4).pointSize, 72);
    }

    void oldestLinesGoBeyondTheCapacity() {
        // Each line is " " and "aaaN ": 2 + 6 = 8.
        ChatLog log(30);
        QSignalSpy removed(&log, &ChatLog::paragraphsRemoved);
        for (int n = 1; n <= 4; ++n) {
            log.addSystemLine(QStringLiteral("aaa%1").arg(n));
        }
        QCOMPARE(removed.count(), 1);
        // The signal's argument is how many paragraphs were removed from the front.
        QCOMPARE(removed.at(0).at(0).toInt(), 1);
        QCOMPARE(log.paragraphs().size(), 3);
        QCOMPARE(describe(log.paragraphs().first()), "[0: ][0:aaa2 ]");
        QCOMPARE(log.contentSize(), 24);

        // A line larger than the capacity is kept alone.
        log.addSystemLine(QString(40, 'b'));
        // All three earlier lines go in one signal; the new line counts 2 for " " and 42 for 40
        // letters plus a trailing space, each item one more than its text length.
        QCOMPARE(removed.last().at(0).toInt(), 3);
        QCOMPARE(log.paragraphs().size(), 1);
        QCOMPARE(log.contentSize(), 2 + 42);
    }

    void clearKeepsTheStyles() {
        ChatLog log;
        log.addPlayerLine(1, "Ann chats: hi", clGreen);
        QSignalSpy cleared(&log, &ChatLog::cleared);
        // clear() empties the paragraphs and the size, but slot 6 keeps the colour set by Ann's
        // line.
        log.clear();
        QCOMPARE(cleared.count(), 1);
        QVERIFY(log.paragraphs().isEmpty());
        QCOMPARE(log.contentSize(), 0);
        QCOMPARE(log.style(6).colour, clGreen);
    }

    void botRemarks_data() {
        // Draws 1 to 26 give remarks; 0, 27 and -1 give silence.
        QTest::addColumn<int>("draw");
        QTest::addColumn<QString>("line");
        // clang-format off
        QTest::newRow("0 is silence")  << 0  << "";
        QTest::newRow("first remark")  << 1  << "Ruvo the bot says: I need a Pepsi";
        QTest::newRow("remark 12")     << 12 << "Ruvo the bot says: Have you seen Pex today?";
        QTest::newRow("last remark")   << 26 << "Ruvo the bot says: My leg is on fire.";
        QTest::newRow("27 is silence") << 27 << "";
        QTest::newRow("-1 is silence") << -1 << "";
        // clang-format on
    }
    void botRemarks() {
        QFETCH(int, draw);
        QFETCH(QString, line);
        // The draw function is passed in, so each row picks its remark exactly.
        BotRemarks bot([draw] { return draw; });
        // Silence is an empty optional, compared here as an empty string.
        QCOMPARE(bot.drawRemark().value_or(QString()), line);
    }

    void botDrawsSilenceAndEveryEnd() {
        BotRemarks bot;
        bool silence = false;
        bool lastRemark = false;
        // Uses the default draw source; 3000 draws are relied on to reach both silence and the
        // last remark.
        for (int i = 0; i < 3000; ++i) {
            const std::optional<QString> line = bot.drawRemark();
            silence = silence || !line;
            lastRemark =
                lastRemark || line == QStringLiteral("Ruvo the bot says: My leg is on fire.");
        }
        QVERIFY(silence);
        QVERIFY(lastRemark);
    }

    void entryRequest_data() {
        // A chat message carries the seat (3) and ends in "|$" with the colour as eight hex
        // digits; an action ends in "|clBlack".
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("clear");
        // clang-format off
        QTest::newRow("chat")                 << "hello all" << true << "CMD_chat+3+hello all|$00123456" << true;
        QTest::newRow("slash later is chat")  << "hi /me"    << true << "CMD_chat+3+hi /me|$00123456" << true;
        QTest::newRow("/me waves")            << "/me waves" << true << "CMD_action+3+waves|clBlack" << true;
        // "/me" matches without a following blank and its first four characters are dropped, so
        // "/mewaves" sends "aves".
        QTest::newRow("/mewaves drops 4")     << "/mewaves"  << true << "CMD_action+3+aves|clBlack" << true;
        QTest::newRow("/me alone")            << "/me"       << true << "CMD_action+3+|clBlack" << true;
        // Only lowercase "/me" at the start is a command; other slash words send nothing but still
        // clear the entry.
        QTest::newRow("/Me is no command")    << "/Me x"     << true << "" << true;
        QTest::newRow("other slash word")     << "/other"    << true << "" << true;
        QTest::newRow("empty")                << ""          << true << "" << true;
        // Logged out, nothing is sent and the entry is kept.
        QTest::newRow("not logged in")        << "hello"     << false << "" << false;
        // clang-format on
    }
    void entryRequest() {
        QFETCH(QString, entry);
        QFETCH(bool, loggedIn);
        QFETCH(QString, message);
        QFETCH(bool, clear);
        const ChatSend::EntryOutcome outcome =
            ChatSend::entryRequest(entry, loggedIn, 3, 0x00123456);
        QCOMPARE(outcome.message.value_or(QString()), message);
        // An expected empty message means no message at all, not an empty one.
        QCOMPARE(outcome.message.has_value(), !message.isEmpty());
        QCOMPARE(outcome.clearEntry, clear);
    }

    void phraseMessage_data() {
        // Only "/me" followed by a blank sends the rest as the action; anything else, "/mewaves",
        // "/Me" and a lone "/me" included, goes as "says: " plus the phrase.
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("says")           << "Thanks!"                 << "CMD_action+1+says: Thanks!|clBlack";
        QTest::newRow("/me and blank")  << "/me waves \"Good-Bye\""  << "CMD_action+1+waves \"Good-Bye\"|clBlack";
        QTest::newRow("/me no blank")   << "/mewaves"                << "CMD_action+1+says: /mewaves|clBlack";
        QTest::newRow("/Me")            << "/Me hops"                << "CMD_action+1+says: /Me hops|clBlack";
        QTest::newRow("/me alone")      << "/me"                     << "CMD_action+1+says: /me|clBlack";
        // clang-format on
    }
    void phraseMessage() {
        QFETCH(QString, phrase);
        QFETCH(QString, message);
        QCOMPARE(ChatSend::phraseMessage(1, phrase), message);
    }

    void phraseCoolDownLastsTwoSeconds() {
        // The clock is passed in: a use at 1000 blocks until 3000, 2000 ms later; the refused try
        // at 2999 does not restart the wait, and the use at 3000 blocks 3001.
        qint64 now = 1000;
        PhraseGuard guard([&now] { return now; });
        QVERIFY(guard.isReady());
        QVERIFY(guard.tryUse());
        now = 2999;
        QVERIFY(!guard.isReady());
        QVERIFY(!guard.tryUse());
        now = 3000;
        QVERIFY(guard.tryUse());
        now = 3001;
        QVERIFY(!guard.tryUse());
    }
};

// No widgets are built, so a core application is enough.
QTEST_GUILESS_MAIN(TestChat)
#include "tst_chat.moc"
