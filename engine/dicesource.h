// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QRandomGenerator>

// Where the game's chance comes from: die faces and the first turn of a game. The host seeds one
// source once; tests inject their own.
class DiceSource {
public:
    virtual ~DiceSource() = default;
    virtual int rollDie() = 0;       // 1 to 6, each equally likely
    virtual int chooseStarter() = 0; // 0 or 1, each equally likely
};

class SeededDice : public DiceSource {
public:
    explicit SeededDice(quint32 seed) : m_random(seed) {}
    // Seeded once from the system's entropy.
    SeededDice() : m_random(QRandomGenerator::system()->generate()) {}

    int rollDie() override { return static_cast<int>(m_random.bounded(1, 7)); }
    int chooseStarter() override { return static_cast<int>(m_random.bounded(2)); }

private:
    QRandomGenerator m_random;
};
