// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "chat/chatlog.h"
#include "client/clientmodels.h"
#include "client/clientstate.h"
#include "client/gamemodel.h"
#include "client/noticedispatcher.h"
#include "client/startplan.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The client's state driven by notice texts, as the host sends them, with no window and no
// connection.
class TestClientState : public QObject {
    Q_OBJECT

    std::unique_ptr<ClientState> state;
    std::unique_ptr<GameModel> game;
    std::unique_ptr<NoticeDispatcher> dispatcher;
    QStringList lines;
    QStringList requests;
    QStringList conversionErrors;

    // Dispatches each notice in order. Every object lives in the test's own thread, so the
    // connected lambdas run before dispatch returns, and a check right after feed sees every line
    // and request the notices caused.
    void feed(const QStringList& notices) {
        for (const QString& notice : notices) {
            dispatcher->dispatch(notice);
        }
    }
    // Logs in as `number` under `name`; the lines and requests so far are dropped.
    void logIn(int number, const QString& name) {
        // The name is set before the login offer because the reply to that offer carries it, as in
        // "CMD_logininfo+3+1.0.0+Cyd".
        state->setPlayerName(name);
        feed({QStringLiteral("CMD_sendlogininfo+%1").arg(number)});
        // Clearing after the login means a test compares only what its own notices and calls
        // produce.
        lines.clear();
        requests.clear();
    }
    // Joins nine fields with '|', for example "1|in|upright|Ann|<Waiting>|-|-|unchecked|". An
    // empty spy list leaves the last field empty, which is why so many expected snapshots end in a
    // bare '|'.
    QString snapshot() const {
        return QStringList{QString::number(state->myPlayer()),
                           state->loggedIn() ? "in" : "out",
                           state->flipped() ? "flipped" : "upright",
                           state->seatCaption(1),
                           state->seatCaption(2),
                           state->seatWatching(1) ? "eyes1" : "-",
                           state->seatWatching(2) ? "eyes2" : "-",
                           state->justWatchChecked() ? "checked" : "unchecked",
                           state->spyEntries().join(',')}
            .join('|');
    }

private slots:
    // Each test function gets a fresh state, game and dispatcher. The game is built on the state
    // and the dispatcher on both, so they are made in that order.
    void init() {
        state = std::make_unique<ClientState>();
        game = std::make_unique<GameModel>(*state);
        // The game's own system lines are not collected here; only the tests that need them
        // connect GameModel::systemLine.
        dispatcher = std::make_unique<NoticeDispatcher>(*state, *game);
        lines.clear();
        requests.clear();
        conversionErrors.clear();
        connect(state.get(), &ClientState::systemLine, this,
                [this](const QString& l) { lines << l; });
        connect(dispatcher.get(), &NoticeDispatcher::systemLine, this,
                [this](const QString& l) { lines << l; });
        connect(state.get(), &ClientState::requestToSend, this,
                [this](const QString& r) { requests << r; });
        // The dispatcher reports the text it could not read as a number: "two", "x", or "" where a
        // field is missing.
        connect(dispatcher.get(), &NoticeDispatcher::conversionError, this,
                [this](const QString& t) { conversionErrors << t; });
    }

    void loginSendsNameAndVersion() {
        state->setPlayerName(QStringLiteral("Cyd"));
        // The second offer is ignored: only one login request goes out and the player number stays
        // 3.
        feed({"CMD_sendlogininfo+3", "CMD_sendlogininfo+4"});
        QCOMPARE(requests, QStringList{"CMD_logininfo+3+1.0.0+Cyd"});
        QCOMPARE(state->myPlayer(), 3);
        QVERIFY(state->loggedIn());
    }

