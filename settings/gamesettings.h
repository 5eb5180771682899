// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "protocol/gamevalues.h"

#include <QRect>
#include <QString>

#include <array>
#include <optional>

class ProfileFile;

// The player's settings as the section "Zorbles" of the settings file holds them: how they are
// read (every missing or unreadable value gives its default), and how they are written back (the
// keys from Textsize to Playsounds in their fixed order, then Showplayable and Botlevel; the
// phrases only by the phrase editor).
struct GameSettings {
    static constexpr QRect defaultPlacement{3, 3, 775, 590}; // left, top, width, height

    enum class TurnSound { Classic = 0, New = 1 };

    int textSize = 8;
    QRect placement = defaultPlacement;
    quint32 textColour = 0; // 0x00BBGGRR, black
    int playToScore = defaultPlayToScore;
    BotSpeed botSpeed = BotSpeed::Normal;
    BotLevel botLevel = BotLevel::Classic;
    TurnSound turnSound = TurnSound::Classic;
    bool chatterSounds = true;
    bool gameSounds = true;
    // "Show Playable Zorbles": mark the zorbles a move could take.
    bool showPlayable = true;
    // A stored phrase for each button; empty keeps the button's built-in phrase.
    std::array<QString, phraseCount> phrases{};

    static GameSettings read(const ProfileFile& file);
    // Writes Textsize to Playsounds in one rewrite of the file; false (and the file unchanged)
    // when it cannot be written.
    bool write(const ProfileFile& file) const;
    // Writes Phrase1 to Phrase9, empty ones included.
    static bool writePhrases(const ProfileFile& file,
                             const std::array<QString, phraseCount>& texts);
};

// An integer as the settings file writes it: decimal, "$" and hexadecimal digits, or "0x" or
// "0X" and hexadecimal digits; nothing when it reads as none of these.
std::optional<int> settingsInteger(const QString& text);
