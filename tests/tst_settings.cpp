// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "settings/profilefile.h"
#include "settings/settingsfile.h"

#include <QTemporaryDir>
#include <QtTest>

class TestSettings : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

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
        const QByteArray ini = "[Lobby]\r\nBotspeed=1\r\n[zorbles]\r\n  botSPEED = 500 \r\nName=\"Ann \"\r\n"
                               "Botspeed=2000\r\nbroken line\r\n[Other]\r\nKey=x\r\n";
        QTest::newRow("case-blind section and key, trimmed") << ini << "Zorbles" << "Botspeed" << "500";
        QTest::newRow("quotes removed") << ini << "ZORBLES" << "name" << "Ann ";
        QTest::newRow("missing key") << ini << "Zorbles" << "Textsize" << "fallback";
        QTest::newRow("missing section") << ini << "Nothing" << "Key" << "fallback";
        QTest::newRow("other section") << ini << "other" << "key" << "x";
        QTest::newRow("long value cut")
            << "[Zorbles]\nPhrase1=" + QByteArray(3000, 'p') + "\n" << "Zorbles" << "Phrase1"
            << QString(ProfileFile::maxValueLength, 'p');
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
        QCOMPARE(ProfileFile(settingsPath(dir.path())).readString(section, key, "fallback"), value);
    }

    void missingFileGivesTheFallback() {
        QCOMPARE(ProfileFile(dir.filePath("none.ini")).readString("Zorbles", "Botspeed", "1000"),
                 QStringLiteral("1000"));
    }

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
        QCOMPARE(readBotSpeed(dir.path()), speed);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
