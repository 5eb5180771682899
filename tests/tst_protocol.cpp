// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "protocol/colourtext.h"
#include "protocol/fieldreader.h"
#include "protocol/framer.h"
#include "protocol/messagequeue.h"
#include "protocol/messages.h"
#include "protocol/playername.h"

#include <QtTest>

using namespace std::chrono_literals;

class TestProtocol : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a builder's output with its exact wire text. Examples: a name containing '+'
    // goes out unchanged as the last field; booleans become 0 or 1; an empty safe list becomes
    // "0". In moving(), Undone is written "u", Up is written 2, false is written "f" and Die1 is
    // written 1.
    void messages_data() {
        // clang-format off
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("expected");
        // The snapshot for loadStats: currentSeat 2, target score "5", phase Move, dice (3 held)
        // and (6 not held), and scores 1 and 4.
        Msg::Snapshot snapshot;
        snapshot.currentSeat = 2;
        snapshot.playToScore = "5";
        snapshot.phase = TurnPhase::Move;
        snapshot.dice = {{{3, true}, {6, false}}};
        snapshot.scores = {1, 4};
        // Zorbles are appended row by row, so index = (row-1)*zorblesPerRow + (zorble-1).
        for (int row = 1; row <= seatCount; ++row) {
            for (int zorble = 1; zorble <= zorblesPerRow; ++zorble) {
                snapshot.zorbles.append({row, zorble, ZorbleState::Down});
            }
        }
        // With 10 zorbles per row, as the stats string shows, index 2 is row 1 zorble 3 and index
        // 19 is row 2 zorble 10.
        snapshot.zorbles[2].state = ZorbleState::Safe;
        snapshot.zorbles[19].state = ZorbleState::Up;
        // Reads as recipient 7, seat 2, target 5, phase 2, dice 3+1 and 6+0, scores 1+4, then one
        // row+zorble+state triple per zorble. Down is written 1, so the changed entries are 1+3+3
        // (Safe) and 2+10+2 (Up).
        const QString stats = "CMD_loadstats+7+2+5+2+3+1+6+0+1+4"
                              "+1+1+1+1+2+1+1+3+3+1+4+1+1+5+1+1+6+1+1+7+1+1+8+1+1+9+1+1+10+1"
                              "+2+1+1+2+2+1+2+3+1+2+4+1+2+5+1+2+6+1+2+7+1+2+8+1+2+9+1+2+10+2";
        const struct {
            const char* name;
            QString built;
            QString expected;
        } rows[] = {
            {"logininfo", Msg::loginInfo(3, "1.0.0", "Al+ice"), "CMD_logininfo+3+1.0.0+Al+ice"},
            {"kickhim", Msg::kickHim(1, 5), "CMD_kickhim+1+5+"},
            {"chat request", Msg::chatRequest(4, "hi there", "clNavy"), "CMD_chat+4+hi there|clNavy"},
            {"action request", Msg::actionRequest(4, "says: gg", "clBlack"),
             "CMD_action+4+says: gg|clBlack"},
            {"playasound request", Msg::playASoundRequest(2, 17), "CMD_playasound+2+wave17+"},
            {"startgame request", Msg::startGameRequest("Ann", "5"), "CMD_startgame+Ann+5+"},
            {"justwatch", Msg::justWatch(2, 1), "CMD_justwatch+2+1"},
            {"rolldice", Msg::rollDice(1), "CMD_rolldice+1+"},
            {"movepiece", Msg::movePiece(1, 2, 10), "CMD_movepiece+1+2+10+"},
            {"endturn request", Msg::endTurnRequest(2), "CMD_endturn+2+"},
            {"undo", Msg::undo(1), "CMD_undo+1+"},
            {"sendlogininfo", Msg::sendLoginInfo(9), "CMD_sendlogininfo+9"},
            {"newplayerinfo", Msg::newPlayerInfo(3, "Cyd"), "CMD_newplayerinfo+3+Cyd+0"},
            {"existingplayers", Msg::existingPlayers({{1, "Ann", false}, {2, "Bob", true}}),
             "CMD_existingplayers+1+Ann+0+2+Bob+1"},
            {"havewrongversion", Msg::haveWrongVersion("Cyd"), "CMD_havewrongversion+Cyd"},
            {"wrongversion", Msg::wrongVersion(), "CMD_wrongversion+"},
            {"loadstats", Msg::loadStats(7, snapshot), stats},
            {"full", Msg::full(), "CMD_full+"},
            {"playerdisconnected", Msg::playerDisconnected(5, "Eve"), "CMD_playerdisconnected+5+Eve"},
            {"justwatching", Msg::justWatching(1, 2), "CMD_justwatching+1+2"},
            {"chat notice", Msg::chatNotice("4", "Dan", "hi|clRed"), "CMD_chat+4+Dan chats: hi|clRed"},
            {"action notice", Msg::actionNotice("4", "Dan", "waves|clBlack"),
             "CMD_action+4+Dan waves|clBlack"},
            {"playasound notice", Msg::playASoundNotice(2, "wave3+"), "CMD_playasound+2+wave3+"},
            {"startgame notice", Msg::startGameNotice("Ann", 5, ""), "CMD_startgame+Ann+5++"},
            {"startround", Msg::startRound(2), "CMD_startround+2+"},
            {"nextplayer none safe", Msg::nextPlayer(1, {}), "CMD_nextplayer+1+0"},
            {"nextplayer safe list", Msg::nextPlayer(2, {3, 7}), "CMD_nextplayer+2+3+7"},
            {"hisdice", Msg::hisDice(1, 6, 2), "CMD_hisdice+1+6+2+"},
            {"moving", Msg::moving(2, MoveDirection::Undone, 1, 4, ZorbleState::Up, false, MoveKind::Die1), "CMD_moving+2+u+1+4+2+f+1+"},
            {"invalid", Msg::invalid(1, Refusal::Undo), "CMD_invalid+1+4+"},
            {"endturn notice", Msg::endTurnNotice(1), "CMD_endturn+1+"},
            {"roundwinner", Msg::roundWinner(2, 3), "CMD_roundwinner+2+3+"},
            {"winner", Msg::winner("Ruvo"), "CMD_winner+Ruvo+"},
        };
        // Each row's name becomes the data tag that QtTest prints when a comparison fails.
        for (const auto& row : rows) {
            QTest::newRow(row.name) << row.built << row.expected;
        }
        // clang-format on
    }
    void messages() {
        QFETCH(QString, built);
        QFETCH(QString, expected);
        QCOMPARE(built, expected);
    }

    // frame encodes the text as UTF-8 and appends a single 0xFF byte. U+00FF encodes in UTF-8 as
    // C3 BF, so the only 0xFF byte in the frame is the terminator.
    void frameBytes() {
        QCOMPARE(frame("CMD_full+"), QByteArray("CMD_full+\xFF"));
        QCOMPARE(frame(QString::fromUtf8("CMD_winner+Zoë+")),
                 QByteArray("CMD_winner+Zo\xC3\xAB+\xFF"));
        // A character whose single-byte code would be 0xFF never produces the terminator.
        QCOMPARE(frame(QString::fromUtf8("ÿ")).count('\xFF'), 1);
    }

    // Each row feeds its reads in order to one framer. It lists every message that comes out and
    // says whether the framer ends up overflowed.
    void framing_data() {
        // clang-format off
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("overflowed");
        QTest::newRow("one whole") << QList<QByteArray>{"CMD_undo+1+\xFF"} << QStringList{"CMD_undo+1+"}
                                   << false;
        QTest::newRow("split across reads")
            << QList<QByteArray>{"CMD_mov", "epiece+1+2", "+3+\xFF"}
            << QStringList{"CMD_movepiece+1+2+3+"} << false;
        QTest::newRow("two in one read") << QList<QByteArray>{"CMD_a+\xFF" "CMD_b+\xFF"}
                                         << QStringList{"CMD_a+", "CMD_b+"} << false;
        // Back-to-back terminators each yield an empty message instead of being skipped.
        QTest::newRow("empty message") << QList<QByteArray>{"\xFF\xFF" "x\xFF"}
                                       << QStringList{"", "", "x"} << false;
        // Bytes after the last terminator wait in the buffer and are not returned as a message.
        QTest::newRow("incomplete kept") << QList<QByteArray>{"CMD_a+\xFF" "CMD_b"}
                                         << QStringList{"CMD_a+"} << false;
        // Decoding waits for the terminator, so a multi-byte character split across two reads
        // still decodes to one character.
        QTest::newRow("utf-8 split inside a character")
            << QList<QByteArray>{"CMD_chat+1+Zo\xC3", "\xAB|clRed\xFF"}
            << QStringList{QString::fromUtf8("CMD_chat+1+Zoë|clRed")} << false;
        // The byte 0xEB alone is not valid UTF-8, so the message is read as Latin-1, where 0xEB is
        // ë.
        QTest::newRow("latin-1 fallback") << QList<QByteArray>{"CMD_chat+1+Zo\xEB|clRed\xFF"}
                                          << QStringList{QString::fromUtf8("CMD_chat+1+Zoë|clRed")}
                                          << false;
        // Once the buffer holds maxMessageBytes without a terminator, later data is not delivered,
        // even the terminator in the third read.
        QTest::newRow("64 KiB without a terminator")
            << QList<QByteArray>{QByteArray(Framer::maxMessageBytes, 'a'), "b", "c\xFF"}
            << QStringList{} << true;
        // The message completed before the oversized one is still returned, and then the flag is
        // set.
        QTest::newRow("oversized message in one read")
            << QList<QByteArray>{"CMD_a+\xFF" + QByteArray(Framer::maxMessageBytes + 1, 'a') + "\xFF"}
            << QStringList{"CMD_a+"} << true;
        // A body of exactly maxMessageBytes plus its terminator is accepted, so the limit does not
        // count the terminator.
        QTest::newRow("largest allowed message")
            << QList<QByteArray>{QByteArray(Framer::maxMessageBytes, 'a') + "\xFF"}
            << QStringList{QString(Framer::maxMessageBytes, 'a')} << false;
        // clang-format on
    }
    // All reads go to one Framer, so any partial message carries over between reads, and
    // overflowed() is checked only after the last read.
    void framing() {
        QFETCH(QList<QByteArray>, reads);
        QFETCH(QStringList, messages);
        QFETCH(bool, overflowed);
        Framer framer;
        QStringList got;
        for (const QByteArray& read : reads) {
            got << framer.append(read);
        }
        QCOMPARE(got, messages);
        QCOMPARE(framer.overflowed(), overflowed);
    }

    // splitCommand splits at the first '+'. When there is no '+', the word is empty and the whole
    // message becomes the payload.
    void splitCommand_data() {
        // clang-format off
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("payload");
        QTest::newRow("fields") << "CMD_hisdice+1+3+4+" << "CMD_hisdice" << "1+3+4+";
        QTest::newRow("empty payload") << "CMD_full+" << "CMD_full" << "";
        QTest::newRow("no plus") << "CMD_full" << "" << "CMD_full";
        QTest::newRow("empty") << "" << "" << "";
        // clang-format on
    }
    void splitCommand() {
        QFETCH(QString, message);
        QFETCH(QString, word);
        QFETCH(QString, payload);
        const Command command = ::splitCommand(message);
        QCOMPARE(command.word, word);
        QCOMPARE(command.payload, payload);
    }

    // number() and text() each take the field up to the next '+'; rest() takes everything left,
    // '+' signs included. A number() that fails gives nullopt and passes the bad field text to the
    // hook.
    void fieldReading() {
        QStringList errors;
        const auto hook = [&errors](const QString& text) { errors << text; };
        // login ends with "Al+ice" as rest, so a final free-text field may contain '+'.
        FieldReader login("3+1.0.0+Al+ice", hook);
        QCOMPARE(login.number(), std::optional<int>(3));
        QCOMPARE(login.text(), QStringLiteral("1.0.0"));
        QCOMPARE(login.rest(), QStringLiteral("Al+ice"));

        // Here the hook records one empty field and nothing else.
        FieldReader flag("2", hook);
        QCOMPARE(flag.text(), QString()); // no "+" left: an empty field, payload kept
        QCOMPARE(flag.rest(), QStringLiteral("2"));
        QCOMPARE(flag.number(), std::nullopt);
        QCOMPARE(errors, QStringList{""});

        // "1x" is not an integer, so number() reports it to the hook. conversionErrorText builds
        // the message text for such a field.
        FieldReader bad("1x+2+", hook);
        QCOMPARE(bad.number(), std::nullopt);
        QCOMPARE(errors.last(), QStringLiteral("1x"));
        QCOMPARE(conversionErrorText("1x"), QStringLiteral("'1x' is not a valid integer value."));
    }

    // numberOr gives the fallback 5 for letters, an empty field, or a value too big for int. It
    // keeps 0 and negative numbers as read.
    void numberOrFallsBack_data() {
        // clang-format off
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("number");
        QTest::newRow("number") << "7" << 7;
        QTest::newRow("letters") << "abc" << 5;
        QTest::newRow("empty") << "" << 5;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-3" << -3;
        QTest::newRow("beyond int") << "99999999999" << 5;
        // clang-format on
    }
    // Whether or not the number parses, numberOr consumes its field, so text() then reads "next".
    // The hook stays silent, unlike a failed number().
    void numberOrFallsBack() {
        QFETCH(QString, field);
        QFETCH(int, number);
        QStringList errors;
        FieldReader fields(field + QStringLiteral("+next+"),
                           [&errors](const QString& text) { errors << text; });
        QCOMPARE(fields.numberOr(5), number);
        QCOMPARE(fields.text(), QStringLiteral("next"));
        QVERIFY(errors.isEmpty());
    }

    // forList reads the payload as repeated entries. Each loop pass takes one number, name and
    // flag, and listEnded turns true once the payload is used up. The hook is empty here because
    // no errors are expected.
    void listReading() {
        FieldReader list = FieldReader::forList("1+Ann+0+3+Cyd+1", {});
        QStringList entries;
        while (!list.listEnded()) {
            const int number = list.number().value_or(-1);
            const QString name = list.text();
            const QString flag = list.text();
            entries << QStringLiteral("%1:%2:%3").arg(number).arg(name, flag);
        }
        QCOMPARE(entries, (QStringList{"1:Ann:0", "3:Cyd:1"}));
    }

    // textToColour accepts names in any case, '$' plus hex digits, or decimal. colourToText writes
    // a known colour back by its canonical name and any other value as '$' plus eight upper-case
    // hex digits, so "$000000FF" and "255" both come back as "clRed".
    void colourText_data() {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<quint32>("colour");
        QTest::addColumn<QString>("written");
        QTest::newRow("name") << "clNavy" << true << 0x00800000u << "clNavy";
        QTest::newRow("name in any case") << "CLRED" << true << 0x000000FFu << "clRed";
        QTest::newRow("hex of a named colour") << "$000000FF" << true << 0x000000FFu << "clRed";
        QTest::newRow("hex") << "$00EBF2F3" << true << 0x00EBF2F3u << "$00EBF2F3";
        QTest::newRow("lower-case hex") << "$00ebf2f3" << true << 0x00EBF2F3u << "$00EBF2F3";
        QTest::newRow("decimal") << "255" << true << 0x000000FFu << "clRed";
        QTest::newRow("system colour") << "clBtnFace" << true << 0x8000000Fu << "clBtnFace";
        QTest::newRow("clNone") << "clNone" << true << 0x1FFFFFFFu << "clNone";
        QTest::newRow("garbage") << "reddish" << false << 0u << "";
        QTest::newRow("empty") << "" << false << 0u << "";
        QTest::newRow("bare dollar") << "$" << false << 0u << "";
        // clang-format on
    }
    // The colour value and round trip are checked only when parsing succeeds; a failed parse just
    // needs an empty optional.
    void colourText() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(quint32, colour);
        QFETCH(QString, written);
        const std::optional<quint32> read = textToColour(text);
        QCOMPARE(read.has_value(), valid);
        if (valid) {
            QCOMPARE(*read, colour);
            QCOMPARE(colourToText(*read), written);
        }
    }

    // splitTextColour takes the text before the first '|' and the colour after it. When the bar is
    // missing, the colour text is empty, or the colour part does not parse (as "b|clBlue" does
    // not), the colour falls back to clRed.
    void textColourSplit_data() {
        // clang-format off
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("colour");
        QTest::newRow("coloured") << "Dan chats: hi|clBlue" << "Dan chats: hi" << clBlue;
        QTest::newRow("no bar") << "Dan chats: hi" << "Dan chats: hi" << clRed;
        QTest::newRow("bar in the text") << "a|b|clBlue" << "a" << clRed;
        QTest::newRow("empty colour") << "hi|" << "hi" << clRed;
        // clang-format on
    }
    void textColourSplit() {
        QFETCH(QString, payload);
        QFETCH(QString, text);
        QFETCH(quint32, colour);
        const ColouredText split = splitTextColour(payload);
        QCOMPARE(split.text, text);
        QCOMPARE(split.colour, colour);
    }

    // '+' and '|' become '_' so a name cannot add fields. Control, invisible and direction
    // characters also become '_', and the name is cut to 32 UTF-16 units. An emoji that would
    // straddle the cut is dropped whole, not left as half a surrogate pair.
    void cleanPlayerName_data() {
        // clang-format off
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("plain") << "Ann" << "Ann";
        QTest::newRow("separators") << "a+b|c" << "a_b_c";
        QTest::newRow("controls") << QString("a\tb\x1F" "c\x7F") << "a_b_c_";
        QTest::newRow("long") << QString(40, 'x') << QString(32, 'x');
        // ÿ and other visible non-ASCII letters are kept as they are.
        QTest::newRow("keeps letters") << QString::fromUtf8("Zoë ÿ") << QString::fromUtf8("Zoë ÿ");
        QTest::newRow("no half character")
            << QString(31, 'x') + QString::fromUtf8("😀") << QString(31, 'x');
        QTest::newRow("C1 control") << QString::fromUtf8("Obs\u0085erver") << "Obs_erver";
        QTest::newRow("zero width") << QString::fromUtf8("Obs\u200Berver\uFEFF") << "Obs_erver_";
        QTest::newRow("direction override") << QString::fromUtf8("\u202Erevres\u2066bO") << "_revres_bO";
        QTest::newRow("line separators") << QString::fromUtf8("Al\u2028\u2029ex") << "Al__ex";
        QTest::newRow("fillers look blank") << QString::fromUtf8("\u3164\u3164\u115F\u1160\uFFA0") << "_____";
        QTest::newRow("grapheme joiner") << QString::fromUtf8("A\u034Fnn") << "A_nn";
        QTest::newRow("tag characters") << QString::fromUtf8("Ann\U000E0041\U000E007F") << "Ann__";
        QTest::newRow("lone surrogate") << QString("Ann") + QChar(0xDC00) + "e" << "Ann_e";
        // A run of 31 combining marks after one letter is cut to 4. The next row shows that two
        // marks on each of several letters survive.
        QTest::newRow("a pile of marks") << "Z" + QString(31, QChar(0x0301)) << "Z" + QString(4, QChar(0x0301));
        QTest::newRow("marks on each letter") << QString::fromUtf8("Vi\u0323\u0302e\u0323\u0302t") << QString::fromUtf8("Vi\u0323\u0302e\u0323\u0302t");
        // clang-format on
    }
    void cleanPlayerName() {
        QFETCH(QString, name);
        QFETCH(QString, cleaned);
        QCOMPARE(::cleanPlayerName(name), cleaned);
    }

    // Control characters become spaces. The text part is capped at maxChatTextLength and the
    // colour part at maxColourTextLength, each on its own, and the "|colour" suffix is kept after
    // the text is cut. Without a bar, the whole payload counts as text.
    void cleanChatText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cleaned");
        const QString longest(maxChatTextLength, 'x');
        // clang-format off
        QTest::newRow("plain") << "hi there|clBlue" << "hi there|clBlue";
        QTest::newRow("controls") << QString("a\nb\x1B[2J|clRed") << "a b [2J|clRed";
        QTest::newRow("longest text") << longest + "|clRed" << longest + "|clRed";
        QTest::newRow("longer text") << longest + "yyyy|clRed" << longest + "|clRed";
        QTest::newRow("no colour") << longest + "y" << longest;
        QTest::newRow("long colour") << "hi|" + QString(100, '7') << "hi|" + QString(maxColourTextLength, '7');
        // The emoji would cross the text limit, so it is dropped whole and the colour is kept.
        QTest::newRow("no half character")
            << QString(maxChatTextLength - 1, 'x') + QString::fromUtf8("😀|clRed")
            << QString(maxChatTextLength - 1, 'x') + "|clRed";
        // clang-format on
    }
    void cleanChatText() {
        QFETCH(QString, text);
        QFETCH(QString, cleaned);
        QCOMPARE(::cleanChatText(text), cleaned);
    }

    // enqueue starts the timer, and each tick handles one message in arrival order. discard(1)
    // drops source 1's remaining "c", so the timer delivers only "2:b" and then stops once the
    // queue is empty. A tick on an empty queue handles nothing.
    void queueDispatchesOnePerTickInOrder() {
        QStringList handled;
        MessageQueue queue(1ms, [&handled](const QueuedMessage& m) {
            handled << QStringLiteral("%1:%2").arg(m.source).arg(m.text);
        });
        QVERIFY(!queue.timerActive());
        queue.enqueue({1, "a"});
        queue.enqueue({2, "b"});
        queue.enqueue({1, "c"});
        QVERIFY(queue.timerActive());
        QCOMPARE(queue.waiting(1), 2);
        queue.tick();
        QCOMPARE(handled, QStringList{"1:a"});
        queue.discard(1);
        QCOMPARE(queue.waiting(1), 0);
        // QTRY_COMPARE runs the event loop until the 1 ms timer has fired.
        QTRY_COMPARE(handled, (QStringList{"1:a", "2:b"}));
        QVERIFY(!queue.timerActive()); // idle: the timer stops
        queue.tick();
        QCOMPARE(handled.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestProtocol)
#include "tst_protocol.moc"
