// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "lobby/joincommand.h"
#include "lobby/lobbysettings.h"
#include "settings/profilefile.h"
#include "support/controls.h"
#include "windows/hostjoindialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

// A settings file in a fresh folder.
struct SettingsFolder {
    // An empty text writes no file at all, so the dialog finds no settings file rather than an
    // empty one. A failed open is passed over without a report.
    explicit SettingsFolder(const QByteArray& text = QByteArray()) {
        if (!text.isEmpty()) {
            QFile file(path());
            if (file.open(QIODevice::WriteOnly)) {
                file.write(text);
            }
        }
    }
    // The name sits directly in the temporary folder, whose path stays fixed for the object's
    // life, so every call names the same file.
    QString path() const { return folder.filePath("vornlobby.ini"); }
    // Reads from the "Zorbles" section. "<missing>" comes back for an absent key, so a test can
    // tell a key that was never stored from one stored as empty.
    QString read(const QString& key) const {
        return ProfileFile(path()).readString("Zorbles", key, "<missing>");
    }

    // The folder and the settings file in it are deleted with this object, so it must outlive
    // every dialog and ProfileFile that was given path().
    QTemporaryDir folder;
};

// The dialog's controls, found by their object names.
struct DialogControls {
    // The pointers belong to the dialog, so this struct must not outlive it. OK is taken from the
    // first QDialogButtonBox found under the dialog.
    explicit DialogControls(const HostJoinDialog& dialog)
        : name(findControl<QLineEdit>(&dialog, "edit_name")),
          host(findControl<QRadioButton>(&dialog, "radio_host")),
          join(findControl<QRadioButton>(&dialog, "radio_join")),
          address(findControl<QComboBox>(&dialog, "combo_address")),
          problem(findControl<QLabel>(&dialog, "label_problem")),
          ok(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)) {}

    // Gives every item in list order, which the tests compare with the recent-host order read from
    // the settings file. The edit text counts only when it is also an item.
    QStringList addresses() const {
        QStringList items;
        for (int i = 0; i < address->count(); ++i) {
            items << address->itemText(i);
        }
        return items;
    }

    // Each control is looked up by the object name given in the constructor.
    QLineEdit* name;
    QRadioButton* host;
    QRadioButton* join;
    QComboBox* address;
    QLabel* problem;
    QPushButton* ok;
};

} // namespace

