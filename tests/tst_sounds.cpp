// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/clientstate.h"
#include "client/gamemodel.h"
#include "client/noticedispatcher.h"
#include "sounds/soundboard.h"
#include "sounds/soundplayer.h"

#include <QtTest>

#include <memory>

namespace {

// Stands in for the audio device: each requested clip name is appended to played in call order, so
// a test can compare the whole sequence, repeats included.
struct RecordingPlayer : SoundPlayer {
    QStringList played;
    void play(const QString& name) override { played << name; }
};

} // namespace

// Which clip each notice plays on which client, with a recording player in place of the audio
// device, and the chatter sounds played or shown.
class TestSounds : public QObject {
    Q_OBJECT

    std::unique_ptr<ClientState> state;
    std::unique_ptr<GameModel> game;
    std::unique_ptr<NoticeDispatcher> dispatcher;
    // Lives as long as the test object; init only clears what it recorded, while the SoundBoard
    // that plays into it is rebuilt each time.
    RecordingPlayer player;
    std::unique_ptr<SoundBoard> sounds;
    // Each system line the board emits, in order; compared against a row's shown column.
    QStringList lines;

    // Logs in as seat 1, 2 or 3 under the name the existing-players notice gives that seat, then
    // clears the recording so only sounds from notices fed afterwards are compared.
    void logIn(int me) {
        state->setPlayerName(me == 1 ? "Ann" : me == 2 ? "Bob" : "Cyd");
        dispatcher->dispatch(QStringLiteral("CMD_sendlogininfo+%1").arg(me));
        dispatcher->dispatch("CMD_existingplayers+1+Ann+0+2+Bob+0+3+Cyd+0");
        player.played.clear();
    }
    // Dispatches each notice in list order, so the recorded clips follow the same order.
    void feed(const QStringList& notices) {
        for (const QString& notice : notices) {
            dispatcher->dispatch(notice);
        }
    }

private slots:
    void init() {
        // Built in dependency order: the model holds a reference to the state, and the dispatcher
        // to both.
        state = std::make_unique<ClientState>();
        game = std::make_unique<GameModel>(*state);
        dispatcher = std::make_unique<NoticeDispatcher>(*state, *game);
        player.played.clear();
        lines.clear();
        // Turns a sender's seat into the caption on chat lines; a seat that validSeat rejects
        // gives an empty caption, which the spectator and non-number rows show as a line beginning
        // with a colon.
        sounds = std::make_unique<SoundBoard>(player, [this](int seat) {
            return validSeat(seat) ? state->seatCaption(seat) : QString();
        });
        // Game sounds and entering players are wired for every test; chatter relays are wired only
        // inside chatterSounds.
        connect(game.get(), &GameModel::soundRequested, sounds.get(), &SoundBoard::gameSound);
        connect(state.get(), &ClientState::playersEntered, sounds.get(),
                &SoundBoard::playerEntered);
        connect(sounds.get(), &SoundBoard::systemLine, this,
                [this](const QString& l) { lines << l; });
    }

    void noticesPlayForWhom_data() {
        QTest::addColumn<int>("me");
        QTest::addColumn<bool>("newTurnSound");
        QTest::addColumn<QStringList>("played");
        // Every client hears these seven; seat 1, whose turn CMD_nextplayer+1 starts, also hears a
        // turn clip first and the invalid clip fifth.
        const QStringList common{"dice",    "slide",       "unslide", "unslide",
                                 "endturn", "roundwinner", "winner"};
        QTest::newRow("the mover, classic")
            << 1 << false << QStringList{"turn",    "dice",    "slide",       "unslide", "invalid",
                                         "unslide", "endturn", "roundwinner", "winner"};
        QTest::newRow("the mover, new")
            << 1 << true << QStringList{"turnnew", "dice",    "slide",       "unslide", "invalid",
                                        "unslide", "endturn", "roundwinner", "winner"};
        QTest::newRow("the opponent") << 2 << false << common;
        QTest::newRow("a spectator") << 3 << false << common;
    }
    void noticesPlayForWhom() {
        QFETCH(int, me);
        QFETCH(bool, newTurnSound);
        QFETCH(QStringList, played);
        logIn(me);
        // The third switch picks the turn clip, turnnew when on and turn when off; the first two
        // stay on so no clip is muted.
        sounds->setSwitches({true, true, newTurnSound});
        feed({"CMD_nextplayer+1+0", "CMD_hisdice+1+3+5+", "CMD_moving+1+m+1+3+2+f+1+",
              "CMD_moving+1+m+2+5+1+f+2+", "CMD_invalid+1+1+", "CMD_moving+1+u+2+5+2+f+2+",
              "CMD_endturn+1+", "CMD_roundwinner+1+1+", "CMD_winner+Ann+"});
        QCOMPARE(player.played, played);
    }

