// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "widgets/imagebutton.h"

#include "resources/artwork.h"

#include <QPainter>

ImageButton::ImageButton(const QString& artwork, QWidget* parent)
    : QAbstractButton(parent), m_artwork(artwork) {
    setFocusPolicy(Qt::NoFocus);
}

void ImageButton::setArtwork(const QString& artwork) {
    if (artwork != m_artwork) {
        m_artwork = artwork;
        update();
    }
}

QSize ImageButton::sizeHint() const {
    return QSize(27, 20);
}

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPoint offset = isDown() && m_shiftedWhileDown ? QPoint(1, 1) : QPoint(0, 0);
    painter.drawPixmap(offset, Artwork::pixmap(m_artwork, size(), devicePixelRatioF()));
}
