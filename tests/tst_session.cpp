// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "sessionfixture.h"

#include <QtTest>

#include <sys/socket.h>

#include <memory>
#include <vector>

// The host's session driven by scripted clients over loopback.
class TestSession : public QObject, public SessionFixture {
    Q_OBJECT

private slots:
    // Runs before every slot and drops the server's info-level log lines.
    void init() { QLoggingCategory::setFilterRules(QStringLiteral("zorbles.server.info=false")); }
    // Runs after every slot, passed or failed, so each slot starts with no host and no clients.
    void cleanup() { tearDown(); }

    // Bob holds number 2; once he leaves, the next newcomer gets 2 again rather than 4.
    void numbersAreReusedLowestFirst() {
        host();
        join({"Ann", "Bob", "Cyd"});
        client(1).socket.disconnectFromHost();
        QCOMPARE(client(0).waitFor("CMD_playerdisconnected"),
                 QStringLiteral("CMD_playerdisconnected+2+Bob"));
        QCOMPARE(client(2).waitFor("CMD_playerdisconnected"),
                 QStringLiteral("CMD_playerdisconnected+2+Bob"));
        // Added to clients so that cleanup closes it with the others.
        clients.push_back(std::make_unique<ScriptedClient>());
        QCOMPARE(clients.back()->login(server->port(), "Dan"), 2);
        QCOMPARE(server->table().playerCount(), 3);
    }