    void playersAndSpectatorsEnter_data() {
        QTest::addColumn<int>("me");
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("state");
        // clang-format off
        QTest::newRow("host alone") << 1 << QStringList{"CMD_newplayerinfo+1+Ann+0"}
            << QStringList{"You are Connected."}
            << "1|in|upright|Ann|<Waiting>|-|-|unchecked|";
        // The last field of each list entry is the watching mark, so "1+Ann+1" shows eyes on seat
        // 1. Being player 2 turns the board over.
        QTest::newRow("joiner in seat 2 flips") << 2
            << QStringList{"CMD_newplayerinfo+2+Bob+0", "CMD_existingplayers+1+Ann+1"}
            << QStringList{"You are Connected.", "Ann is Connected."}
            << "2|in|flipped|Ann|Bob|eyes1|-|unchecked|";
        // Number 3 and above is a spectator: it fills no seat caption, and "You are spying."
        // follows the connect line.
        QTest::newRow("a spy") << 3
            << QStringList{"CMD_newplayerinfo+3+Cyd+0", "CMD_existingplayers+1+Ann+0+2+Bob+0"}
            << QStringList{"You are Connected.", "You are spying.", "Ann is Connected.",
                           "Bob is Connected."}
            << "3|in|upright|Ann|Bob|-|-|unchecked|3: Cyd";
        // Seat 1 reads <Waiting> even though we are player 1, because logging in alone fills no
        // seat; only a newplayerinfo for 1 would.
        QTest::newRow("others arrive") << 1
            << QStringList{"CMD_newplayerinfo+2+Bob+0", "CMD_newplayerinfo+5+Eve+0"}
            << QStringList{"Bob is Connected.", "Eve is Connected.", "Eve is spying."}
            << "1|in|upright|<Waiting>|Bob|-|-|unchecked|5: Eve";
        // clang-format on
    }
    void playersAndSpectatorsEnter() {
        QFETCH(int, me);
        QFETCH(QStringList, notices);
        QFETCH(QStringList, lines);
        QFETCH(QString, state);
        logIn(me, QStringLiteral("me"));
        QSignalSpy entered(this->state.get(), &ClientState::playersEntered);
        feed(notices);
        QCOMPARE(this->lines, lines);
        QCOMPARE(snapshot(), state);
        // Each notice raises playersEntered once, whether it brings one player or a whole list.
        QCOMPARE(entered.count(), notices.size());
        QVERIFY(conversionErrors.isEmpty());
    }

    // A host never has more than nine players: a list is read to its ninth entry, the rest is
    // dropped unread, and that is logged once. The spy list changes once per list and keeps one
    // entry per player number, the latest.
    void aLongListIsReadToItsNinthEntry() {
        logIn(1, QStringLiteral("Ann"));
        QStringList entries;
        // The numbers cycle 3 to 9 as 3 + n % 7. The first nine entries are s0 to s8 with numbers
        // 3,4,5,6,7,8,9,3,4, so 3 ends as s7 and 4 as s8, while 5 to 9 keep s2 to s6.
        for (int n = 0; n < 2000; ++n) {
            entries << QStringLiteral("%1+s%2+0").arg(3 + n % 7).arg(n);
        }
        const QString list = "CMD_existingplayers+" + entries.join('+');
        QSignalSpy changed(state.get(), &ClientState::spiesChanged);
        QSignalSpy entered(state.get(), &ClientState::playersEntered);
        const QRegularExpression told("listed more than 9 players");
        // The first long list must warn exactly once.
        QTest::ignoreMessage(QtWarningMsg, told);
        feed({list});
        // From here on the same warning fails the test, so the second identical list must be cut
        // silently.
        QTest::failOnWarning(told);
        feed({list, "CMD_newplayerinfo+5+Eve+0"});
        // One change for each of the two lists and one for Eve.
        QCOMPARE(changed.count(), 3);
        QCOMPARE(entered.count(), 3);
        // Eve replaces s2 under number 5: one entry per number, the latest wins.
        QCOMPARE(state->spyEntries(),
                 (QStringList{"3: s7", "4: s8", "5: Eve", "6: s3", "7: s4", "8: s5", "9: s6"}));
        // Each list gives nine entries, and each entry writes "is Connected." and "is spying.".
        // Two lists make 2 × 9 × 2 = 36 lines, and Eve adds 2, for 38.
        QCOMPARE(lines.size(), 2 * 9 * 2 + 2);
        QCOMPARE(lines.last(), "Eve is spying.");
    }