    // One newplayerinfo notice reaches the board through playersEntered and plays a single entered
    // clip.
    void playersEnteringPlayTheirSound() {
        logIn(1);
        feed({"CMD_newplayerinfo+4+Dan+0"});
        QCOMPARE(player.played, QStringList{"entered"});
    }

    void chatterSounds_data() {
        QTest::addColumn<bool>("gameSounds");
        QTest::addColumn<bool>("chatterSounds");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("played");
        QTest::addColumn<QStringList>("shown");
        // Chatter plays only with its own switch on and an accepted name, and becomes a system
        // line only with it off; a rejected name (wave21, a game clip's name, a trailing letter, a
        // leading zero) does neither.
        QTest::newRow("played, game sounds off")
            << false << true << "1"
            << "wave3" << QStringList{"wave3"} << QStringList{};
        QTest::newRow("shown, from a seat")
            << true << false << "1"
            << "wave3" << QStringList{} << QStringList{"Ann: <Chatter Sound> Hello"};
        QTest::newRow("shown, from a spectator")
            << true << false << "3"
            << "wave20" << QStringList{} << QStringList{": <Chatter Sound> Crying"};
        QTest::newRow("unknown name") << true << false << "1"
                                      << "wave21" << QStringList{} << QStringList{};
        QTest::newRow("unknown name, played") << true << true << "1"
                                              << "dice" << QStringList{} << QStringList{};
        QTest::newRow("name with a tail") << true << true << "1"
                                          << "wave3x" << QStringList{} << QStringList{};
        QTest::newRow("a leading zero") << true << true << "1"
                                        << "wave03" << QStringList{} << QStringList{};
        QTest::newRow("sender not a number")
            << true << false << "x"
            << "wave3" << QStringList{} << QStringList{": <Chatter Sound> Hello"};
    }
    // A relayed chatter sound, from the notice to the speaker or the chat line. The two switches
    // are independent: chatter sounds follow only their own.
    void chatterSounds() {
        QFETCH(bool, gameSounds);
        QFETCH(bool, chatterSounds);
        QFETCH(QString, sender);
        QFETCH(QString, name);
        QFETCH(QStringList, played);
        QFETCH(QStringList, shown);
        logIn(2);
        sounds->setSwitches({gameSounds, chatterSounds, false});
        // Connected here rather than in init, so relayed chatter reaches the board only in this
        // test.
        connect(dispatcher.get(), &NoticeDispatcher::chatterSoundRelayed, sounds.get(),
                &SoundBoard::chatterSound);
        feed({"CMD_playasound+" + sender + "+" + name + "+"});
        QCOMPARE(player.played, played);
        QCOMPARE(lines, shown);
        // Played straight to the board: the dice clip counts once with the game switch on and
        // never with it off, whatever the chatter switch, so the relayed dice name adds nothing.
        sounds->gameSound(GameSound::Dice);
        QCOMPARE(player.played.count("dice"), gameSounds ? 1 : 0);
    }
};

// Runs the tests under a non-GUI application object, which is enough for signals and slots.
QTEST_GUILESS_MAIN(TestSounds)
#include "tst_sounds.moc"
