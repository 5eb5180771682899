// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "engine/dicesource.h"

#include <QList>

// Dice that throw the faces a test lists, in order, and then fall back to a seeded source.
class ScriptedDice : public DiceSource {
public:
    explicit ScriptedDice(quint32 seed = 7) : m_fallback(seed) {}

    int rollDie() override { return faces.isEmpty() ? m_fallback.rollDie() : faces.takeFirst(); }
    int chooseStarter() override {
        return starters.isEmpty() ? m_fallback.chooseStarter() : starters.takeFirst();
    }

    QList<int> faces;
    QList<int> starters;

private:
    SeededDice m_fallback;
};
