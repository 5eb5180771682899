// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "lobby/lobbydownload.h"
#include "settings/profilefile.h"
#include "support/controls.h"
#include "windows/downloadwindow.h"

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A web server on loopback with canned answers by request path. An answer marked open keeps its
// connection, so the test can send more of the body piece by piece and close it when it likes.
class CannedServer : public QObject {
public:
    // Port 0 lets the system choose a free port, which url() reads back, so tests never clash over
    // a fixed port.
    CannedServer() {
        m_listener.listen(QHostAddress::LocalHost, 0);
        connect(&m_listener, &QTcpServer::newConnection, this, &CannedServer::accept);
    }

    // The path is appended verbatim, so url(QString()) gives just scheme, host and port.
    // failures() uses that to fill in "{server}".
    QString url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_listener.serverPort()).arg(path);
    }
    // A later call for the same path replaces the earlier answer. The path must equal the request
    // target exactly.
    void answer(const QByteArray& path, const QByteArray& bytes, bool keepOpen = false) {
        m_answers.insert(path, {bytes, keepOpen});
    }
    // Writes to the connection that last received a keep-open answer, so it is only meaningful
    // after such an answer has gone out.
    void sendBody(const QByteArray& bytes) { m_open->write(bytes); }

    // Appended in arrival order, so size() counts the requests received, redirects included.
    QList<QByteArray> requests; // each request's header block
    // Set when the kept-open connection ends, whichever side closes it. Stop and destroy tests
    // poll it to see that the request was really dropped.
    bool openConnectionClosed = false;

private:
    struct Answer {
        QByteArray bytes;
        bool keepOpen = false;
    };

    // Drains every pending connection. Parenting each socket to the server deletes it with the
    // server.
    void accept() {
        while (QTcpSocket* socket = m_listener.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        }
    }
    // Bytes are buffered per socket until a blank line ends the header block. The target is the
    // second space-separated word, so "GET /a/b/Setup.bin HTTP/1.1" looks up "/a/b/Setup.bin". An
    // unknown path gets an empty answer and the connection is closed unanswered.
    void read(QTcpSocket* socket) {
        QByteArray& pending = m_pending[socket];
        pending += socket->readAll();
        const qsizetype end = pending.indexOf("\r\n\r\n");
        if (end < 0) {
            return;
        }
        // The four terminator bytes belong to the recorded header block and are removed from the
        // buffer with it.
        const QByteArray head = pending.first(end + 4);
        pending.remove(0, end + 4);
        requests << head;
        const Answer answer = m_answers.value(head.split(' ').value(1));
        socket->write(answer.bytes);
        // Only the latest kept-open socket is remembered, and its disconnect flips
        // openConnectionClosed.
        if (answer.keepOpen) {
            m_open = socket;
            connect(socket, &QTcpSocket::disconnected, this,
                    [this] { openConnectionClosed = true; });
        } else {
            // Closing after the canned bytes marks the end of a response that carries no usable
            // length, and it ends the connection for the client.
            socket->disconnectFromHost();
        }
    }

    QTcpServer m_listener;
    QHash<QByteArray, Answer> m_answers;
    // Entries are keyed by socket pointer and are never removed. They live as long as the server.
    QHash<QTcpSocket*, QByteArray> m_pending;
    QTcpSocket* m_open = nullptr;
};

// The Content-Length lets the client finish without waiting for the close. okAnswer("second")
// announces 6.
QByteArray okAnswer(const QByteArray& body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" +
           body;
}

// The header block of a body of `length` bytes that the test sends itself: the status line and
// two header lines.
QByteArray slowHead(int length) {
    // Only the head is sent. The client then waits for `length` body bytes, which the test feeds
    // through sendBody().
    return "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
           QByteArray::number(length) + "\r\n\r\n";
}

// Gives the first argument of each recorded emission, in emission order.
QStringList texts(const QSignalSpy& spy) {
    QStringList list;
    for (const QList<QVariant>& arguments : spy) {
        list << arguments.at(0).toString();
    }
    return list;
}

// The SHA-256 of the installer "second" that most answers here carry: a download whose checksum
// setting holds it may start the installer.
const QString secondSha256 = "16367aacb67a4a017c8da8ab95682ccb390863780f7114dda0a0e0c55644c7c4";

// An unreadable or absent file gives an empty array, so comparing against "" cannot tell "missing"
// from "empty".
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One recorded call to the launcher: the program path and its arguments.
struct Launch {
    QString program;
    QStringList arguments;
};

