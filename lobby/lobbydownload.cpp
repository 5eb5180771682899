// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "lobby/lobbydownload.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

constexpr auto userAgent = "Mozilla/3.0 (compatible)";
constexpr auto acceptedTypes = "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";

// The installer's switches: no start prompt, a silent install, no start-menu icons.
const QStringList installerArguments{QStringLiteral("/SP-"), QStringLiteral("/silent"),
                                     QStringLiteral("/noicons")};

// The address's last path segment, or empty when it cannot name a file in the data folder: "" and
// the folder links "." and "..", and a name with a control character (a NUL would cut the name
// short when the file is opened, so another file would be written).
QString installerFileName(const QUrl& url) {
    const QString path = url.path(QUrl::FullyDecoded);
    const QString name = path.sliced(path.lastIndexOf(QLatin1Char('/')) + 1);
    const bool control =
        std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x20; });
    if (control || name == QLatin1String(".") || name == QLatin1String("..")) {
        return QString();
    }
    return name;
}

bool isWebAddress(const QUrl& url) {
    return url.isValid() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

int httpStatus(const QNetworkReply& reply) {
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Only a 2xx answer carries the installer: a 3xx that is still there after Qt has followed the
// redirects it may follow has no installer either.
bool isSuccessStatus(const QNetworkReply& reply) {
    return httpStatus(reply) >= 200 && httpStatus(reply) <= 299;
}

// The file's SHA-256 in lower-case hex, read in pieces; empty when it cannot be read.
QByteArray fileSha256(const QString& path) {
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) {
        return QByteArray();
    }
    return hash.result().toHex();
}

} // namespace

LobbyDownload::LobbyDownload(LobbySettings settings, QString dataFolder, Launcher launch,
                             QObject* parent)
    : QObject(parent), m_settings(std::move(settings)), m_dataFolder(std::move(dataFolder)),
      m_launch(std::move(launch)) {
    m_manager.setProxy(QNetworkProxy::NoProxy);
    // Redirects are followed except from HTTPS to HTTP (Qt's default, stated here because the
    // installer's trust rests on it): download servers commonly hand over to a mirror, and the
    // final address is the one whose scheme is checked before the installer starts.
    m_manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

LobbyDownload::~LobbyDownload() {
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

QString LobbyDownload::targetPath() const {
    const QString name = installerFileName(QUrl(m_settings.downloadUrl));
    return name.isEmpty() ? QString() : QDir(m_dataFolder).filePath(name);
}

void LobbyDownload::start() {
    if (running()) {
        return;
    }
    m_marker = Marker::Started;
    const QUrl url(m_settings.downloadUrl);
    const QString target = targetPath();
    m_file.setFileName(target);
    if (!isWebAddress(url) || target.isEmpty() ||
        !m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        finishFailed();
        return;
    }
    m_bodyBytes = 0;
    m_failed = false;
    QNetworkRequest request(url);
    request.setRawHeader("User-Agent", userAgent);
    request.setRawHeader("Accept", acceptedTypes);
    m_reply = m_manager.get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &LobbyDownload::headersReceived);
    connect(m_reply, &QNetworkReply::readyRead, this, &LobbyDownload::bodyReceived);
    connect(m_reply, &QNetworkReply::finished, this, &LobbyDownload::replyFinished);
    emit runningChanged(true);
    setInfoText(QStringLiteral("Loading"));
}

void LobbyDownload::stop() {
    // The texts come first: ending the request then reports a failure, which replaces the
    // progress line with "Download Aborted".
    setInfoText(QStringLiteral("Download has been aborted."));
    m_marker = Marker::Aborted;
    setPhaseText(QStringLiteral("Download Aborted"));
    if (m_reply) {
        m_failed = true;
        m_reply->abort();
    }
}

void LobbyDownload::playWithOthers() {
    if (startInstalledLobby(m_settings.lobbyProgram, m_launch)) {
        emit endGameRequested();
    } else {
        emit errorMessage(QLatin1String(lobbyMissingText));
    }
}

// Qt hands over each answer's whole header block at once, a followed redirect's too. One "."
// stands for each line the server sent in it: the status line and each header field (repeated
// fields, which Qt joins into one, count once).
void LobbyDownload::headersReceived() {
    const qsizetype lines = m_reply->rawHeaderPairs().size() + 1;
    for (qsizetype i = 0; i < lines; ++i) {
        setInfoText(m_infoText + QLatin1Char('.'));
    }
}

void LobbyDownload::bodyReceived() {
    // The body of an answer other than 2xx is not the installer, and is not saved. Qt ends a 4xx
    // or 5xx answer as an error itself once its page is read (aborting it first makes Qt report a
    // second error); any other is cut off here.
    if (!isSuccessStatus(*m_reply)) {
        m_reply->readAll();
        if (httpStatus(*m_reply) < 400) {
            failRunning();
        }
        return;
    }
    const QByteArray chunk = m_reply->readAll();
    if (chunk.isEmpty()) {
        return;
    }
    if (m_bodyBytes == 0) {
        setPhaseText(QStringLiteral("Downloading: ") + QFileInfo(m_file).fileName());
    }
    m_bodyBytes += chunk.size();
    if (m_bodyBytes > m_maxBodyBytes || m_file.write(chunk) != chunk.size()) {
        failRunning();
        return;
    }
    setInfoText(QStringLiteral("%1 bytes").arg(m_bodyBytes));
}

void LobbyDownload::failRunning() {
    m_failed = true;
    m_reply->abort();
}

void LobbyDownload::replyFinished() {
    QNetworkReply* reply = std::exchange(m_reply, nullptr);
    // An aborted reply may still report its header block; it has no more to say here.
    reply->disconnect(this);
    reply->deleteLater();
    const bool succeeded = !m_failed && reply->error() == QNetworkReply::NoError &&
                           isSuccessStatus(*reply) && m_file.flush();
    if (!succeeded) {
        finishFailed();
        emit runningChanged(false);
        return;
    }
    m_file.close();
    setInfoText(QStringLiteral("Received %1 bytes").arg(QFileInfo(m_file).size()));
    emit runningChanged(false);
    install(reply->url());
}

void LobbyDownload::finishFailed() {
    m_file.close();
    setInfoText(QStringLiteral("Download Aborted"));
    m_marker = Marker::Aborted;
}

void LobbyDownload::install(const QUrl& finalUrl) {
    setPhaseText(QStringLiteral("Installing"));
    const QString program = m_file.fileName();
    if (mayStartInstaller(finalUrl)) {
        QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner |
                                           QFileDevice::ExeUser);
        if (m_launch(program, installerArguments)) {
            emit endGameRequested();
            return;
        }
    }
    emit errorMessage(QStringLiteral("An Error has Occurred."));
}

// A program from the network starts only when it is known to be the one meant: a configured
// checksum must match, wherever the file came from; without one, the file must have come over
// HTTPS, whose certificate Qt has checked (certificate errors are never ignored here).
bool LobbyDownload::mayStartInstaller(const QUrl& finalUrl) const {
    const QString expected = m_settings.installerSha256.trimmed();
    if (!expected.isEmpty()) {
        return fileSha256(m_file.fileName()) == expected.toLower().toLatin1();
    }
    return finalUrl.scheme() == QLatin1String("https");
}

void LobbyDownload::setInfoText(const QString& text) {
    m_infoText = text;
    emit infoTextChanged(text);
}

void LobbyDownload::setPhaseText(const QString& text) {
    m_phaseText = text;
    emit phaseTextChanged(text);
}