// Each private slot is one test, run in declaration order. A slot with a matching "_data" slot
// runs once per row of that table.
class TestHostJoin : public QObject {
    Q_OBJECT

private slots:
    void joinCommand_data() {
        QTest::addColumn<bool>("hosting");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("ourPort"); // -1: none
        QTest::addColumn<QString>("dataFolder");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        // The empty string stands for both "no error" and "no data folder". joinCommand() maps an
        // empty folder to std::nullopt.
        const QString none;
        // clang-format off
        QTest::newRow("hosting")                  << true  << "Ann"     << "not read"           << -1   << none      << QStringList{"--", "Ann", "127.0.0.1", "true"} << none;
        // " Ann " is expected back as "Ann", so the name is trimmed, and the empty address passes
        // because hosting does not read it.
        QTest::newRow("hosting, port and folder") << true  << " Ann "   << ""                   << 7800 << "/tmp/z"  << QStringList{"--port", "7800", "--data-dir", "/tmp/z", "--", "Ann", "127.0.0.1", "true"} << none;
        QTest::newRow("joining a host name")      << false << "Bob"     << " games.example.org" << -1   << none      << QStringList{"--", "Bob", "games.example.org", "false"} << none;
        QTest::newRow("joining leaves our port")  << false << "Bob"     << "10.0.0.5"           << 7800 << none      << QStringList{"--", "Bob", "10.0.0.5", "false"} << none;
        QTest::newRow("given port replaces ours") << false << "Bob"     << "10.0.0.5:9000"      << 7800 << "/d"      << QStringList{"--port", "9000", "--data-dir", "/d", "--", "Bob", "10.0.0.5", "false"} << none;
        // "07800" must give "7800", so a leading zero is read as a decimal digit and not kept in
        // the output.
        QTest::newRow("port with leading zero")   << false << "Bob"     << "host-1.example:07800" << -1 << none      << QStringList{"--port", "7800", "--", "Bob", "host-1.example", "false"} << none;
        QTest::newRow("name like an option")      << false << "-=Bob=-" << "localhost"          << -1   << none      << QStringList{"--", "-=Bob=-", "localhost", "false"} << none;
        // Loopback written in IPv6 form, with or without brackets and a port, is expected as
        // 127.0.0.1.
        QTest::newRow("IPv6 loopback")            << false << "Bob"     << "::1"                << -1   << none      << QStringList{"--", "Bob", "127.0.0.1", "false"} << none;
        QTest::newRow("IPv6 loopback with port")  << false << "Bob"     << "[::1]:7800"         << -1   << none      << QStringList{"--port", "7800", "--", "Bob", "127.0.0.1", "false"} << none;
        QTest::newRow("IPv4-mapped IPv6")         << false << "Bob"     << "[::ffff:192.168.1.9]" << -1 << none      << QStringList{"--", "Bob", "192.168.1.9", "false"} << none;
        QTest::newRow("no name")                  << true  << "  "      << ""                   << -1   << none      << QStringList() << "Enter your name.";
        QTest::newRow("no address")               << false << "Bob"     << "  "                 << -1   << none      << QStringList() << "Enter the host's address.";
        // The port message quotes the text after the colon exactly as typed: "0" and "65536" fall
        // outside 1..65535, and "+80" is refused instead of being read as 80.
        QTest::newRow("port 0")                   << false << "Bob"     << "h.example:0"        << -1   << none      << QStringList() << "The port must be a number from 1 to 65535, not '0'.";
        QTest::newRow("port too large")           << false << "Bob"     << "h.example:65536"    << -1   << none      << QStringList() << "The port must be a number from 1 to 65535, not '65536'.";
        QTest::newRow("port not a number")        << false << "Bob"     << "h.example:+80"      << -1   << none      << QStringList() << "The port must be a number from 1 to 65535, not '+80'.";
        // An ourPort of 0 is a set optional holding zero, yet no "--port" appears, because joining
        // does not pass our own port on.
        QTest::newRow("joining from port 0")      << false << "Bob"     << "h.example"          << 0    << none      << QStringList{"--", "Bob", "h.example", "false"} << none;
        QTest::newRow("other IPv6 address")       << false << "Bob"     << "2001:db8::1"        << -1   << none      << QStringList{"--", "Bob", "2001:db8::1", "false"} << none;
        // Hex digits typed in capitals come back in lower case.
        QTest::newRow("IPv6 address with port")   << false << "Bob"     << "[2001:DB8::1]:7800" << -1   << none      << QStringList{"--port", "7800", "--", "Bob", "2001:db8::1", "false"} << none;
        QTest::newRow("blank in the name")        << false << "Bob"     << "no such host"       << -1   << none      << QStringList() << "'no such host' is not a host name or an IP address.";
        QTest::newRow("list separator")           << false << "Bob"     << "a.example,b"        << -1   << none      << QStringList() << "'a.example,b' is not a host name or an IP address.";
        // A first label starting with a digit is refused, even though it is otherwise made of
        // letters and dots.
        QTest::newRow("digit-first name")         << false << "Bob"     << "3com.example"       << -1   << none      << QStringList() << "'3com.example' is not a host name or an IP address.";
        QTest::newRow("unclosed bracket")         << false << "Bob"     << "[::1:7800"          << -1   << none      << QStringList() << "'[::1:7800' is not a host name or an IP address.";
        // With nothing before ":7800", the host part is empty, so the message quotes ''.
        QTest::newRow("no host before port")      << false << "Bob"     << ":7800"              << -1   << none      << QStringList() << "'' is not a host name or an IP address.";
        // clang-format on
    }
    // The -1 port and the empty folder in the table become std::nullopt here. Both fields are
    // compared, so an error row must also give an empty argument list.
    void joinCommand() {
        QFETCH(bool, hosting);
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(int, ourPort);
        QFETCH(QString, dataFolder);
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const JoinCommand command =
            ::joinCommand(hosting ? JoinChoice::Host : JoinChoice::Join, name, address,
                          ourPort < 0 ? std::nullopt : std::optional<quint16>(quint16(ourPort)),
                          dataFolder.isEmpty() ? std::nullopt : std::optional<QString>(dataFolder));
        QCOMPARE(command.arguments, arguments);
        QCOMPARE(command.error, error);
    }

