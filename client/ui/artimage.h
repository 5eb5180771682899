// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QString>
#include <QWidget>

// A picture on the board that may take clicks: it draws one of the game's pictures at its own
// size, sharp at the screen's pixel ratio, and reports a left click.
class ArtImage : public QWidget {
    Q_OBJECT
public:
    ArtImage(const QString& objectName, const QString& art, const QRect& geometry, QWidget* parent);

    void setArt(const QString& art);
    QString art() const { return m_art; }
    // Pictures that do not take clicks let them through to what lies beneath.
    void setClickable(bool clickable);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_art;
    bool m_clickable = false;
};