    void departures_data() {
        QTest::addColumn<QString>("seat2");
        QTest::newRow("Bob") << "Bob";
        QTest::newRow("a player named like the bot") << "Ruvo";
        QTest::newRow("a player named like an empty seat") << "<Waiting>";
    }
    void departures() {
        QFETCH(QString, seat2);
        logIn(1, QStringLiteral("Ann"));
        QSignalSpy left(state.get(), &ClientState::playerLeft);
        // Ann in seat 1, the tested name in seat 2, Cyd as spectator 3, and seat 2 marked as
        // watching.
        feed({"CMD_newplayerinfo+1+Ann+0", "CMD_newplayerinfo+2+" + seat2 + "+0",
              "CMD_newplayerinfo+3+Cyd+0", "CMD_justwatching+2+1"});
        lines.clear();
        // Seat 2 leaves, then a second departure for seat 2 names the bot. Cyd leaves twice, then
        // Ann leaves.
        feed({"CMD_playerdisconnected+2+" + seat2, "CMD_playerdisconnected+2+Ruvo",
              "CMD_playerdisconnected+3+Cyd", "CMD_playerdisconnected+3+Cyd",
              "CMD_playerdisconnected+1+Ann"});
        // A seated player "disconnected" and a spectator "has left". The repeated departures of
        // seat 2 and Cyd write no line.
        QCOMPARE(lines,
                 (QStringList{seat2 + " disconnected.", "Cyd has left.", "Ann disconnected."}));
        // Seat 2 goes to the bot; seat 1 keeps its caption.
        QCOMPARE(snapshot(), QStringLiteral("1|in|upright|Ann|Ruvo|-|-|unchecked|"));
        // Four of the five departures raise playerLeft, though only three write a line.
        QCOMPARE(left.count(), 4);
    }

