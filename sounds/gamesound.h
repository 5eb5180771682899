// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

// The sounds the game's events ask for; the sound board decides how each one sounds (the turn
// sound, for one, has two voices to choose from).
enum class GameSound { Turn, Dice, Slide, Unslide, Invalid, EndTurn, RoundWinner, Winner };