// A download into a fresh folder whose launcher records what it is asked to start, with the
// download's signals recorded.
struct Fixture {
    // The installer goes to the fresh folder, or to `subfolder` in it.
    explicit Fixture(const QString& url, const QString& sha256 = QString(),
                     const QString& subfolder = QString()) {
        // lobbyProgram points into the fresh folder, so a test decides whether the lobby "is
        // installed" by creating that file or leaving it out.
        LobbySettings settings;
        settings.downloadUrl = url;
        settings.installerSha256 = sha256;
        settings.lobbyProgram = folder.filePath(QStringLiteral("vorn77lobby"));
        // The lambda captures this and reads launcherAnswer at call time, so a test may change the
        // answer after construction. A subfolder is named but never created here.
        download = std::make_unique<LobbyDownload>(
            settings, subfolder.isEmpty() ? folder.path() : folder.filePath(subfolder),
            [this](const QString& program, const QStringList& arguments) {
                launches.append({program, arguments});
                return launcherAnswer;
            });
        // The spies exist before any start(), so they record every emission from the first.
        infoSpy = std::make_unique<QSignalSpy>(download.get(), &LobbyDownload::infoTextChanged);
        phaseSpy = std::make_unique<QSignalSpy>(download.get(), &LobbyDownload::phaseTextChanged);
        errorSpy = std::make_unique<QSignalSpy>(download.get(), &LobbyDownload::errorMessage);
        endSpy = std::make_unique<QSignalSpy>(download.get(), &LobbyDownload::endGameRequested);
    }
    // Always a path in the folder's root, even when the download was sent to a subfolder.
    QString target(const QString& name = QStringLiteral("Setup.bin")) const {
        return folder.filePath(name);
    }
    // Folders are listed too, so a stray folder created by the download would show up in
    // comparisons.
    QStringList savedFiles() const {
        return QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder;
    QList<Launch> launches;
    bool launcherAnswer = true;
    // Members are destroyed in reverse order: the spies go first, then the download, and the
    // folder is deleted last, after nothing can write into it.
    std::unique_ptr<LobbyDownload> download;
    std::unique_ptr<QSignalSpy> infoSpy;
    std::unique_ptr<QSignalSpy> phaseSpy;
    std::unique_ptr<QSignalSpy> errorSpy;
    std::unique_ptr<QSignalSpy> endSpy;
};

// The exact switches the installer is expected to receive.
const QStringList installerArguments{"/SP-", "/silent", "/noicons"};
// The message expected whenever the lobby program cannot be started, whether it is absent or the
// launcher fails.
const QString lobbyMissing =
    "Please close the game and open the Vorn77 Lobby using the icon on your desktop or using the "
    "your Window's start-up menu.";

} // namespace

