// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "settings/gamesettings.h"
#include "settings/profilefile.h"

#include <QObject>
#include <QRect>

#include <array>

class GameStartWindow;
class QAction;
class QActionGroup;
class QMenu;
class QWidget;

// The player's options: the Options menu's items for sounds, the bot's speed and level and the
// chat's text, the window's place, and the section of the settings file that keeps them. What
// follows the options (the chat, the sounds, the board, a windowed host's bot) reads settings()
// when settingsChanged says so. Nothing is written before the stored settings have been read
// once (at login), so built-in values never replace them; from then on every change is written
// at once.
class OptionsController : public QObject {
    Q_OBJECT
public:
    // `shownTextSize` is the chat's text size until the stored settings are read.
    OptionsController(QWidget& window, int shownTextSize, QString settingsPath,
                      QObject* parent = nullptr);

    // Adds the items from "Play Sounds" to "Text Size" to the menu.
    void addSettingsItems(QMenu& options);
    // Bot Speed and Bot Level are enabled only in a window whose computer hosts the game; a
    // disabled one says why in its tooltip.
    void setHostOptionsEnabled(bool enabled);
    // Adds "Reset Screen Location".
    void addPlacementItem(QMenu& options);
    void setGameStartWindow(GameStartWindow* window) { m_gameStart = window; }

    // Reads the stored settings and applies them (loadinifile).
    void load();
    // Writes the settings with the window's place (saveinifile); false, after telling the player,
    // when the file cannot be written. Does nothing before load.
    bool save();
    // The window is closing: its place is written when it moved or changed size.
    void windowClosing();
    // The game-start window started a game to `playToScore`.
    void playToScoreChosen(int playToScore);
    // The phrase editor's texts, stored as the phrases; false when they could not be written.
    bool savePhrases(const QStringList& texts);

    const GameSettings& settings() const { return m_settings; }
    bool loaded() const { return m_loaded; }

signals:
    // A write failed: "Unable to write to <path>".
    void writeFailed(const QString& text);
    // The settings in memory changed: read at login, or changed from the menu or the colour
    // dialog.
    void settingsChanged();

private:
    QAction* addCheck(QMenu& menu, const QString& text, bool GameSettings::*flag);
    QActionGroup* addChoices(QMenu& menu, const QList<std::pair<QString, int>>& choices,
                             const std::function<void(int)>& choose);
    void showChoices();
    void chooseTextColour();
    QRect placement() const;
    // Puts the window at a stored place: its outer size, within the screen's work area.
    void applyPlacement(const QRect& place);
    static bool titleBarReachable(const QRect& outer);

    QWidget& m_window;
    ProfileFile m_file;
    QString m_path;
    GameSettings m_settings;
    QRect m_remembered; // the place last read or written
    bool m_loaded = false;
    GameStartWindow* m_gameStart = nullptr;
    QAction* m_playSounds = nullptr;
    QAction* m_chatterSounds = nullptr;
    QAction* m_showPlayable = nullptr;
    QActionGroup* m_turnSounds = nullptr;
    QActionGroup* m_botSpeeds = nullptr;
    QActionGroup* m_botLevels = nullptr;
    QActionGroup* m_textSizes = nullptr;
};