    // A seat is empty, a player's or the bot's by what the host told, whatever a name reads: a
    // player named like an empty seat or like the bot is a player, may be removed, is counted in
    // the tally and keeps his seat when a game starts.
    void aSeatsOccupantIsNotItsCaption_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("an empty seat's caption") << "<Waiting>";
        QTest::newRow("the bot's name") << "Ruvo";
    }
    void aSeatsOccupantIsNotItsCaption() {
        QFETCH(QString, name);
        // The game model writes the "You have started a game." line, so its lines are collected
        // too.
        connect(game.get(), &GameModel::systemLine, this, [this](const QString& l) { lines << l; });
        logIn(1, QStringLiteral("Ann"));
        feed({"CMD_newplayerinfo+1+Ann+0", "CMD_newplayerinfo+2+" + name + "+0"});
        QCOMPARE(state->seatOccupant(2), ClientState::Occupant::Player);
        QVERIFY(state->seatMenu(2).removeFromGame);
        QCOMPARE(state->seatedOpponents(), QStringList{name});
        lines.clear();
        // Ann is the starter here, so the start line is the one for ourselves.
        feed({"CMD_startgame+Ann+5++"});
        QCOMPARE(state->seatOccupant(2), ClientState::Occupant::Player);
        // Seat 2 was taken by a player, so the bot does not take it at the start, whatever the
        // caption reads.
        QVERIFY(!state->botInSeat2());
        QCOMPARE(state->seatCaption(2), name);
        QCOMPARE(lines, QStringList{"You have started a game."});
    }

    // Every name a host sends is cleaned as the host cleans names: none turns the text around it,
    // looks blank, breaks its line or runs past 32 characters.
    void namesFromTheHostAreCleaned_data() {
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("line");
        // clang-format off
        QTest::newRow("direction override") << QString::fromUtf8("CMD_newplayerinfo+2+\u202Eboj+0") << "_boj is Connected.";
        QTest::newRow("fillers") << QString::fromUtf8("CMD_newplayerinfo+2+\u3164\u3164+0") << "__ is Connected.";
        QTest::newRow("line separator") << QString::fromUtf8("CMD_newplayerinfo+4+a\u2028b+0") << "a_b is Connected.";
        // A 32-character name of Z and 31 combining marks comes out as Z with only four of them.
        QTest::newRow("a pile of marks") << "CMD_newplayerinfo+2+Z" + QString(31, QChar(0x0301)) + "+0"
                                         << "Z" + QString(4, QChar(0x0301)) + " is Connected.";
        QTest::newRow("a departing spy") << QString::fromUtf8("CMD_playerdisconnected+4+a\u2028b") << "a_b has left.";
        // The expected text is compared exactly, wording included.
        QTest::newRow("another version") << QString::fromUtf8("CMD_havewrongversion+\u202Eeve") << "_eve has a different version of the game then you.";
        QTest::newRow("a game's starter") << QString::fromUtf8("CMD_startgame+\u202EnnA+5++") << "_nnA has started a game.";
        QTest::newRow("a winner") << QString::fromUtf8("CMD_winner+\u202EboB+") << "_boB has Won the Game!";
        // clang-format on
    }
    void namesFromTheHostAreCleaned() {
        QFETCH(QString, notice);
        QFETCH(QString, line);
        connect(game.get(), &GameModel::systemLine, this, [this](const QString& l) { lines << l; });
        logIn(1, QStringLiteral("Ann"));
        // Number 4 is registered under the uncleaned name first, so the "a departing spy" row has
        // someone to remove.
        feed({"CMD_newplayerinfo+1+Ann+0", QString::fromUtf8("CMD_newplayerinfo+4+a\u2028b+0")});
        lines.clear();
        feed({notice});
        // The notice may write other lines as well, so only the presence of the cleaned one is
        // checked.
        QVERIFY2(lines.contains(line), qPrintable(lines.join(" / ")));
    }

    // Seat 2 is the bot's by what happened to it, not by what its caption says.
    void theBotInSeat2_data() {
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<bool>("bot");
        // clang-format off
        QTest::newRow("nobody there")             << QStringList{}                                                  << false;
        // The start fills an empty seat 2 with the bot.
        QTest::newRow("took the empty seat")      << QStringList{"CMD_startgame+Ann+5++"}                           << true;
        // The seat passes to the bot when its player departs.
        QTest::newRow("its player left")          << QStringList{"CMD_newplayerinfo+2+Bob+0", "CMD_playerdisconnected+2+Bob"} << true;
        QTest::newRow("a player named like it")   << QStringList{"CMD_newplayerinfo+2+Ruvo+0"}                      << false;
        // A player who joins after the start takes seat 2 from the bot.
        QTest::newRow("a player after the bot")   << QStringList{"CMD_startgame+Ann+5++", "CMD_newplayerinfo+2+Bob+0"} << false;
        // clang-format on
    }
    void theBotInSeat2() {
        QFETCH(QStringList, notices);
        QFETCH(bool, bot);
        logIn(1, QStringLiteral("Ann"));
        feed(notices);
        QCOMPARE(state->botInSeat2(), bot);
    }

    // A relayed chat or action line, from the notice to the chat log: the sender's number picks
    // the slot (a number that does not read, or none, a system line), the text after the first
    // "|" is the colour (red when it does not read).
    void relayedLinesReachTheChat_data() {
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("slot");
        QTest::addColumn<quint32>("colour");
        // clang-format off
        QTest::newRow("chat") << "CMD_chat+3+Cy chats: hi www.x.org|clRed" << "Cy chats:  hi www.x.org " << 8 << quint32(0x000000FF);
        // Actions get no "chats:" prefix. A "$" colour is read as hex and kept as given.
        QTest::newRow("action in hex colour") << "CMD_action+1+Ann waves|$00123456" << " Ann waves " << 6 << quint32(0x00123456);
        QTest::newRow("colour name in any case") << "CMD_chat+1+Ann chats: yo|CLGREEN" << "Ann chats:  yo " << 6 << quint32(0x00008000);
        QTest::newRow("no bar is red") << "CMD_chat+1+Ann chats: yo" << "Ann chats:  yo " << 6 << quint32(0x000000FF);
        QTest::newRow("unreadable colour is red") << "CMD_chat+1+Ann chats: yo|purple" << "Ann chats:  yo " << 6 << quint32(0x000000FF);
        // Only the text after the first '|' is the colour. Here that is "b|clBlue", which does not
        // read, so the line is red and shows only "a".
        QTest::newRow("bar in the text cuts it") << "CMD_chat+1+Ann chats: a|b|clBlue" << "Ann chats:  a " << 6 << quint32(0x000000FF);
        // A '+' in the text is not a field separator once the number is read: "1+1" survives and
        // player 2 goes to slot 7.
        QTest::newRow("plus in the text stays") << "CMD_chat+2+Bo chats: 1+1|clBlue" << "Bo chats:  1+1 " << 7 << quint32(0x00FF0000);
        QTest::newRow("negative number is a system line") << "CMD_chat+-1+x|clRed" << " x " << 0 << quint32(0x000000FF);
        QTest::newRow("number not a number") << "CMD_chat+a+x|clRed" << " x " << 0 << quint32(0x000000FF);
        QTest::newRow("number above 9") << "CMD_chat+10+x|clRed" << " x " << 0 << quint32(0x000000FF);
        // A first field that is not a number is taken as the text, and the line becomes a system
        // line in slot 0.
        QTest::newRow("no number") << "CMD_chat+hello|clRed" << " hello " << 0 << quint32(0x000000FF);
        // clang-format on
    }
    void relayedLinesReachTheChat() {
        QFETCH(QString, notice);
        QFETCH(QString, text);
        QFETCH(int, slot);
        QFETCH(quint32, colour);
        // ClientModels builds its own state, dispatcher and chat log, so no login is needed for
        // relayed lines.
        ClientModels models;
        models.dispatcher().dispatch(notice);
        QCOMPARE(models.chat().paragraphs().size(), 1);
        QString shown;
        for (const ChatItem& item : models.chat().paragraphs().constFirst()) {
            shown += item.text;
            QVERIFY(item.slot == slot || item.link);
        }
        QCOMPARE(shown, text);
        // The colour is checked on the slot's style, which the relayed line sets.
        QCOMPARE(models.chat().style(slot).colour, colour);
    }

    // While the bot holds seat 2 it may answer a chat line, on this client only; never an action,
    // and never a player who holds seat 2.
    void theBotAnswersChat_data() {
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<int>("draw");
        QTest::addColumn<QString>("lastLine");
        const QString chat = "CMD_chat+1+Ann chats: hi|clRed";
        // clang-format off
        QTest::newRow("the bot remarks")   << QStringList{"CMD_startgame+Ann+5++", chat} << 5 << "Ruvo the bot says:  You are too kind ";
        // The draw column is the value ClientModels' function returns. With 0 the bot stays silent
        // and the chat line itself is the last paragraph.
        QTest::newRow("the bot is silent") << QStringList{"CMD_startgame+Ann+5++", chat} << 0 << "Ann chats:  hi ";
        QTest::newRow("not to an action")  << QStringList{"CMD_startgame+Ann+5++", "CMD_action+1+Ann waves|clRed"} << 5 << " Ann waves ";
        // Bob holds seat 2, so the start brings no bot and nothing answers.
        QTest::newRow("no bot")            << QStringList{"CMD_newplayerinfo+2+Bob+0", "CMD_startgame+Ann+5++", chat} << 5 << "Ann chats:  hi ";
        // clang-format on
    }
    void theBotAnswersChat() {
        QFETCH(QStringList, notices);
        QFETCH(int, draw);
        QFETCH(QString, lastLine);
        ClientModels models([draw] { return draw; });
        QSignalSpy sent(&models.state(), &ClientState::requestToSend);
        models.state().setPlayerName("Ann");
        for (const QString& notice :
             QStringList{"CMD_sendlogininfo+1", "CMD_newplayerinfo+1+Ann+0"} + notices) {
            models.dispatcher().dispatch(notice);
        }
        QString shown;
        for (const ChatItem& item : models.chat().paragraphs().constLast()) {
            shown += item.text;
        }
        QCOMPARE(shown, lastLine);
        // The bot's remark is shown on this client but never sent, so only the login request goes
        // out.
        QCOMPARE(sent.count(), 1); // the login alone
    }

    void justWatchMarks() {
        logIn(2, QStringLiteral("Bob"));
        feed({"CMD_newplayerinfo+2+Bob+0", "CMD_existingplayers+1+Ann+0"});
        lines.clear();
        // Bob is marked, then Ann, then Bob is cleared: 1 marks a seat as watching and 2 clears
        // it.
        feed({"CMD_justwatching+2+1", "CMD_justwatching+1+1", "CMD_justwatching+2+2"});
        QCOMPARE(lines, (QStringList{"Bob is just watching", "Ann is just watching",
                                     "Bob is now playing again"}));
        QCOMPARE(snapshot(), QStringLiteral("2|in|flipped|Ann|Bob|eyes1|-|unchecked|"));
        // Toggling sends our own number with 1 or 2. The host's "2+1" confirms the mark, so the
        // next toggle sends 2.
        state->toggleJustWatch();
        feed({"CMD_justwatching+2+1"});
        state->toggleJustWatch();
        QCOMPARE(requests, (QStringList{"CMD_justwatch+2+1", "CMD_justwatch+2+2"}));
    }

    void seatMenus_data() {
        QTest::addColumn<int>("me");
        QTest::addColumn<int>("seat");
        QTest::addColumn<QString>("menu");
        QTest::newRow("host on a seated player") << 1 << 2 << "remove set unset";
        // Seat 1 is ours, but no newplayerinfo has filled it, so it is empty: there is no one to
        // remove, but the watch marks are still offered.
        QTest::newRow("host on an empty seat") << 1 << 1 << "set unset";
        QTest::newRow("seat 2's player") << 2 << 2 << "";
        // Any player but number 1 gets an empty menu, here a seated player and a spectator.
        QTest::newRow("a spy") << 4 << 2 << "";
    }
    void seatMenus() {
        QFETCH(int, me);
        QFETCH(int, seat);
        QFETCH(QString, menu);
        logIn(me, QStringLiteral("me"));
        feed({"CMD_newplayerinfo+2+Bob+0"});
        const ClientState::SeatMenu items = state->seatMenu(seat);
        QStringList enabled;
        if (items.removeFromGame) {
            enabled << "remove";
        }
        if (items.setJustWatch) {
            enabled << "set";
        }
        if (items.unsetJustWatch) {
            enabled << "unset";
        }
        QCOMPARE(enabled.join(' '), menu);
    }

    void hostRequests() {
        // Before login, nothing is sent.
        state->removeFromGame(2); // not logged in yet
        logIn(1, QStringLiteral("Ann"));
        // The request carries our number and then the target, "CMD_kickhim+1+5+".
        state->removeFromGame(5);
        state->setSeatJustWatch(2, true);
        state->setSeatJustWatch(2, false);
        // Only seats 1 and 2 can be marked, so seat 3 sends nothing.
        state->setSeatJustWatch(3, true);
        QCOMPARE(requests,
                 (QStringList{"CMD_kickhim+1+5+", "CMD_justwatch+2+1", "CMD_justwatch+2+2"}));
    }

    void aSpyCannotKick() {
        logIn(3, QStringLiteral("Cyd"));
        state->removeFromGame(2);
        // A spectator has no seat to mark, so toggling sends nothing either.
        state->toggleJustWatch();
        QVERIFY(requests.isEmpty());
    }

    void hostileNoticesChangeNothing_data() {
        QTest::addColumn<QString>("notice");
        // The errors column lists only unreadable numbers. Numbers that read but fall out of range
        // are dropped without a report.
        QTest::addColumn<QStringList>("errors");
        // clang-format off
        QTest::newRow("player 0")              << "CMD_newplayerinfo+0+Zed+0"          << QStringList{};
        QTest::newRow("player 10")             << "CMD_newplayerinfo+10+Zed+0"         << QStringList{};
        QTest::newRow("negative player")       << "CMD_newplayerinfo+-1+Zed+0"         << QStringList{};
        QTest::newRow("overlong name")         << "CMD_newplayerinfo+2+" + QString(33, 'z') + "+0" << QStringList{};
        QTest::newRow("number not a number")   << "CMD_newplayerinfo+two+Zed+0"        << QStringList{"two"};
        // An empty list reports the empty text it could not read.
        QTest::newRow("empty list")            << "CMD_existingplayers+"               << QStringList{""};
        QTest::newRow("seat 3 watching")       << "CMD_justwatching+3+1"               << QStringList{};
        QTest::newRow("seat 0 watching")       << "CMD_justwatching+0+1"               << QStringList{};
        QTest::newRow("seat missing")          << "CMD_justwatching+1"                 << QStringList{""};
        QTest::newRow("departure of 12")       << "CMD_playerdisconnected+12+Zed"      << QStringList{};
        QTest::newRow("departure of nobody")   << "CMD_playerdisconnected+7+Zed"       << QStringList{};
        // We are already logged in, so a second offer changes nothing.
        QTest::newRow("second login offer")    << "CMD_sendlogininfo+4"                << QStringList{};
        // Command words are matched with their case.
        QTest::newRow("lower-case word")       << "cmd_newplayerinfo+2+Zed+0"          << QStringList{};
        QTest::newRow("no plus at all")        << "CMD_newplayerinfo"                  << QStringList{};
        QTest::newRow("empty")                 << ""                                   << QStringList{};
        QTest::newRow("unknown word")          << "CMD_teleport+1+"                    << QStringList{};
        // clang-format on
    }
    void hostileNoticesChangeNothing() {
        QFETCH(QString, notice);
        QFETCH(QStringList, errors);
        logIn(1, QStringLiteral("Ann"));
        feed({"CMD_newplayerinfo+1+Ann+0"});
        lines.clear();
        // All nine snapshot fields, the lines and the requests must stay as they were.
        const QString before = snapshot();
        feed({notice});
        QCOMPARE(snapshot(), before);
        QCOMPARE(lines, QStringList());
        QCOMPARE(requests, QStringList());
        QCOMPARE(conversionErrors, errors);
    }

    void aBadEntryStopsTheListWhereItIs() {
        logIn(1, QStringLiteral("Ann"));
        QSignalSpy entered(state.get(), &ClientState::playersEntered);
        // Reading stops at "x": Bob, read before it, is applied, but Cyd and Dan are never read.
        feed({"CMD_existingplayers+2+Bob+0+x+Cyd+0+4+Dan+0"});
        QCOMPARE(state->seatCaption(2), QStringLiteral("Bob"));
        QVERIFY(state->spyEntries().isEmpty());
        QCOMPARE(conversionErrors, QStringList{"x"});
        // Bob's seat changes, yet the stopped list raises no playersEntered.
        QCOMPARE(entered.count(), 0);
    }

    void startPlans_data() {
        QTest::addColumn<QStringList>("parameters");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("lobbyLink");
        // clang-format off
        QTest::newRow("solo") << QStringList{} << int(StartPlan::Mode::Solo) << "You" << "127.0.0.1" << false;
        // The parameters are name, address and a third that picks Host only when it reads exactly
        // "true"; anything else there means Join.
        QTest::newRow("host") << QStringList{"Ann", "example.org", "true"} << int(StartPlan::Mode::Host) << "Ann" << "example.org" << true;
        QTest::newRow("join") << QStringList{"Bob", "10.0.0.7", "false"} << int(StartPlan::Mode::Join) << "Bob" << "10.0.0.7" << true;
        QTest::newRow("True is not true") << QStringList{"Bob", "h", "True"} << int(StartPlan::Mode::Join) << "Bob" << "h" << true;
        // Parameters past the third are ignored.
        QTest::newRow("extra ignored") << QStringList{"Bob", "h", "true", "x"} << int(StartPlan::Mode::Host) << "Bob" << "h" << true;
        // Only two parameters leave the plan Idle with empty name and address.
        QTest::newRow("two only") << QStringList{"Bob", "h"} << int(StartPlan::Mode::Idle) << "" << "" << false;
        // '+' and '|' in the name become '_'.
        QTest::newRow("name cleaned") << QStringList{"A+b|c", "h", "no"} << int(StartPlan::Mode::Join) << "A_b_c" << "h" << true;
        // clang-format on
    }
    void startPlans() {
        QFETCH(QStringList, parameters);
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(bool, lobbyLink);
        const StartPlan plan = StartPlan::fromParameters(parameters);
        QCOMPARE(int(plan.mode), mode);
        QCOMPARE(plan.playerName, name);
        QCOMPARE(plan.hostAddress, address);
        QCOMPARE(plan.openLobbyLink, lobbyLink);
        // The loading line depends only on whether any parameters were given, so the Idle row also
        // gets the multi-player line.
        QCOMPARE(plan.loadingLine,
                 parameters.isEmpty() ? QStringLiteral("Loading Solo Game..Please wait.")
                                      : QStringLiteral("Loading Multi-player Game.. Please Wait."));
    }
};

// The test runs under QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestClientState)
#include "tst_clientstate.moc"