    // Nine players fill the table; the tenth connection is sent only CMD_full+ and then closed.
    void theTenthConnectionIsTurnedAway() {
        host();
        join({"p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "p9"});
        ScriptedClient tenth;
        QVERIFY(tenth.connectTo(server->port()));
        QVERIFY(tenth.waitClosed());
        QCOMPARE(tenth.received, QStringList{"CMD_full+"});
        // Each list gathered by noticesBeforeMarker is empty, so the seated players hear nothing
        // of the connection that was turned away.
        for (const QStringList& before : noticesBeforeMarker()) {
            QCOMPARE(before, QStringList());
        }
        for (auto& c : clients) {
            QCOMPARE(c->socket.state(), QAbstractSocket::ConnectedState);
        }
    }

    void aLateJoinerHearsInOrder() {
        host();
        join({"Ann"});
        startGame(1);
        ScriptedClient bob;
        // Bob sends version 0.9 and still gets number 2; the host answers with CMD_wrongversion to
        // him and CMD_havewrongversion to the others.
        QCOMPARE(bob.login(server->port(), "Bob", "0.9"), 2);
        const QStringList got = bob.take(4); // after CMD_sendlogininfo+2
        QCOMPARE(got.mid(0, 3), (QStringList{"CMD_newplayerinfo+2+Bob+0",
                                             "CMD_existingplayers+1+Ann+0", "CMD_wrongversion+"}));
        // Seat 1 to roll in a game to 5, no dice thrown, no points, every zorble down.
        QCOMPARE(got.value(3),
                 QStringLiteral("CMD_loadstats+2+1+5+1+0+0+0+0+0+0"
                                "+1+1+1+1+2+1+1+3+1+1+4+1+1+5+1+1+6+1+1+7+1+1+8+1+1+9+1+1+10+1"
                                "+2+1+1+2+2+1+2+3+1+2+4+1+2+5+1+2+6+1+2+7+1+2+8+1+2+9+1+2+10+1"));
        QCOMPARE(client(0).take(2),
                 (QStringList{"CMD_newplayerinfo+2+Bob+0", "CMD_havewrongversion+Bob"}));
    }

    void theFirstLoginHearsNoList() {
        host();
        ScriptedClient ann;
        // The name holds a plus, a bar and a control character, and each one becomes an underscore
        // in what the host sends out.
        QCOMPARE(ann.login(server->port(), "A+n|n\x01"), 1);
        QCOMPARE(ann.take(1), (QStringList{"CMD_newplayerinfo+1+A_n_n_+0"}));
        // The host relays this line after everything it sent before: nothing else came.
        ann.send("CMD_chat+1+marker|clRed");
        // The reply shows the cleaned name with " chats: " put before the text.
        QCOMPARE(ann.next(), QStringLiteral("CMD_chat+1+A_n_n_ chats: marker|clRed"));
    }

    void onlyPlayer1Kicks() {
        host();
        join({"Ann", "Bob", "Cyd", "Dan", "Eve"});
        // Bob's own number 2 in the sender field is refused, since only player 1 may kick.
        client(1).send("CMD_kickhim+2+5+");
        client(1).send("CMD_kickhim+1+5+"); // Bob claiming to be the host
        // Eve's entry is empty, so neither forged kick produced anything.
        QCOMPARE(noticesBeforeMarker(1).at(4), QStringList());
        QCOMPARE(client(4).socket.state(), QAbstractSocket::ConnectedState);
        // Ann, as player 1, kicks player 5, Eve; Eve's socket closes and the four who remain each
        // hear that she left.
        client(0).send("CMD_kickhim+1+5+");
        QVERIFY(client(4).waitClosed());
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(client(i).waitFor("CMD_playerdisconnected"),
                     QStringLiteral("CMD_playerdisconnected+5+Eve"));
        }
    }

    // notice is what every client must hear; an empty one means the request is dropped without a
    // word.
    void relaysComeFromTheConnection_data() {
        // clang-format off
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("notice");
        // The chat text keeps its plus sign, and the sender's name comes from the connection, not
        // from the text.
        QTest::newRow("chat") << "CMD_chat+4+hi+there|clNavy" << "CMD_chat+4+Dan chats: hi+there|clNavy";
        QTest::newRow("action") << "CMD_action+4+says: gg|clBlack" << "CMD_action+4+Dan says: gg|clBlack";
        QTest::newRow("sound") << "CMD_playasound+4+wave7+" << "CMD_playasound+4+wave7+";
        // The sender field names another seat than the connection's own, so the line is dropped.
        QTest::newRow("impersonated chat") << "CMD_chat+1+I am Ann|clRed" << "";
        QTest::newRow("impersonated sound") << "CMD_playasound+2+wave1+" << "";
        QTest::newRow("unknown word") << "CMD_hello+4+" << "";
        QTest::newRow("lower-case word") << "cmd_chat+4+hi|clRed" << "";
        QTest::newRow("empty") << "" << "";
        // Newline, escape, NUL and U+0085 each become a space in relayed chat, whereas a name gets
        // underscores for such characters.
        QTest::newRow("control characters")
            << QStringLiteral("CMD_chat+4+hi\nAnn chats: \x1b[2J\0x\u0085|clRed")
            << "CMD_chat+4+Dan chats: hi Ann chats:  [2J x |clRed";
        // Chat text is cut to 1000 characters.
        QTest::newRow("long chat is cut")
            << "CMD_chat+4+" + QString(1500, 'x') + "|clNavy"
            << "CMD_chat+4+Dan chats: " + QString(1000, 'x') + "|clNavy";
        // Action text is cut to 1000 characters as well, so the trailing zzz is lost.
        QTest::newRow("long action is cut")
            << "CMD_action+4+" + QString(1000, 'y') + "zzz|clNavy"
            << "CMD_action+4+Dan " + QString(1000, 'y') + "|clNavy";
        // clang-format on
    }
    void relaysComeFromTheConnection() {
        QFETCH(QString, request);
        QFETCH(QString, notice);
        host();
        join({"Ann", "Bob", "Cyd", "Dan"});
        client(3).send(request);
        client(3).send("CMD_chat+4+end|clRed"); // marks the end of what the request caused
        // Every client, the sender included, must get the relayed request (if any) and then the
        // end marker, with nothing in between.
        const QStringList expected = notice.isEmpty()
                                         ? QStringList{"CMD_chat+4+Dan chats: end|clRed"}
                                         : QStringList{notice, "CMD_chat+4+Dan chats: end|clRed"};
        for (auto& c : clients) {
            QCOMPARE(c->take(expected.size()), expected);
        }
    }

    void gameRequestsFromAnotherConnectionAreIgnored() {
        host();
        join({"Ann", "Bob"});
        startGame(1);
        // Bob sends a roll under seat 1's number; the host ignores it, so Ann sees only his
        // marker.
        client(1).send("CMD_rolldice+1+");
        client(1).send("CMD_chat+2+end|clRed");
        QCOMPARE(client(0).take(1), QStringList{"CMD_chat+2+Bob chats: end|clRed"});
        client(0).send("CMD_rolldice+1+");
        // The same request from Ann's own connection goes through and reaches Bob as CMD_hisdice.
        QVERIFY(client(1).waitFor("CMD_hisdice+1+").size() > 0);
    }

    // offending is the text quoted in the warning; a missing field shows up as an empty string.
    void aFieldThatIsNotANumberIsDroppedAndLogged_data() {
        // clang-format off
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("offending");
        QTest::newRow("roll seat")           << "CMD_rolldice+x+"      << "x";
        QTest::newRow("move row")            << "CMD_movepiece+1+x+3+" << "x";
        QTest::newRow("move zorble missing") << "CMD_movepiece+1+1"    << "";
        QTest::newRow("undo empty")          << "CMD_undo+"            << "";
        QTest::newRow("end turn")            << "CMD_endturn+1z+"      << "1z";
        QTest::newRow("kick target")         << "CMD_kickhim+1+two+"   << "two";
        QTest::newRow("just-watch seat")     << "CMD_justwatch+y+1"    << "y";
        // clang-format on
    }
    void aFieldThatIsNotANumberIsDroppedAndLogged() {
        QFETCH(QString, request);
        QFETCH(QString, offending);
        host();
        join({"Ann", "Bob"});
        startGame(1);
        const QString logged =
            QStringLiteral("dropped a request from player 1 - '%1' is not a valid integer value.")
                .arg(offending);
        // The slot fails unless exactly this warning is logged.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(logged));
        client(0).send(request);
        client(0).send("CMD_chat+1+end|clRed");
        // Both clients get only the marker, so nothing was sent out for the dropped request.
        QCOMPARE(client(1).take(1), QStringList{"CMD_chat+1+Ann chats: end|clRed"});
        QCOMPARE(client(0).take(1), QStringList{"CMD_chat+1+Ann chats: end|clRed"});
        // The game is untouched: still seat 1 to roll, and seat 2 not set to watch.
        const Game& game = server->turnEngine().game();
        QCOMPARE(game.phase, TurnPhase::Roll);
        QCOMPARE(game.currentSeat, 1);
        QVERIFY(!server->table().seat(2).justWatching);
    }

    // Ann, the host, sends the start request; every client must hear notice.
    void startRequestFields_data() {
        // clang-format off
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("notice");
        // The notice always ends with a third field, empty when the request gives none.
        QTest::newRow("plain")                  << "CMD_startgame+Ann+7+"   << "CMD_startgame+Ann+7++";
        // A play-to value that is not a number falls back to 5.
        QTest::newRow("letters play to 5")      << "CMD_startgame+Ann+ten+" << "CMD_startgame+Ann+5++";
        QTest::newRow("third field echoed")     << "CMD_startgame+Ann+4+x+" << "CMD_startgame+Ann+4+x+";
        // A third field counts only when a plus sign follows it.
        QTest::newRow("third without its plus") << "CMD_startgame+Ann+4+x"  << "CMD_startgame+Ann+4++";
        // Escape and U+202E in the starter's name each become an underscore.
        QTest::newRow("starter name cleaned")   << "CMD_startgame+A\x1b\u202en+4+" << "CMD_startgame+A__n+4++";
        // clang-format on
    }
    void startRequestFields() {
        QFETCH(QString, request);
        QFETCH(QString, notice);
        host();
        join({"Ann", "Bob", "Cyd"});
        client(0).send(request);
        for (auto& c : clients) {
            QCOMPARE(c->waitFor("CMD_startgame+"), notice);
        }
        QVERIFY(server->turnEngine().game().playing);
    }

    // from is the player number that sends the request; an empty notice means the host stays
    // silent.
    void justWatching_data() {
        // clang-format off
        QTest::addColumn<bool>("playing");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("notice");
        QTest::newRow("set before a game") << false << 1 << "CMD_justwatch+2+1" << "";
        // Before a game, the request with value 2 from seat 2 is echoed, while value 1 in the row
        // above is not.
        QTest::newRow("release before a game") << false << 2 << "CMD_justwatch+2+2"
                                               << "CMD_justwatching+2+2";
        QTest::newRow("own seat") << true << 2 << "CMD_justwatch+2+1" << "CMD_justwatching+2+1";
        QTest::newRow("host sets seat 2") << true << 1 << "CMD_justwatch+2+1" << "CMD_justwatching+2+1";
        QTest::newRow("spectator sets seat 2") << true << 3 << "CMD_justwatch+2+1" << "";
        QTest::newRow("seat 2 sets seat 1") << true << 2 << "CMD_justwatch+1+1" << "";
        // There are only two seats, so even the host cannot name seat 3.
        QTest::newRow("seat 3 does not exist") << true << 1 << "CMD_justwatch+3+1" << "";
        // clang-format on
    }
    void justWatching() {
        QFETCH(bool, playing);
        QFETCH(int, from);
        QFETCH(QString, request);
        QFETCH(QString, notice);
        host();
        join({"Ann", "Bob", "Cyd"});
        if (playing) {
            startGame(1);
        }
        // Client indices start at 0, player numbers at 1.
        client(from - 1).send(request);
        client(from - 1).send(QStringLiteral("CMD_chat+%1+end|clRed").arg(from));
        const QString end = QStringLiteral("CMD_chat+%1+").arg(from);
        for (auto& c : clients) {
            // The end marker comes last, so one line means nothing was sent for the request and
            // two means the notice came first.
            const QStringList got = c->take(notice.isEmpty() ? 1 : 2);
            QCOMPARE(got.size(), notice.isEmpty() ? 1 : 2);
            if (!notice.isEmpty()) {
                QCOMPARE(got.first(), notice);
            }
            QVERIFY(got.last().startsWith(end));
        }
    }

    void theBotFinishesTheTurnOfASeatThatSteppedBack() {
        host();
        join({"Ann", "Bob"});
        // Seat 2, Bob, is to play when he asks to watch; the bot then rolls for seat 2 and Ann
        // hears it.
        startGame(2);
        client(1).send("CMD_justwatch+2+1");
        QVERIFY(!client(0).waitFor("CMD_hisdice+2+").isEmpty());
    }

    // The bot takes over the turn of a seat whose connection closes, seat 1 included on a
    // dedicated host; a windowed host's seat 1 is its own client, whose leaving ends the program.
    void aSeatLeftDuringItsTurn_data() {
        // clang-format off
        QTest::addColumn<int>("seat");
        QTest::addColumn<bool>("dedicated");
        QTest::addColumn<bool>("botPlays");
        QTest::newRow("seat 2, windowed host") << 2 << false << true;
        QTest::newRow("seat 1, dedicated host") << 1 << true << true;
        QTest::newRow("seat 1, windowed host") << 1 << false << false;
        // clang-format on
    }
    void aSeatLeftDuringItsTurn() {
        QFETCH(int, seat);
        QFETCH(bool, dedicated);
        QFETCH(bool, botPlays);
        // A dedicated host keeps seat 1 open for the bot; a windowed one does not.
        host(dedicated ? TServer::HostKind::Dedicated : TServer::HostKind::Windowed);
        join({"Ann", "Bob", "Cyd"});
        startGame(seat);
        client(seat - 1).socket.disconnectFromHost();
        // Waiting for Cyd to hear the departure makes sure the host has handled it before the bot
        // timer is read.
        QVERIFY(!client(2).waitFor("CMD_playerdisconnected").isEmpty());
        QCOMPARE(server->turnEngine().botTimer().isActive(), botPlays);
        if (botPlays) {
            QVERIFY(!client(2).waitFor(QStringLiteral("CMD_hisdice+%1+").arg(seat)).isEmpty());
        }
    }

    // Bob leaves seat 2 during a game; Dan logs in, gets number 2, and the stats he receives start
    // like seat 2's. The seat is his by name and is no longer played by the bot.
    void aNewcomerTakesOverALeftSeatAndItsScore() {
        host();
        join({"Ann", "Bob", "Cyd"});
        startGame(1);
        client(1).socket.disconnectFromHost();
        QVERIFY(!client(0).waitFor("CMD_playerdisconnected").isEmpty());
        ScriptedClient dan;
        QCOMPARE(dan.login(server->port(), "Dan"), 2);
        const QString stats = dan.waitFor("CMD_loadstats+");
        QVERIFY(stats.startsWith("CMD_loadstats+2+1+5+1+"));
        QCOMPARE(server->table().player(2).name, QStringLiteral("Dan"));
        QVERIFY(!server->table().botControlled(2));
    }

    void aDeadConnectionFreesItsSeat() {
        host();
        join({"Ann", "Bob"});
        // SO_LINGER on with a zero timeout makes the close reset the connection instead of ending
        // it in order.
        const linger reset{1, 0};
        ::setsockopt(int(client(1).socket.socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset,
                     sizeof reset);
        // abort drops the socket at once; the host must still notice it and free Bob's seat.
        client(1).socket.abort();
        QCOMPARE(client(0).waitFor("CMD_playerdisconnected"),
                 QStringLiteral("CMD_playerdisconnected+2+Bob"));
        QVERIFY(!server->table().player(2).connected);
    }

    // A reader that falls more than 1 MiB behind is closed. Honest chat within its budget makes
    // the backlog here; the clock moves on by hand so that the budget refills at once.
    void aClientThatStopsReadingIsClosed() {
        host();
        qint64 now = 0;
        // Time the host reads is taken from now, which only the loop below moves forward.
        server->setClock([&now] { return now; });
        join({"Ann", "Bob"});
        QTcpSocket silent; // reads nothing once its small buffers are full
        // With small buffers Zed stops taking data almost at once, so what is relayed to him piles
        // up at the host.
        silent.setReadBufferSize(1024);
        silent.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
        silent.connectToHost(QStringLiteral("127.0.0.1"), server->port());
        QVERIFY(silent.waitForConnected(5000));
        // Zed logs in through a raw socket as player 3 and never reads.
        silent.write(frame("CMD_logininfo+3+1.0.0+Zed"));
        QVERIFY(!client(0).waitFor("CMD_newplayerinfo+3+Zed").isEmpty());
        // The longest text the host relays, as many lines as the budget lets through.
        const QString line = QStringLiteral("CMD_chat+2+%1|clRed").arg(QString(1000, 'x'));
        bool gone = false;
        // Each burst relays 60 lines of about a kilobyte, roughly 60 KB in all, so around
        // seventeen bursts pass the 1 MiB mark, plus whatever the socket buffers hold.
        for (int burst = 0; burst < 400 && !gone; ++burst) {
            for (int k = 0; k < 60; ++k) {
                client(1).send(line);
            }
            // Ann's copy of the 60 lines shows whether the host has announced Zed's removal in the
            // meantime.
            gone = !client(0).take(60, 10000).filter("CMD_playerdisconnected+3+Zed").isEmpty();
            // One budget window per burst, so the chat budget is full again for the next burst.
            now += ChatBudget::windowMs;
        }
        QVERIFY(gone || !client(0).waitFor("CMD_playerdisconnected+3+Zed", 20000).isEmpty());
        // Only the reader that fell behind is closed; Bob, who sent all the chat, stays connected.
        QVERIFY(!server->table().player(3).connected);
        QVERIFY(server->table().player(2).connected);
    }

    // Random requests, well-formed or not, from two connections while the bot plays: the host
    // keeps serving everyone and the game stays within its rules.
    void randomRequestsNeverBreakTheHost() {
        host();
        join({"Ann", "Bob", "Cyd"});
        startGame(1);
        // Every refused request is logged; a thousand such lines say nothing here.
        QLoggingCategory::setFilterRules(QStringLiteral("zorbles.*=false"));
        // Every request word the host knows, plus one it does not.
        const QStringList words{"CMD_logininfo",  "CMD_kickhim",   "CMD_chat",      "CMD_action",
                                "CMD_playasound", "CMD_startgame", "CMD_justwatch", "CMD_rolldice",
                                "CMD_movepiece",  "CMD_endturn",   "CMD_undo",      "CMD_nonsense"};
        // Field values from the edges: empty, zero, negative, past the board, too large for an
        // int, not a number, separators, non-ASCII text and a control character.
        const QStringList fields{"",    "0",  "1",  "2",           "3",
                                 "10",  "11", "-1", "99999999999", "x",
                                 "|",   "@",  "t",  "1.0.0",       QString::fromUtf8("é"),
                                 "\x01"};
        // A fixed seed makes the same requests come on every run.
        QRandomGenerator random(4242);
        for (int batch = 0; batch < 40; ++batch) {
            // Bob and Cyd send, never the host.
            for (int sender : {2, 3}) {
                QByteArray bytes;
                for (int i = 0; i < 50; ++i) {
                    QString message = words.at(int(random.bounded(words.size())));
                    const int count = int(random.bounded(5));
                    for (int f = 0; f < count; ++f) {
                        message += QLatin1Char('+') + fields.at(int(random.bounded(fields.size())));
                    }
                    // Mostly the sender's own number first, so requests get past the check.
                    if (random.bounded(3) != 0) {
                        // Puts the sender's number in place of the first field; a message with no
                        // field is left as it is.
                        message.replace(QRegularExpression("^(CMD_\\w+)\\+[^+]*"),
                                        QStringLiteral("\\1+%1").arg(sender));
                    }
                    bytes += frame(message);
                }
                // Fifty framed messages go out in one write.
                client(sender - 1).sendRaw(bytes);
            }
            // Lets the event loop run between batches so the host handles them as they come.
            QTest::qWait(5);
        }
        for (auto& c : clients) {
            c->received.clear();
        }
        // A chat sent after the storm must reach every client, so the host is still serving all of
        // them.
        client(2).send("CMD_chat+3+still here|clRed");
        for (auto& c : clients) {
            QVERIFY(!c->waitFor("CMD_chat+3+").isEmpty());
        }
        const Game& game = server->turnEngine().game();
        for (int row = 1; row <= 2; ++row) {
            for (int z = 1; z <= 10; ++z) {
                // Each cell state lies between 1 and 3 as an int, and each die value between 0 and
                // 6.
                QVERIFY(int(game.zorble(row, z)) >= 1 && int(game.zorble(row, z)) <= 3);
            }
        }
        for (int n = 1; n <= 2; ++n) {
            QVERIFY(game.die(n).value >= 0 && game.die(n).value <= 6);
        }
        QVERIFY(game.currentSeat >= 0 && game.currentSeat <= 2);
    }

    void aMessageWithoutAnEndClosesTheConnection() {
        host();
        join({"Ann", "Bob"});
        // One byte beyond the longest allowed message, with no end, closes Bob's connection.
        client(1).sendRaw(QByteArray(Framer::maxMessageBytes + 1, 'x'));
        QVERIFY(client(1).waitClosed());
        QCOMPARE(client(0).waitFor("CMD_playerdisconnected"),
                 QStringLiteral("CMD_playerdisconnected+2+Bob"));
        // Bob's number 2 is free again and goes to Cyd.
        join({"Cyd"});
        QCOMPARE(client(2).number, 2);
    }

    // A flood is read only as fast as the host handles it: what waits from the flooder stays
    // bounded, nothing of it is lost, and nobody is closed.
    void aFloodIsReadOnlyAsFastAsItIsHandled() {
        host();
        join({"Ann", "Bob"});
        QByteArray flood;
        for (int i = 0; i < 200; ++i) {
            // About 12 million characters of chat arrive before the requests that are answered.
            flood += frame(QStringLiteral("CMD_chat+2+%1|clRed").arg(QString(60000, 'x')));
        }
        // Twice the per-connection queue limit, so the answered requests cannot all wait in the
        // queue at once.
        constexpr int answered = 2 * TServer::maxQueuedPerConnection;
        for (int i = 0; i < answered; ++i) {
            // Before a game, this request from seat 2 is answered to everyone, as in justWatching,
            // so each answer Ann gets shows one request handled.
            flood += frame(QStringLiteral("CMD_justwatch+2+2"));
        }
        qsizetype mostQueued = 0;
        QTimer sampler;
        // A zero-interval timer samples the flooder's queued text whenever the event loop is idle
        // and keeps the largest value.
        connect(&sampler, &QTimer::timeout, this,
                [&] { mostQueued = std::max(mostQueued, server->queuedText(2)); });
        sampler.start(0);
        client(1).sendRaw(flood);
        int notices = 0;
        // Stops at the first notice that does not come in time, so notices counts how many got
        // through.
        while (notices < answered && !client(0).waitFor("CMD_justwatching+2+2").isEmpty()) {
            ++notices;
        }
        QCOMPARE(notices, answered);
        // Past the bound comes at most one read and the message its first bytes complete.
        QVERIFY2(mostQueued <= TServer::maxQueuedTextPerConnection + TServer::maxReadPerPass +
                                   Framer::maxMessageBytes,
                 qPrintable(QString::number(mostQueued)));
        // The sampler must have seen a backlog, or the bound above would show nothing.
        QVERIFY(mostQueued > 0);
        QCOMPARE(client(1).socket.state(), QAbstractSocket::ConnectedState);
    }
};

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
