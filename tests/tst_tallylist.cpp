// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "support/controls.h"
#include "tally/tallytable.h"
#include "windows/tallylistwindow.h"

#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

// The tally window over a table: following players of the game, dropping and resetting after
// the user's answer, and the panels following the counts.
class TestTallyList : public QObject {
    Q_OBJECT

    // A window over a table prepared before it opens, answering every question with `answer`
    // and keeping the questions asked.
    struct Fixture {
        TallyTable table;
        std::unique_ptr<TallyListWindow> window;
        QStringList questions;
        bool answer = true;

        explicit Fixture(const QStringList& followed = {}, const QString& lastWinner = {}) {
            for (const QString& name : followed) {
                table.follow(name);
            }
            if (!lastWinner.isEmpty()) {
                table.addGame(lastWinner, followed);
            }
            window = std::make_unique<TallyListWindow>(table);
            window->setConfirmation([this](QWidget*, const QString& question) {
                questions << question;
                return answer;
            });
        }
        QListWidget* list(const char* name) { return findControl<QListWidget>(window.get(), name); }
        QString text(const QString& name) {
            return findControl<QLabel>(window.get(), name)->text();
        }
        // A list's entries, each followed by "+" when ticked and "-" when not.
        QStringList entries(const char* name) {
            QStringList texts;
            for (int row = 0; row < list(name)->count(); ++row) {
                const QListWidgetItem* item = list(name)->item(row);
                texts << item->text() + (item->checkState() == Qt::Checked ? "+" : "-");
            }
            return texts;
        }
        // Total and Session values of the middle panel.
        QString playerValues() {
            QStringList values;
            for (int n = 1; n <= 8; ++n) {
                values << text(QStringLiteral("label_value%1").arg(n));
            }
            return values.join(' ');
        }
    };

private slots:
    void followingPlayersOfTheGame() {
        Fixture f({"Bob"});
        f.window->loadCheckList({"Bob", "Cyd"});
        QCOMPARE(f.entries("checklist_current"), (QStringList{"Bob+", "Cyd-"}));

        f.list("checklist_current")->item(1)->setCheckState(Qt::Checked);
        QCOMPARE(f.table.followed(), (QStringList{"Bob", "Cyd"}));
        QCOMPARE(f.entries("checklist_tallied"), (QStringList{"Bob+", "Cyd+"}));

        // Unticking a followed player in the game's list changes nothing in the tally.
        f.list("checklist_current")->item(0)->setCheckState(Qt::Unchecked);
        QCOMPARE(f.table.followed(), (QStringList{"Bob", "Cyd"}));
        QVERIFY(f.questions.isEmpty());
    }

    // Before the user picks anybody, the middle panel shows the first followed player, picked in
    // the list too; with nobody followed it shows no name and no counts.
    void theFirstViewShowsTheFirstFollowedPlayer_data() {
        QTest::addColumn<QStringList>("followed");
        QTest::addColumn<QString>("lastWinner");
        QTest::addColumn<int>("pickedRow");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("winsCaption");
        QTest::addColumn<QString>("values");
        // clang-format off
        QTest::newRow("nobody followed") << QStringList{}             << ""    << -1 << ""            << ""          << "";
        QTest::newRow("one followed")    << QStringList{"Bob"}        << "Bob" << 0  << "Bob's Tally" << "Bob Wins:" << "1 1 0 0 1 1 0 0";
        QTest::newRow("two followed")    << QStringList{"Bob", "Cyd"} << "Cyd" << 0  << "Bob's Tally" << "Bob Wins:" << "1 0 0 1 1 0 0 1";
        // clang-format on
    }
    void theFirstViewShowsTheFirstFollowedPlayer() {
        QFETCH(QStringList, followed);
        QFETCH(QString, lastWinner);
        QFETCH(int, pickedRow);
        QFETCH(QString, heading);
        QFETCH(QString, winsCaption);
        QFETCH(QString, values);
        Fixture f(followed, lastWinner);
        QCOMPARE(f.list("checklist_tallied")->currentRow(), pickedRow);
        QCOMPARE(f.text("label_playertally"), heading);
        QCOMPARE(f.text("label_playerwins"), winsCaption);
        // Blank values leave only the separating blanks.
        QCOMPARE(f.playerValues().trimmed(), values);
    }

    // The first player followed while the panel is blank shows in it at once.
    void theFirstPlayerFollowedShows() {
        Fixture f;
        f.window->loadCheckList({"Bob", "Cyd"});
        f.list("checklist_current")->item(1)->setCheckState(Qt::Checked);
        f.list("checklist_current")->item(0)->setCheckState(Qt::Checked);
        QCOMPARE(f.text("label_playertally"), QStringLiteral("Cyd's Tally"));
        QCOMPARE(f.text("label_playerwins"), QStringLiteral("Cyd Wins:"));
        QCOMPARE(f.playerValues(), QStringLiteral("0 0 0 0 0 0 0 0"));
    }

