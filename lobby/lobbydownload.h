// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "lobby/lobbylaunch.h"
#include "lobby/lobbysettings.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QObject>

class QNetworkReply;

// The lobby window's workings without its widgets: one HTTP GET of the lobby's installer into the
// data folder, written to the file chunk by chunk as it arrives, with the window's two status
// lines; then the installer's start in silent mode and the request to end the game. Also "Play
// with Others", which starts the installed lobby. Everything runs on the event loop.
class LobbyDownload : public QObject {
    Q_OBJECT
public:
    // The outcome of the last download; None until the first one.
    enum class Marker { None = 0, Started = 1, Aborted = 2 };

    static constexpr qint64 defaultMaxBodyBytes = qint64(512) * 1024 * 1024;

    // The installer goes to `dataFolder`; `settings` give its address, its checksum and the
    // installed lobby's path.
    LobbyDownload(LobbySettings settings, QString dataFolder, Launcher launch = startDetached,
                  QObject* parent = nullptr);
    // A running request is aborted.
    ~LobbyDownload() override;

    // A body longer than this fails the download, so neither memory nor the disk fills up.
    void setMaxBodyBytes(qint64 bytes) { m_maxBodyBytes = bytes; }

    QString infoText() const { return m_infoText; }   // the progress line, `infolabel`
    QString phaseText() const { return m_phaseText; } // the phase line, `infolabel3`
    Marker marker() const { return m_marker; }
    bool running() const { return m_reply != nullptr; }
    // Where the installer is saved: the data folder and the address's last path segment; empty
    // when that segment cannot name a file.
    QString targetPath() const;

public slots:
    // "Download And Install The Vorn77 Lobby Now". Does nothing while a download runs.
    void start();
    // "Stop Download": aborts a running download; with none running it only sets the texts.
    void stop();
    // "Play with Others".
    void playWithOthers();

signals:
    void infoTextChanged(const QString& text);
    void phaseTextChanged(const QString& text);
    void runningChanged(bool running);
    // A message box's text; the game stays.
    void errorMessage(const QString& text);
    // The installer or the installed lobby has started; the game should end.
    void endGameRequested();

private:
    void headersReceived();
    void bodyReceived();
    void replyFinished();
    // Ends the running request as a failure from inside one of its handlers.
    void failRunning();
    void finishFailed();
    void install(const QUrl& finalUrl);
    bool mayStartInstaller(const QUrl& finalUrl) const;
    void setInfoText(const QString& text);
    void setPhaseText(const QString& text);

    LobbySettings m_settings;
    QString m_dataFolder;
    Launcher m_launch;
    qint64 m_maxBodyBytes = defaultMaxBodyBytes;
    QNetworkAccessManager m_manager;
    QNetworkReply* m_reply = nullptr;
    QFile m_file;
    qint64 m_bodyBytes = 0;
    bool m_failed = false; // the running request was failed by a handler, not by the network
    Marker m_marker = Marker::None;
    QString m_infoText;
    QString m_phaseText;
};
