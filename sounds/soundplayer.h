// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QString>

// Plays the program's sound clips by name ("dice", "wave3"): at once, without waiting, each new
// clip cutting off the one still playing. Tests put a recording player in its place.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QString& name) = 0;
};
