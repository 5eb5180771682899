// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QDialog>

class LobbyDownload;
class QLabel;
class QPushButton;

// The lobby window, shown when a solo game starts: download and install the lobby, start the
// installed lobby, or go on with the solo game. It shows the state of `download` and passes the
// buttons' presses to it; it does not block the main window.
class DownloadWindow : public QDialog {
    Q_OBJECT
public:
    explicit DownloadWindow(LobbyDownload& download, QWidget* parent = nullptr);

signals:
    // The installer or the installed lobby has started; the game should end ("Exit").
    void endGameRequested();
    // The player, having no lobby, chose to host or join a game from the game itself.
    void hostOrJoinRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeDownloadPanel();
    QWidget* makeSoloPanel();
    QWidget* makeLobbyPanel();
    void showMessage(const QString& text);

    LobbyDownload& m_download;
    QPushButton* m_getButton = nullptr;
    QPushButton* m_abortButton = nullptr;
    QLabel* m_infoLabel = nullptr;
    QLabel* m_phaseLabel = nullptr;
    bool m_placed = false;
};