    void droppingAPlayerAsksFirst_data() {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("tallied");
        QTest::newRow("no keeps him") << false << QStringList{"Bob+", "Cyd+"};
        QTest::newRow("yes drops him") << true << QStringList{"Cyd+"};
    }
    void droppingAPlayerAsksFirst() {
        QFETCH(bool, answer);
        QFETCH(QStringList, tallied);
        Fixture f({"Bob", "Cyd"});
        f.answer = answer;
        f.list("checklist_tallied")->item(0)->setCheckState(Qt::Unchecked);
        QTRY_COMPARE(f.questions,
                     QStringList{"This will delete Bob's Tally, Are you want to delete it?"});
        QCOMPARE(f.entries("checklist_tallied"), tallied);
        QCOMPARE(f.table.followed().size(), tallied.size());
    }

    // Names come from peers and from the tally file: the panels and the question show them as
    // text, never as markup.
    void namesAreShownAsText() {
        const QString name = QStringLiteral("<img src=z.png>");
        Fixture f({name});
        f.list("checklist_tallied")->setCurrentRow(0);
        QCOMPARE(f.text("label_playertally"), name + "'s Tally");
        for (const char* label : {"label_playertally", "label_playerwins"}) {
            QCOMPARE(findControl<QLabel>(f.window.get(), label)->textFormat(), Qt::PlainText);
        }

        // The window's own question box, not the fixture's stand-in.
        TallyListWindow window(f.table);
        Qt::TextFormat format = Qt::AutoText;
        QString question;
        QTimer answerer;
        connect(&answerer, &QTimer::timeout, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                answerer.stop();
                format = box->textFormat();
                question = box->text();
                box->button(QMessageBox::No)->click();
            }
        });
        answerer.start(0);
        findControl<QListWidget>(&window, "checklist_tallied")
            ->item(0)
            ->setCheckState(Qt::Unchecked);
        QTRY_COMPARE(question, "This will delete " + name + "'s Tally, Are you want to delete it?");
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(f.table.followed(), QStringList{name});
    }

    // The panels show the new counts at once, the picked player's included.
    void aFinishedGameShowsInThePanels() {
        Fixture f({"Bob"});
        f.list("checklist_tallied")->setCurrentRow(0);
        QCOMPARE(f.text("label_playertally"), QStringLiteral("Bob's Tally"));
        QCOMPARE(f.text("label_playerwins"), QStringLiteral("Bob Wins:"));

        f.window->addGame(true, "Me", {"Bob"});
        f.window->addGame(false, "Bob", {"Bob"});
        QCOMPARE(f.text("label_totalgames"), QStringLiteral("2"));
        QCOMPARE(f.text("label_totalwins"), QStringLiteral("1"));
        QCOMPARE(f.playerValues(), QStringLiteral("2 1 1 0 2 1 1 0"));
        QCOMPARE(f.entries("checklist_current"), QStringList{"Bob+"});
    }

    void aCountThatFailsIsReported() {
        Fixture f;
        f.table = TallyTable::fromText("9\r\n1\r\n0\r\nlots\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n")
                      .value();
        QSignalSpy failed(f.window.get(), &TallyListWindow::countFailed);
        f.window->addGame(false, "Bob", {"Bob"});
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("lots"));
    }

    void resetAsksAndClearsAll_data() {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("totalGames");
        QTest::addColumn<QStringList>("tallied");
        QTest::addColumn<QString>("values");
        QTest::newRow("no") << false << "1" << QStringList{"Bob+"} << "1 1 0 0 1 1 0 0";
        QTest::newRow("yes") << true << "0" << QStringList() << "0 0 0 0 0 0 0 0";
    }
    void resetAsksAndClearsAll() {
        QFETCH(bool, answer);
        QFETCH(QString, totalGames);
        QFETCH(QStringList, tallied);
        QFETCH(QString, values);
        Fixture f({"Bob"}, "Bob");
        f.answer = answer;
        f.list("checklist_tallied")->setCurrentRow(0);
        findControl<QPushButton>(f.window.get(), "button_reset")->click();
        QCOMPARE(f.questions, QStringList{"Are you sure you want to reset the Tally?"});
        QCOMPARE(f.text("label_totalgames"), totalGames);
        QCOMPARE(f.entries("checklist_tallied"), tallied);
        QCOMPARE(f.playerValues(), values);
        // The heading keeps the last player picked.
        QCOMPARE(f.text("label_playertally"), QStringLiteral("Bob's Tally"));
    }
};

QTEST_MAIN(TestTallyList)
#include "tst_tallylist.moc"