class TestLobbyDownload : public QObject {
    Q_OBJECT

private slots:
    // With no file, the built-in values are expected. The second row shows that other sections are
    // ignored, that section and key names match in any letter case, that surrounding quotes are
    // stripped, and that blanks around "=" and the value are trimmed.
    void settings_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("expected"); // address, program, checksum
        QTest::newRow("no file") << QByteArray()
                                 << QStringList{
                                        "https://zorbles.example.org/download/lobby/LobbySetup.exe",
                                        "/opt/vorn77/vorn77lobby", ""};
        QTest::newRow("stored, keys in any letter case")
            << QByteArray("[Other]\r\nLobbyProgram=/elsewhere\r\n[zorbles]\r\n"
                          "lobbydownloadurl=\"https://mirror.example.org/x/Lobby.exe\"\r\n"
                          "LOBBYPROGRAM = /usr/games/lobby \r\nLobbyInstallerSha256=ABCDEF\r\n")
            << QStringList{"https://mirror.example.org/x/Lobby.exe", "/usr/games/lobby", "ABCDEF"};
    }
    void settings() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, expected);
        QTemporaryDir folder;
        const QString path = folder.filePath("vornlobby.ini");
        if (!file.isEmpty()) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file);
        }
        // The file is opened only through ProfileFile. A missing file is not an error here.
        const LobbySettings settings = LobbySettings::read(ProfileFile(path));
        QCOMPARE(
            (QStringList{settings.downloadUrl, settings.lobbyProgram, settings.installerSha256}),
            expected);
    }

    // The texts follow the request step by step; the file is saved under the address's last path
    // segment alone, and the installer, whose checksum matches, starts with its three switches.
    void completedDownload() {
        // The head announces 10 bytes and the connection stays open, so the test paces the body
        // and watches each text change.
        CannedServer server;
        server.answer("/a/b/Setup.bin", slowHead(10), true);
        // The checksum is given in capitals, and a launch is still expected below.
        Fixture f(server.url("/a/b/Setup.bin"),
                  "936A185CAAA266BB9CBE981E9E05CB78CD732B0B3280EB944412BB6F8F8F07AF");
        f.download->start();
        QTRY_COMPARE(server.requests.size(), 1);
        const QByteArray request = server.requests.first();
        QVERIFY(request.startsWith("GET /a/b/Setup.bin HTTP/1.1\r\n"));
        QVERIFY(request.contains("\r\nUser-Agent: Mozilla/3.0 (compatible)\r\n"));
        QVERIFY(request.contains(
            "\r\nAccept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"));
        // Before any body byte, the info text cycles through "Loading" with zero to three dots.
        QTRY_COMPARE(f.download->infoText(), "Loading...");
        QVERIFY(f.download->running());

        server.sendBody("hello");
        // Progress reports the running byte count after each chunk.
        QTRY_COMPARE(f.download->infoText(), "5 bytes");
        server.sendBody("world");
        // The second chunk completes the announced 10 bytes, so the download ends without the
        // server closing the connection.
        QTRY_VERIFY(!f.download->running());

        QCOMPARE(texts(*f.infoSpy), (QStringList{"Loading", "Loading.", "Loading..", "Loading...",
                                                 "5 bytes", "10 bytes", "Received 10 bytes"}));
        QCOMPARE(texts(*f.phaseSpy), (QStringList{"Downloading: Setup.bin", "Installing"}));
        QCOMPARE(f.savedFiles(), QStringList{"Setup.bin"});
        QCOMPARE(fileBytes(f.target()), "helloworld");
        // The saved file is made executable before the launcher is called.
        QVERIFY(QFileInfo(f.target()).isExecutable());
        QCOMPARE(f.launches.size(), 1);
        QCOMPARE(f.launches[0].program, f.target());
        QCOMPARE(f.launches[0].arguments, installerArguments);
        QCOMPARE(f.endSpy->count(), 1);
        QCOMPARE(f.errorSpy->count(), 0);
        QCOMPARE(f.download->marker(), LobbyDownload::Marker::Started);
    }

    // "{server}" and "{closed}" are filled in by failures(). savedAtMost caps the target's size,
    // and 0 also covers a file that was never written, since a missing file reports size 0.
    void failures_data() {
        QTest::addColumn<QString>("url"); // {server}: the canned server; {closed}: a closed port
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<qint64>("maxBodyBytes");
        QTest::addColumn<bool>("folderMissing");
        QTest::addColumn<qint64>("savedAtMost");
        const qint64 bound = LobbyDownload::defaultMaxBodyBytes;
        const QByteArray body(1000, 'x');
        // clang-format off
        QTest::newRow("not found")          << "{server}/Setup.bin" << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot here!") << bound << false << 0LL;
        QTest::newRow("server error")       << "{server}/Setup.bin" << QByteArray("HTTP/1.1 500 Oops\r\nContent-Length: 4\r\n\r\noops")            << bound << false << 0LL;
        QTest::newRow("no installer in 3xx") << "{server}/Setup.bin" << QByteArray("HTTP/1.1 300 Choose\r\nContent-Length: 4\r\n\r\nlist")         << bound << false << 0LL;
        // The port was listened on and then closed, so the connection is refused.
        QTest::newRow("refused")            << "http://127.0.0.1:{closed}/Setup.bin" << QByteArray() << bound << false << 0LL;
        // Blanks make the host name unresolvable.
        QTest::newRow("host not found")     << "http://no such host/Setup.bin"       << QByteArray() << bound << false << 0LL;
        // A 1000-byte body against a 100-byte bound must abort, with at most 100 bytes on disk.
        QTest::newRow("body too large")     << "{server}/Setup.bin" << okAnswer(body) << qint64(100) << false << 100LL;
        QTest::newRow("not a web address")  << "file:///etc/hostname"  << QByteArray() << bound << false << 0LL;
        // A path ending in "/" has no last segment to name the file after.
        QTest::newRow("ends in a folder")   << "{server}/a/b/"         << okAnswer("x") << bound << false << 0LL;
        // ".." is refused as a file name.
        QTest::newRow("parent folder name") << "{server}/a/.."         << okAnswer("x") << bound << false << 0LL;
        // The download is aimed at a "missing" subfolder that is never created.
        QTest::newRow("folder missing")     << "{server}/Setup.bin"    << okAnswer("x") << bound << true  << 0LL;
        // clang-format on
    }
    void failures() {
        QFETCH(QString, url);
        QFETCH(QByteArray, answer);
        QFETCH(qint64, maxBodyBytes);
        QFETCH(bool, folderMissing);
        QFETCH(qint64, savedAtMost);
        CannedServer server;
        server.answer("/Setup.bin", answer);
        // Listening and then closing yields a port on loopback that is known to refuse
        // connections.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const QString closedPort = QString::number(closed.serverPort());
        closed.close();
        url.replace("{server}", server.url(QString())).replace("{closed}", closedPort);

        // A checksum is configured, so a success would have launched the installer. An empty
        // launch list therefore proves failure.
        Fixture f(url, secondSha256, folderMissing ? "missing" : QString());
        // A per-download bound overrides defaultMaxBodyBytes.
        f.download->setMaxBodyBytes(maxBodyBytes);
        f.download->start();
        QTRY_VERIFY(!f.download->running());

        QCOMPARE(f.download->infoText(), "Download Aborted");
        QCOMPARE(f.download->marker(), LobbyDownload::Marker::Aborted);
        QVERIFY(f.download->phaseText() != "Installing");
        QVERIFY(f.launches.isEmpty());
        QCOMPARE(f.endSpy->count(), 0);
        // Failures show in the texts and the marker, not through errorMessage.
        QCOMPARE(f.errorSpy->count(), 0);
        // An error page is not saved, and no more than the bound reaches the disk.
        QVERIFY(QFileInfo(f.target()).size() <= savedAtMost);
        // The download must not create the subfolder it was aimed at.
        QVERIFY(!QFileInfo::exists(f.target("missing")));
    }

    // 100 bytes are announced but only 3 arrive, so the download is still receiving when stop() is
    // called.
    void stopDuringBody() {
        CannedServer server;
        server.answer("/Setup.bin", slowHead(100), true);
        Fixture f(server.url("/Setup.bin"), secondSha256);
        f.download->start();
        QTRY_COMPARE(server.requests.size(), 1);
        server.sendBody("abc");
        QTRY_COMPARE(f.download->infoText(), "3 bytes");

        f.download->stop();
        QTRY_VERIFY(!f.download->running());
        // mid(4) skips the four "Loading" texts. stop() first reports the abort, then shows
        // "Download Aborted".
        QCOMPARE(texts(*f.infoSpy).mid(4),
                 (QStringList{"3 bytes", "Download has been aborted.", "Download Aborted"}));
        QCOMPARE(texts(*f.phaseSpy), (QStringList{"Downloading: Setup.bin", "Download Aborted"}));
        QCOMPARE(f.download->marker(), LobbyDownload::Marker::Aborted);
        QVERIFY(f.launches.isEmpty());
        QCOMPARE(f.endSpy->count(), 0);
        QCOMPARE(fileBytes(f.target()), "abc"); // the partial file stays
        // Stopping also drops the open connection on the server side.
        QTRY_VERIFY(server.openConnectionClosed);
    }

    // start() is never called, so port 1 is never contacted.
    void stopWithNothingRunning() {
        Fixture f("http://127.0.0.1:1/Setup.bin");
        QSignalSpy runningSpy(f.download.get(), &LobbyDownload::runningChanged);
        f.download->stop();
        QCOMPARE(f.download->infoText(), "Download has been aborted.");
        QCOMPARE(f.download->phaseText(), "Download Aborted");
        QCOMPARE(f.download->marker(), LobbyDownload::Marker::Aborted);
        // stop() still sets the aborted texts and the marker. runningChanged stays silent because
        // running() was already false.
        QVERIFY(!f.download->running());
        QCOMPARE(runningSpy.count(), 0);
        QVERIFY(f.savedFiles().isEmpty());
    }

    // A stopped download can be repeated, and the new file replaces the longer partial one.
    void secondAttemptOverwrites() {
        CannedServer server;
        server.answer("/Setup.bin", slowHead(100), true);
        Fixture f(server.url("/Setup.bin"), secondSha256);
        f.download->start();
        QTRY_COMPARE(server.requests.size(), 1);
        server.sendBody("first attempt");
        QTRY_COMPARE(f.download->infoText(), "13 bytes");
        f.download->stop();
        QTRY_VERIFY(!f.download->running());

        // The new answer closes after sending. The connection from the first attempt stays open.
        server.answer("/Setup.bin", okAnswer("second"));
        f.download->start();
        // start() sets the marker at once, before any reply.
        QCOMPARE(f.download->marker(), LobbyDownload::Marker::Started);
        QTRY_VERIFY(!f.download->running());
        // The 6 bytes match secondSha256, so the installer is launched.
        QCOMPARE(f.download->infoText(), "Received 6 bytes");
        QCOMPARE(fileBytes(f.target()), "second");
        QCOMPARE(f.launches.size(), 1);
    }

    // The installer starts only when a configured checksum matches, or, without one, when it came
    // over HTTPS; otherwise the file stays and the game goes on.
    void installerStart_data() {
        QTest::addColumn<QString>("sha256");
        QTest::addColumn<bool>("launcherAnswer");
        QTest::addColumn<int>("launchAttempts");
        QTest::addColumn<bool>("ended");
        const QString matching = QStringLiteral(" %1 ").arg(secondSha256);
        const QString other = "d9298a10d1b0735837dc4bd85dac641b0f3cef27a47e5d53a54f2f3f5b2fcffa";
        // clang-format off
        QTest::newRow("checksum matches")          << matching  << true  << 1 << true;
        QTest::newRow("plain HTTP, no checksum")   << QString() << true  << 0 << false;
        QTest::newRow("checksum of other bytes")   << other     << true  << 0 << false;
        QTest::newRow("installer does not start")  << matching  << false << 1 << false;
        // clang-format on
    }
    void installerStart() {
        QFETCH(QString, sha256);
        QFETCH(bool, launcherAnswer);
        QFETCH(int, launchAttempts);
        QFETCH(bool, ended);
        CannedServer server;
        server.answer("/Setup.bin", okAnswer("second"));
        Fixture f(server.url("/Setup.bin"), sha256);
        f.launcherAnswer = launcherAnswer;
        f.download->start();
        QTRY_VERIFY(!f.download->running());

        // The phase reaches "Installing" in every row, whether or not the installer then starts.
        QCOMPARE(f.download->infoText(), "Received 6 bytes");
        QCOMPARE(f.download->phaseText(), "Installing");
        QCOMPARE(fileBytes(f.target()), "second");
        QCOMPARE(f.launches.size(), launchAttempts);
        QCOMPARE(f.endSpy->count(), ended ? 1 : 0);
        // Every row without an end request reports the same error text.
        QCOMPARE(texts(*f.errorSpy), ended ? QStringList() : QStringList{"An Error has Occurred."});
    }

    // A redirect is followed; the file keeps the name of the configured address.
    void redirectFollowed() {
        // The 302 carries a relative Location, which resolves against the same server.
        CannedServer server;
        server.answer(
            "/Setup.bin",
            "HTTP/1.1 302 Found\r\nLocation: /mirror/Other.bin\r\nContent-Length: 5\r\n\r\nmoved");
        server.answer("/mirror/Other.bin", okAnswer("second"));
        Fixture f(server.url("/Setup.bin"), secondSha256);
        f.download->start();
        QTRY_VERIFY(!f.download->running());
        // One request for the original path and one for the redirect target.
        QCOMPARE(server.requests.size(), 2);
        QCOMPARE(f.download->infoText(), "Received 6 bytes");
        // The saved name comes from "/Setup.bin" in the configured address, not from "Other.bin".
        QCOMPARE(f.savedFiles(), QStringList{"Setup.bin"});
        QCOMPARE(f.launches.size(), 1);
    }

    // The program's end destroys the download; the request must not outlive it.
    void destroyedWhileRunning() {
        // The body never finishes, so the request is still open when the download object is
        // destroyed.
        CannedServer server;
        server.answer("/Setup.bin", slowHead(100), true);
        Fixture f(server.url("/Setup.bin"));
        f.download->start();
        QTRY_COMPARE(server.requests.size(), 1);
        f.download.reset();
        // The server sees the connection end, so destruction aborted the request.
        QTRY_VERIFY(server.openConnectionClosed);
    }

    // A launcher that returns false counts as one attempt and gives the lobbyMissing message, like
    // an absent program.
    void playWithOthers_data() {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("launcherAnswer");
        QTest::addColumn<int>("launchAttempts");
        QTest::addColumn<bool>("ended");
        QTest::newRow("installed") << true << true << 1 << true;
        QTest::newRow("missing") << false << true << 0 << false;
        QTest::newRow("does not start") << true << false << 1 << false;
    }
    void playWithOthers() {
        QFETCH(bool, installed);
        QFETCH(bool, launcherAnswer);
        QFETCH(int, launchAttempts);
        QFETCH(bool, ended);
        // The address is never fetched. playWithOthers() only looks at the lobby program.
        Fixture f("http://127.0.0.1:1/Setup.bin");
        f.launcherAnswer = launcherAnswer;
        const QString program = f.target("vorn77lobby");
        if (installed) {
            // Opening for writing creates an empty file, and the file is closed at the end of this
            // block. Only its existence matters.
            QFile file(program);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        f.download->playWithOthers();
        QCOMPARE(f.launches.size(), launchAttempts);
        if (launchAttempts > 0) {
            QCOMPARE(f.launches[0].program, program);
            QCOMPARE(f.launches[0].arguments, QStringList());
        }
        QCOMPARE(f.endSpy->count(), ended ? 1 : 0);
        QCOMPARE(texts(*f.errorSpy), ended ? QStringList() : QStringList{lobbyMissing});
    }

    // The download is never started. Only the window's fixed layout is checked.
    void windowLayout() {
        Fixture f("http://127.0.0.1:1/Setup.bin");
        DownloadWindow window(*f.download);
        QCOMPARE(window.objectName(), "Tdownload");
        QCOMPARE(window.windowTitle(), "Download The Vorn77 Lobby");
        QCOMPARE(window.minimumSize(), QSize(724, 500));
        QCOMPARE(window.maximumSize(), QSize(724, 500));
        QCOMPARE(window.windowType(), Qt::Tool);
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

        QStringList labels;
        // Labels are collected by text, since these labels are not looked up by object name.
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            labels << label->text();
        }
        for (const QString& text : QStringList{
                 "IS CLOSED",
                 "Download The Vorn77 Lobby Now to play this  and other exciting games online with "
                 "other players! ",
                 "To proceed to the game without the ability to play against others click the "
                 "button "
                 "below.",
                 "Note: Even if you are playing offline, you will need to configure your FIREWALL "
                 "to "
                 "allow the game to access the internet components.",
                 "If you already have The Vorn77 Lobby and you wish to play with others then click "
                 "the button below to close this game and open The Vorn77 Lobby."}) {
            // The failure message names the label text that was not found.
            QVERIFY2(labels.contains(text), qPrintable(text));
        }
        QCOMPARE(findControl<QLabel>(&window, "infolabel")->text(), "");
        QCOMPARE(findControl<QLabel>(&window, "infolabel3")->text(), "");
        const auto* get = findControl<QPushButton>(&window, "getbutton");
        QCOMPARE(get->text(), "Download And Install The Vorn77 Lobby Now");
        QVERIFY(get->isEnabled());
        const auto* abort = findControl<QPushButton>(&window, "abortbutton");
        QCOMPARE(abort->text(), "Stop Download");
        QVERIFY(!abort->isEnabled());
        const auto* solo = findControl<QPushButton>(&window, "button_solo");
        QCOMPARE(solo->text(), "Play Solo Game");
        // The solo button is the default button.
        QVERIFY(solo->isDefault());
        QCOMPARE(findControl<QPushButton>(&window, "button_others")->text(), "Play with Others");

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.isModal());
        // After showing, the frame's center lies within 2 pixels of the screen's available area
        // center.
        QVERIFY((window.frameGeometry().center() - window.screen()->availableGeometry().center())
                    .manhattanLength() <= 2);
    }

    // The buttons and status lines follow the download, and Stop Download ends it.
    void windowFollowsDownload() {
        // The announced 100 bytes never all arrive, so the download stays running until Stop
        // Download.
        CannedServer server;
        server.answer("/Setup.bin", slowHead(100), true);
        Fixture f(server.url("/Setup.bin"));
        DownloadWindow window(*f.download);
        auto* get = findControl<QPushButton>(&window, "getbutton");
        auto* abort = findControl<QPushButton>(&window, "abortbutton");
        const auto* info = findControl<QLabel>(&window, "infolabel");
        const auto* phase = findControl<QLabel>(&window, "infolabel3");
        window.show();

        // The button states change right after the click, before any network event.
        QTest::mouseClick(get, Qt::LeftButton);
        QVERIFY(!get->isEnabled());
        QVERIFY(abort->isEnabled());
        QTRY_COMPARE(server.requests.size(), 1);
        server.sendBody("abc");
        QTRY_COMPARE(info->text(), "3 bytes");
        QCOMPARE(phase->text(), "Downloading: Setup.bin");
        // What the server and the system say is shown as text, never as markup.
        QCOMPARE(info->textFormat(), Qt::PlainText);
        QCOMPARE(phase->textFormat(), Qt::PlainText);

        // Stop Download ends the running download, and both status lines then read "Download
        // Aborted".
        QTest::mouseClick(abort, Qt::LeftButton);
        QTRY_VERIFY(!f.download->running());
        QCOMPARE(info->text(), "Download Aborted");
        QCOMPARE(phase->text(), "Download Aborted");
        QVERIFY(get->isEnabled());
        QVERIFY(!abort->isEnabled());
    }

    // Errors show in a box over the window; a started lobby asks the game to end.
    void windowMessagesAndEnd() {
        // No lobby program exists at first, so "Play with Others" gives the missing-lobby message.
        Fixture f("http://127.0.0.1:1/Setup.bin");
        DownloadWindow window(*f.download);
        QSignalSpy endSpy(&window, &DownloadWindow::endGameRequested);
        window.show();
        auto* others = findControl<QPushButton>(&window, "button_others");

        QTest::mouseClick(others, Qt::LeftButton);
        QMessageBox* box = nullptr;
        // The box is looked up by object name. QTRY waits in case it appears only once events are
        // processed.
        QTRY_VERIFY((box = window.findChild<QMessageBox*>("lobbyMessageBox")));
        QCOMPARE(box->text(), lobbyMissing);
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QVERIFY(window.isVisible());
        box->close();
        // Closing the box also removes it from the window's children.
        QTRY_VERIFY(!window.findChild<QMessageBox*>("lobbyMessageBox"));
        QCOMPARE(endSpy.count(), 0);

        // The box offers hosting or joining from the game instead.
        QSignalSpy hostOrJoin(&window, &DownloadWindow::hostOrJoinRequested);
        QTest::mouseClick(others, Qt::LeftButton);
        QTRY_VERIFY((box = window.findChild<QMessageBox*>("lobbyMessageBox")));
        // The box's host-or-join button emits the signal and hides the window. The test shows the
        // window again before the next click.
        QTest::mouseClick(findControl<QPushButton>(box, "button_hostorjoin"), Qt::LeftButton);
        QCOMPARE(hostOrJoin.count(), 1);
        QVERIFY(window.isHidden());
        window.show();

        // With the program present and the launcher answering true, the next click launches it and
        // the window passes on the end request.
        QFile program(f.target("vorn77lobby"));
        QVERIFY(program.open(QIODevice::WriteOnly));
        QTest::mouseClick(others, Qt::LeftButton);
        QCOMPARE(endSpy.count(), 1);
    }

    // Choosing the solo game while a download runs stops it: the installer must not start later
    // and end the game the player chose.
    void playSoloStopsDownload() {
        // The head announces 6 bytes with a matching checksum configured, so if "second" arrived
        // the installer would launch. Choosing solo must prevent that.
        CannedServer server;
        server.answer("/Setup.bin", slowHead(6), true);
        Fixture f(server.url("/Setup.bin"), secondSha256);
        DownloadWindow window(*f.download);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        f.download->start();
        QTRY_COMPARE(server.requests.size(), 1);

        // The click hides the window and stops the download at once, before any event processing.
        QTest::mouseClick(findControl<QPushButton>(&window, "button_solo"), Qt::LeftButton);
        QVERIFY(window.isHidden());
        QVERIFY(!f.download->running());
        QCOMPARE(f.download->marker(), LobbyDownload::Marker::Aborted);
        QTRY_VERIFY(server.openConnectionClosed);
        QVERIFY(f.launches.isEmpty());
    }
};

// Creates the application object the windows need and runs every private slot of
// TestLobbyDownload.
QTEST_MAIN(TestLobbyDownload)
#include "tst_lobbydownload.moc"
