// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "sounds/soundplayer.h"

#include <QHash>
#include <QObject>

class QSoundEffect;

// The sound player of the program: the clips compiled in under ":/sounds/", each loaded once on
// first use. A machine without an audio device plays nothing and reports nothing.
class EffectPlayer : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    explicit EffectPlayer(QObject* parent = nullptr);

    void play(const QString& name) override;

private:
    QHash<QString, QSoundEffect*> m_effects;
    QSoundEffect* m_playing = nullptr;
};