    // The stored list is read as untrusted: blanks trimmed, later repeats (letter case aside)
    // dropped, the five most recent kept.
    void prefill() {
        // The eight stored entries reduce to five. "b.example" is kept, " A.example " is trimmed
        // and kept, "a.example" is dropped as a case-blind repeat of it, and the blank is dropped.
        // c, d and e are kept, and f falls beyond five.
        SettingsFolder settings("[Zorbles]\r\nPlayerName=Ann\r\n"
                                "RecentHosts=b.example, A.example ,a.example,,c.example,d.example,"
                                "e.example,f.example\r\n");
        // No port and no data folder are given. Only the file path affects what the dialog shows.
        HostJoinDialog dialog(settings.path(), std::nullopt, std::nullopt);
        const DialogControls controls(dialog);
        QCOMPARE(dialog.objectName(), "HostJoinDialog");
        QCOMPARE(dialog.windowTitle(), "Host or Join a Game");
        QCOMPARE(controls.name->text(), "Ann");
        // A stored list selects Join and makes its first entry current, so OK is enabled without
        // any typing.
        QVERIFY(controls.join->isChecked());
        QCOMPARE(controls.addresses(),
                 (QStringList{"b.example", "A.example", "c.example", "d.example", "e.example"}));
        QCOMPARE(controls.address->currentText(), "b.example");
        QVERIFY(controls.ok->isEnabled());
    }

    // OK is offered only while the choice makes a command line; the line under the fields says
    // why not.
    void okFollowsInput() {
        // No text, so there is no file: no name, no recent hosts, Host selected, and the address
        // box disabled.
        SettingsFolder settings;
        HostJoinDialog dialog(settings.path(), std::nullopt, std::nullopt);
        const DialogControls controls(dialog);
        QCOMPARE(controls.name->text(), "");
        QVERIFY(controls.host->isChecked());
        QVERIFY(!controls.address->isEnabled());
        QVERIFY(!controls.ok->isEnabled());
        QCOMPARE(controls.problem->text(), "Enter your name.");

        // Each change is checked right after it without processing events, so the dialog
        // re-evaluates OK and the problem line as soon as a control changes.
        controls.name->setText("Cy");
        QVERIFY(controls.ok->isEnabled());
        QCOMPARE(controls.problem->text(), "");
        // Switching to Join with an empty address turns OK off again.
        controls.join->setChecked(true);
        QVERIFY(controls.address->isEnabled());
        QVERIFY(!controls.ok->isEnabled());
        controls.address->setEditText("no such host");
        QVERIFY(!controls.ok->isEnabled());
        QCOMPARE(controls.problem->text(), "'no such host' is not a host name or an IP address.");
        // The address as typed, or as kept in the settings file, is quoted as text.
        controls.address->setEditText("<b>x</b>");
        QCOMPARE(controls.problem->text(), "'<b>x</b>' is not a host name or an IP address.");
        QCOMPARE(controls.problem->textFormat(), Qt::PlainText);
        // A dotted IPv4 address with a port is accepted.
        controls.address->setEditText("10.0.0.1:7800");
        QVERIFY(controls.ok->isEnabled());
    }

