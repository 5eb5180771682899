// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QString>
#include <QWidget>

// A seat's points as a row of tokens growing to the right, 21 pixels per point; no points give
// an empty strip of width 0.
class TokenStrip : public QWidget {
    Q_OBJECT
public:
    TokenStrip(const QString& art, const QPoint& topLeft, QWidget* parent);

    void setScore(int score);
    int score() const { return m_score; }
    void setArt(const QString& art);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_art;
    int m_score = 0;
};
