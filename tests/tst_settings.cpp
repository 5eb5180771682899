// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "settings/gamesettings.h"
#include "settings/profilefile.h"
#include "settings/settingsfile.h"

#include "protocol/colourtext.h"
#include "support/hostilefiles.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// Tests that check how ProfileFile reads and writes the INI-style settings file, and how
// GameSettings turns its values into typed fields. Most tests write the file at
// settingsPath(dir.path()) first, so each data row replaces what the row before it left.
class TestSettings : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Stands for the rest of the player's files, outside the shared data folder.
    QTemporaryDir outside;

    // Truncates and writes the whole text, so every row starts from exactly its own bytes; a
    // failed open is recorded by QVERIFY, which returns only from this helper.
    void writeIni(const QByteArray& text) {
        QFile file(settingsPath(dir.path()));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

private slots:
    void readString_data() {
        // clang-format off
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // One shared file with CRLF line ends, a Botspeed in another section, a repeated Botspeed
        // and a line without '='. In [zorbles] the lookup takes the first match (500, not the
        // later 2000), ignores letter case in section and key names, trims the spaces around "
        // botSPEED = 500 ", and passes over the broken line.
        const QByteArray ini = "[Lobby]\r\nBotspeed=1\r\n[zorbles]\r\n  botSPEED = 500 \r\nName=\"Ann \"\r\n"
                               "Botspeed=2000\r\nbroken line\r\n[Other]\r\nKey=x\r\n";
        QTest::newRow("case-blind section and key, trimmed") << ini << "Zorbles" << "Botspeed" << "500";
        QTest::newRow("quotes removed") << ini << "ZORBLES" << "name" << "Ann ";
        QTest::newRow("missing key") << ini << "Zorbles" << "Textsize" << "fallback";
        QTest::newRow("missing section") << ini << "Nothing" << "Key" << "fallback";
        QTest::newRow("other section") << ini << "other" << "key" << "x";
        // A 3000-byte value is cut to ProfileFile::maxValueLength characters, not rejected.
        QTest::newRow("long value cut")
            << "[Zorbles]\nPhrase1=" + QByteArray(3000, 'p') + "\n" << "Zorbles" << "Phrase1"
            << QString(ProfileFile::maxValueLength, 'p');
        // The single byte 0xEB is not valid UTF-8, and the row expects "Zoë", so such a file is
        // read as Latin-1.
        QTest::newRow("latin-1 file") << QByteArray("[Zorbles]\nPhrase1=Zo\xEB\n") << "Zorbles"
                                      << "Phrase1" << QString::fromUtf8("Zoë");
        // clang-format on
    }
    void readString() {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        writeIni(file);
        // A fresh ProfileFile reads each row's file; "fallback" comes back only when the section
        // or key is absent.
        QCOMPARE(ProfileFile(settingsPath(dir.path())).readString(section, key, "fallback"), value);
    }

    // Each row gives the file's bytes before a write of [Zorbles] key=value, and the exact bytes
    // after it. A missing file gets CRLF line ends, and a file that uses LF keeps LF. A replaced
    // line keeps its place and the section header's letter case, and it is rewritten as Key=value
    // without spaces. A new key goes after the section's last non-blank line, and a missing
    // section goes at the end of the file.
    void writeString_data() {
        // clang-format off
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        // A comment and another program's section that every write must leave byte for byte.
        const QByteArray others = "; the lobby's own settings\r\n[Lobby]\r\nName = Ann \r\n\r\n";
        QTest::newRow("no file") << QByteArray() << "Botspeed" << "500"
                                 << QByteArray("[Zorbles]\r\nBotspeed=500\r\n");
        QTest::newRow("replaced in place, letter case aside")
            << others + "[zorbles]\r\n  BOTSPEED = 2000 \r\nTextsize=8\r\n\r\n[Other]\r\nBotspeed=1\r\n"
            << "Botspeed" << "500"
            << others + "[zorbles]\r\nBotspeed=500\r\nTextsize=8\r\n\r\n[Other]\r\nBotspeed=1\r\n";
        QTest::newRow("added after the section's last line")
            << others + "[Zorbles]\r\nTextsize=8\r\n\r\n[Other]\r\nKey=x\r\n"
            << "Botspeed" << "1000"
            << others + "[Zorbles]\r\nTextsize=8\r\nBotspeed=1000\r\n\r\n[Other]\r\nKey=x\r\n";
        // The last line has no line end, so one is added before the new section, in the file's own
        // LF style.
        QTest::newRow("section added at the end of a file without a last line end")
            << QByteArray("[Lobby]\nName=Ann") << "Botspeed" << "500"
            << QByteArray("[Lobby]\nName=Ann\n[Zorbles]\nBotspeed=500\n");
        QTest::newRow("only the first of two sections")
            << QByteArray("[Zorbles]\nA=1\n[Zorbles]\nBotspeed=9\n") << "Botspeed" << "500"
            << QByteArray("[Zorbles]\nA=1\nBotspeed=500\n[Zorbles]\nBotspeed=9\n");
        QTest::newRow("a commented key is not the key")
            << QByteArray("[Zorbles]\n;Botspeed=9\n") << "Botspeed" << "500"
            << QByteArray("[Zorbles]\n;Botspeed=9\nBotspeed=500\n");
        // Each CR and each LF becomes a space, so a value can never start a line or a section of
        // its own: "one\ntwo\r\n[Evil]" is stored as "one two  [Evil]", with two spaces where CRLF
        // stood.
        QTest::newRow("line breaks in the value")
            << QByteArray() << "Phrase1" << "one\ntwo\r\n[Evil]"
            << QByteArray("[Zorbles]\r\nPhrase1=one two  [Evil]\r\n");
        // An empty value is stored as "Phrase2=", and the key stays in the file.
        QTest::newRow("empty value kept as a key") << QByteArray("[Zorbles]\nPhrase2=Hi\n")
            << "Phrase2" << ""
            << QByteArray("[Zorbles]\nPhrase2=\n");
        // Bytes outside UTF-8 in other sections are written back unchanged.
        QTest::newRow("single-byte bytes elsewhere kept") << QByteArray("[Lobby]\nName=Zo\xEB\n")
            << "Botspeed" << "500"
            << QByteArray("[Lobby]\nName=Zo\xEB\n[Zorbles]\nBotspeed=500\n");
        // clang-format on
    }
    void writeString() {
        QFETCH(QByteArray, before);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        // The file is removed first so that the "no file" row really starts without one.
        QFile::remove(settingsPath(dir.path()));
        if (!before.isEmpty()) {
            writeIni(before);
        }
        const ProfileFile file(settingsPath(dir.path()));
        QVERIFY(file.writeString("Zorbles", key, value));
        QFile written(settingsPath(dir.path()));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), after);
        // The value read back is the stored line's value: line breaks made spaces, then trimmed
        // like any read, while inner spaces stay.
        QString flat = value;
        flat.replace('\r', ' ').replace('\n', ' ');
        QCOMPARE(file.readString("Zorbles", key, "fallback"), flat.trimmed());
    }

    // A file that cannot be written, or one too large to be a settings file, stays as it was.
    void writeFailuresChangeNothing() {
        // A plain file sits where the settings file's folder would have to be, so the path cannot
        // be created and writeString must report false.
        QFile blocker(dir.filePath("not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(!ProfileFile(dir.filePath("not-a-folder/vornlobby.ini"))
                     .writeString("Zorbles", "Botspeed", "500"));
        // The header plus maxFileBytes bytes is more than maxFileBytes, so the write is refused
        // and the file must keep exactly these bytes.
        const QByteArray huge = "[Other]\n" + QByteArray(ProfileFile::maxFileBytes, 'x') + "\n";
        writeIni(huge);
        QVERIFY(!ProfileFile(settingsPath(dir.path())).writeString("Zorbles", "Botspeed", "500"));
        QFile kept(settingsPath(dir.path()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), huge);
    }

    // A settings file that links to a file elsewhere is read through the link, but saving makes
    // the link a regular file of its own with the values it had: the file it pointed to, here
    // a shell profile, stays byte for byte.
    void savingReplacesALinkNotItsTarget() {
        const QString target = outside.filePath("profile");
        const QByteArray profile = "export PATH=/usr/bin\n[Lobby]\nName=Ann\n";
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(profile);
        file.close();
        const QString path = settingsPath(dir.path());
        QFile::remove(path);
        // The settings path becomes a symbolic link to the outside file, which the read below
        // follows.
        QVERIFY(QFile::link(target, path));

        const ProfileFile settings(path);
        QCOMPARE(settings.readString("Lobby", "Name", "fallback"), QStringLiteral("Ann"));
        QVERIFY(settings.writeString("Zorbles", "Botspeed", "500"));
        QCOMPARE(fileContents(target), profile);
        QVERIFY(!QFileInfo(path).isSymLink());
        QVERIFY(QFileInfo(path).isFile());
        // The new regular file holds the target's bytes plus the new section, in LF like the
        // content it was given.
        QCOMPARE(fileContents(path), profile + "[Zorbles]\nBotspeed=500\n");
    }

    void aRewrittenFileKeepsItsPermissions() {
        writeIni("[Lobby]\r\nName=Ann\r\n");
        const QByteArray path = QFile::encodeName(settingsPath(dir.path()));
        // Mode 0604 is an unusual one, so the check after the write shows it was carried over
        // rather than made fresh; chmod and stat are POSIX calls.
        QCOMPARE(::chmod(path.constData(), 0604), 0);
        QVERIFY(ProfileFile(settingsPath(dir.path())).writeString("Zorbles", "Botspeed", "500"));
        struct stat info {};
        QCOMPARE(::stat(path.constData(), &info), 0);
        // Masking with 07777 drops the file-type bits and keeps the permission, setuid, setgid and
        // sticky bits.
        QCOMPARE(info.st_mode & 07777, 0604u);
    }

    // Whatever stands at the path that is not a regular file reads as no file, at once: a device
    // that never ends, a pipe without a writer, a folder, a link to nothing. Saving replaces it
    // with a new file as if there were none, except a folder, which stays; a dangling link's
    // target is never created.
    void anythingButARegularFileIsNoFile_data() { addHostileFileRows(); }
    void anythingButARegularFileIsNoFile() {
        QFETCH(QString, kind);
        QFETCH(bool, saved);
        // Each row uses its own temporary folder, so the thing made at the path never reaches the
        // shared dir.
        const QTemporaryDir folder;
        const QString path = settingsPath(folder.path());
        QVERIFY(makeHostileFile(kind, path, outside.path()));
        const ProfileFile file(path);
        QCOMPARE(file.readString("Zorbles", "Botlevel", "fallback"), QStringLiteral("fallback"));
        // readBotLevel reads the same folder and also falls back to its default,
        // BotLevel::Classic.
        QCOMPARE(readBotLevel(folder.path()), BotLevel::Classic);

        QCOMPARE(file.writeString("Zorbles", "Botspeed", "500"), saved);
        if (saved) {
            QVERIFY(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
            // The replacement is written as if no file had existed: a regular file, not a link,
            // with CRLF line ends.
            QCOMPARE(fileContents(path), QByteArray("[Zorbles]\r\nBotspeed=500\r\n"));
        } else {
            QVERIFY(QFileInfo(path).isDir());
        }
        // Neither the reads nor the write may create a file named "gone" in the outside folder.
        QVERIFY(!QFile::exists(outside.filePath("gone")));
    }

    void settingsWithoutAFile() {
        // A path with no file behind it gives every default, and the phrases start empty.
        const GameSettings settings = GameSettings::read(ProfileFile(dir.filePath("none.ini")));
        QCOMPARE(settings.textSize, 8);
        QCOMPARE(settings.placement, QRect(3, 3, 775, 590));
        QCOMPARE(settings.textColour, clBlack);
        QCOMPARE(settings.playToScore, 5);
        QCOMPARE(settings.botSpeed, BotSpeed::Normal);
        QCOMPARE(settings.turnSound, GameSettings::TurnSound::Classic);
        QVERIFY(settings.gameSounds && settings.chatterSounds && settings.showPlayable);
        QCOMPARE(settings.phrases[0], QString());
    }

    // Each row stores one line in [Zorbles] and names one "field value" piece of the readout.
    // Botspeed 750 and Botlevel 7 are out of range and read as the defaults 1000 and 0. Only
    // lowercase "false" turns a sound off. Textsize takes $, 0x and 0X hex ($C is 12, 0x0E is 14,
    // 0X0a is 10). Playtoscore is clamped to 1..10, and text that is not a number gives 5.
    void storedValues_data() {
        // clang-format off
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("read");
        QTest::newRow("bot speed 750 is normal")  << QByteArray("Botspeed=750")        << "speed 1000";
        QTest::newRow("bot speed fast")           << QByteArray("Botspeed=500")        << "speed 500";
        QTest::newRow("turn sound 2 is classic")  << QByteArray("Turnsound=2")         << "turn 0";
        QTest::newRow("turn sound new")           << QByteArray("Turnsound=1")         << "turn 1";
        QTest::newRow("False keeps sounds on")    << QByteArray("Playsounds=False")    << "sounds 1";
        QTest::newRow("false turns sounds off")   << QByteArray("Playsounds=false")    << "sounds 0";
        QTest::newRow("chatter sounds off")       << QByteArray("Playerphrasesounds=false") << "chatter 0";
        QTest::newRow("playable marks off")       << QByteArray("Showplayable=false")  << "playable 0";
        QTest::newRow("expert bot")               << QByteArray("Botlevel=2")          << "level 2";
        QTest::newRow("bot level 7 is classic")   << QByteArray("Botlevel=7")          << "level 0";
        QTest::newRow("colour in hexadecimal")    << QByteArray("Textcolor=$000000FF") << "colour clRed";
        QTest::newRow("unreadable colour")        << QByteArray("Textcolor=purple")    << "colour clBlack";
        QTest::newRow("size in $ form")           << QByteArray("Textsize=$C")         << "size 12";
        QTest::newRow("size in 0x form")          << QByteArray("Textsize=0x0E")       << "size 14";
        QTest::newRow("size in 0X form")          << QByteArray("Textsize=0X0a")       << "size 10";
        QTest::newRow("unreadable size")          << QByteArray("Textsize=big")        << "size 8";
        QTest::newRow("play-to below 1")          << QByteArray("Playtoscore=0")       << "playto 1";
        QTest::newRow("play-to above 10")         << QByteArray("Playtoscore=99")      << "playto 10";
        QTest::newRow("play-to not a number")     << QByteArray("Playtoscore=x")       << "playto 5";
        QTest::newRow("stored phrase")            << QByteArray("Phrase3=Nice one")    << "phrase3 Nice one";
        // clang-format on
    }
    // What one stored line reads as, and what the settings write back for it.
    void storedValues() {
        QFETCH(QByteArray, line);
        QFETCH(QString, read);
        writeIni("[Zorbles]\r\n" + line + "\r\n");
        const ProfileFile file(settingsPath(dir.path()));
        const GameSettings settings = GameSettings::read(file);
        // Every field is joined into one '|'-separated readout, so one row checks one field while
        // a failure prints all of them.
        const QString shown =
            QStringList{QStringLiteral("speed %1").arg(int(settings.botSpeed)),
                        QStringLiteral("turn %1").arg(int(settings.turnSound)),
                        QStringLiteral("sounds %1").arg(settings.gameSounds),
                        QStringLiteral("chatter %1").arg(settings.chatterSounds),
                        QStringLiteral("playable %1").arg(settings.showPlayable),
                        QStringLiteral("level %1").arg(int(settings.botLevel)),
                        QStringLiteral("colour %1").arg(colourToText(settings.textColour)),
                        QStringLiteral("size %1").arg(settings.textSize),
                        QStringLiteral("playto %1").arg(settings.playToScore),
                        QStringLiteral("phrase3 %1").arg(settings.phrases[2])}
                .join('|');
        QVERIFY2(shown.split('|').contains(read), qPrintable(shown));
        // Writing the settings back and reading them again must keep the colour.
        QVERIFY(settings.write(file));
        QCOMPARE(GameSettings::read(file).textColour, settings.textColour);
        // The key is the part of the row's line before '='. A stored $000000FF reads as clRed and
        // is written back as the text "clRed".
        const QString key = QString::fromLatin1(line.first(line.indexOf('=')));
        if (key == "Textcolor") {
            QCOMPARE(file.readString("Zorbles", key, ""), colourToText(settings.textColour));
        }
    }

    // The keys go out in their order; the lobby's section and the comments stay byte for byte.
    void writingTheSettings() {
        const QByteArray lobby = "; shared by the lobby\r\n[Lobby]\r\nName=Ann\r\n\r\n";
        // The section header is in capitals and its key in lowercase; both must survive. The
        // written keys are appended after phrase1=Hi.
        writeIni(lobby + "[ZORBLES]\r\nphrase1=Hi\r\n");
        const ProfileFile file(settingsPath(dir.path()));
        GameSettings settings;
        settings.placement = QRect(10, 20, 800, 600);
        settings.textColour = clRed;
        settings.botSpeed = BotSpeed::Fast;
        settings.gameSounds = false;
        // The placement goes out as Top=20 then Left=10 (y before x), and BotSpeed::Fast is stored
        // as 500. No phrases are written by write, so phrase1=Hi stays as it was.
        QVERIFY(settings.write(file));
        QFile written(settingsPath(dir.path()));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(),
                 lobby + "[ZORBLES]\r\nphrase1=Hi\r\nTextsize=8\r\nTop=20\r\nLeft=10\r\n"
                         "Width=800\r\nHeight=600\r\nTextcolor=clRed\r\nPlaytoscore=5\r\n"
                         "Botspeed=500\r\nTurnsound=0\r\nPlayerphrasesounds=true\r\n"
                         "Playsounds=false\r\nShowplayable=true\r\nBotlevel=0\r\n");
        // Only the first phrase is set. writePhrases still writes every phrase key, so Phrase9
        // reads as an empty string and not as "missing", and "Well played" replaces phrase1 even
        // though its key differs in letter case.
        std::array<QString, phraseCount> phrases{};
        phrases[0] = "Well played";
        QVERIFY(GameSettings::writePhrases(file, phrases));
        const GameSettings back = GameSettings::read(file);
        QCOMPARE(back.phrases[0], QStringLiteral("Well played"));
        QCOMPARE(file.readString("Zorbles", "Phrase9", "missing"), QString());
        QCOMPARE(back.placement, QRect(10, 20, 800, 600));
    }

    void missingFileGivesTheFallback() {
        // A missing file returns the caller's fallback unchanged.
        QCOMPARE(ProfileFile(dir.filePath("none.ini")).readString("Zorbles", "Botspeed", "1000"),
                 QStringLiteral("1000"));
    }

    // readBotSpeed takes the folder, not the file, and reads it afresh on each call. 750 is not a
    // kept speed and reads as the normal 1000. $1F4 is 500 in hex, yet it also reads as 1000, so
    // this key is not read as hex the way Textsize is.
    void botSpeed_data() {
        // clang-format off
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("speed");
        QTest::newRow("slow") << QByteArray("[Zorbles]\nBotspeed=2000\n") << 2000;
        QTest::newRow("fast") << QByteArray("[ZORBLES]\nbotspeed=500\n") << 500;
        QTest::newRow("750 is normal") << QByteArray("[Zorbles]\nBotspeed=750\n") << 1000;
        QTest::newRow("hex is normal") << QByteArray("[Zorbles]\nBotspeed=$1F4\n") << 1000;
        QTest::newRow("no key") << QByteArray("[Zorbles]\n") << 1000;
        // clang-format on
    }
    void botSpeed() {
        QFETCH(QByteArray, file);
        QFETCH(int, speed);
        writeIni(file);
        QCOMPARE(int(readBotSpeed(dir.path())), speed);
    }

    // The host reads the bot's level afresh from the file, as the speed.
    void botLevel_data() {
        // 1 and 2 read as given, with the section and key in any letter case. A word such as
        // "Expert", or a missing key, gives 0.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("level");
        QTest::newRow("strong") << QByteArray("[Zorbles]\nBotlevel=1\n") << 1;
        QTest::newRow("expert, any case") << QByteArray("[ZORBLES]\nbotlevel=2\n") << 2;
        QTest::newRow("unknown is classic") << QByteArray("[Zorbles]\nBotlevel=Expert\n") << 0;
        QTest::newRow("no key") << QByteArray("[Zorbles]\n") << 0;
    }
    void botLevel() {
        QFETCH(QByteArray, file);
        QFETCH(int, level);
        writeIni(file);
        QCOMPARE(int(readBotLevel(dir.path())), level);
    }
};

// No widgets are made here, so the tests run under a GUI-less application.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
