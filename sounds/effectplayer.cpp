// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "sounds/effectplayer.h"

#include <QFile>
#include <QSoundEffect>
#include <QUrl>

EffectPlayer::EffectPlayer(QObject* parent) : QObject(parent) {}

void EffectPlayer::play(const QString& name) {
    // operator[] inserts a null entry for a new name, and this reference lets the new effect be
    // stored into that entry. A name with no clip has its entry removed, so the hash never keeps a
    // null.
    QSoundEffect*& effect = m_effects[name];
    if (!effect) {
        const QString path = QStringLiteral(":/sounds/%1.wav").arg(name);
        if (!QFile::exists(path)) {
            m_effects.remove(name);
            return;
        }
        effect = new QSoundEffect(this);
        effect->setSource(QUrl(QStringLiteral("qrc") + path));
    }
    // Starting a different clip stops the one recorded as playing, so only one clip sounds at a
    // time.
    if (m_playing && m_playing != effect) {
        m_playing->stop();
    }
    m_playing = effect;
    effect->play();
}
