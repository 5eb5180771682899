// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "protocol/gamevalues.h"

#include <QDialog>

class QLineEdit;

// The host's window for starting a game: the score to play to, stepped from 1 to 10 by the
// arrows (or the Up and Down keys), and the start image (or Return) that asks for the game.
class GameStartWindow : public QDialog {
    Q_OBJECT
public:
    explicit GameStartWindow(QWidget* parent = nullptr);

    int playToScore() const { return m_playToScore; }
    // Shows `score` clamped to 1..10, the range the arrows offer; a stored setting may lie
    // outside it.
    void setPlayToScore(int score);

signals:
    // A game to `playToScore` was asked for; the window has already hidden.
    void startRequested(int playToScore);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* makeArrows();
    void start();

    QLineEdit* m_field = nullptr;
    int m_playToScore = defaultPlayToScore;
};