    // OK gives the command line and stores the name and the joined address at the front of the
    // recent list.
    void okStoresChoice_data() {
        // Every dialog here is made with port 7772 and folder "/d". So each row carries
        // "--data-dir /d", hosting adds "--port 7772", and a port typed in the address wins when
        // joining. "list full" drops e.example. "joined again" removes c.example and puts the
        // address first in the letter case it was typed.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("hosting");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("recent");
        const QByteArray five = "RecentHosts=a.example,b.example,c.example,d.example,e.example\r\n";
        // clang-format off
        QTest::newRow("first join")        << QByteArray()   << false << " new.example:7800 " << QStringList{"--port", "7800", "--data-dir", "/d", "--", "Cy", "new.example", "false"} << "new.example:7800";
        QTest::newRow("list full")         << five           << false << "new.example"        << QStringList{"--data-dir", "/d", "--", "Cy", "new.example", "false"} << "new.example,a.example,b.example,c.example,d.example";
        QTest::newRow("joined again")      << five           << false << "C.EXAMPLE"          << QStringList{"--data-dir", "/d", "--", "Cy", "C.EXAMPLE", "false"}   << "C.EXAMPLE,a.example,b.example,d.example,e.example";
        QTest::newRow("hosting keeps list") << five          << true  << "ignored"            << QStringList{"--port", "7772", "--data-dir", "/d", "--", "Cy", "127.0.0.1", "true"}    << "a.example,b.example,c.example,d.example,e.example";
        // clang-format on
    }
    void okStoresChoice() {
        QFETCH(QByteArray, stored);
        QFETCH(bool, hosting);
        QFETCH(QString, typed);
        QFETCH(QStringList, arguments);
        QFETCH(QString, recent);
        // An empty row means no settings file. Otherwise the stored line is given its section
        // header.
        SettingsFolder settings(stored.isEmpty() ? QByteArray() : "[Zorbles]\r\n" + stored);
        HostJoinDialog dialog(settings.path(), quint16(7772), QString("/d"));
        const DialogControls controls(dialog);
        QSignalSpy launchSpy(&dialog, &HostJoinDialog::launchRequested);
        controls.name->setText("Cy");
        (hosting ? controls.host : controls.join)->setChecked(true);
        controls.address->setEditText(typed);
        // The dialog is shown so that the mouse click below reaches a visible button.
        dialog.show();

        // The click goes to the OK button, so the test runs the same path as the player.
        QTest::mouseClick(controls.ok, Qt::LeftButton);
        QCOMPARE(launchSpy.count(), 1);
        // The first signal argument is the argument list, the same one arguments() returns
        // afterwards.
        QCOMPARE(launchSpy.at(0).at(0).toStringList(), arguments);
        QCOMPARE(dialog.arguments(), arguments);
        // The OK click also closes the dialog as accepted.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(settings.read("PlayerName"), "Cy");
        QCOMPARE(settings.read("RecentHosts"), recent);

        // The next dialog offers the stored choice.
        HostJoinDialog next(settings.path(), std::nullopt, std::nullopt);
        QCOMPARE(DialogControls(next).addresses().join(','), recent);
    }

    // A settings file that cannot be written does not keep the game from starting.
    void unwritableSettings() {
        // The "missing" subfolder is never created, so the settings file cannot be written.
        QTemporaryDir folder;
        HostJoinDialog dialog(folder.filePath("missing/vornlobby.ini"), std::nullopt, std::nullopt);
        const DialogControls controls(dialog);
        QSignalSpy launchSpy(&dialog, &HostJoinDialog::launchRequested);
        controls.name->setText("Cy");
        // No stored list means Host is selected, so the name alone makes a valid command. accept()
        // is called directly, without showing the dialog.
        dialog.accept();
        QCOMPARE(launchSpy.count(), 1);
        // storeChoice reports the failed write, which confirms that the launch above happened
        // despite it.
        QVERIFY(!LobbySettings::storeChoice(ProfileFile(folder.filePath("missing/vornlobby.ini")),
                                            "Cy", "a.example"));
    }
};

// Creates the application object that widgets need and runs every private slot of TestHostJoin.
QTEST_MAIN(TestHostJoin)
#include "tst_hostjoin.moc"
