// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

// Values of the game that several layers share: the host's engine, the settings file and the
// windows. Where a value is stored in the settings file, the enumerators are the stored numbers.

// How well the bot plays ("Botlevel").
enum class BotLevel {
    Classic = 0, // Ruvo's priority list as it always was
    Strong = 1,  // the list, then a SAFE zorble raised to use up the dice and throw again
    Expert = 2,  // each throw's whole set of moves chosen by an evaluation with a look-ahead
};

// The bot's pause between two of its actions, in milliseconds ("Botspeed").
enum class BotSpeed { Slow = 2000, Normal = 1000, Fast = 500 };

// The scores a game may be played to, and the one offered first ("Playtoscore").
inline constexpr int minPlayToScore = 1;
inline constexpr int maxPlayToScore = 10;
inline constexpr int defaultPlayToScore = 5;

// The chat's phrase buttons, each with a phrase of its own ("Phrase1" to "Phrase9").
inline constexpr int phraseCount = 9;
