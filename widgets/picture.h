// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QString>
#include <QWidget>

// One of the game's pictures, drawn at the widget's own size and sharp at the screen's pixel
// ratio. It takes no clicks: they go through to what lies beneath.
class Picture : public QWidget {
    Q_OBJECT
public:
    Picture(const QString& objectName, const QString& artwork, const QRect& geometry,
            QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QString m_artwork;
};
