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

void ImageButton::setHaloShown(bool shown) {
    if (shown != m_haloShown) {
        m_haloShown = shown;
        update();
    }
}

void ImageButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPoint offset = isDown() && m_shiftedWhileDown ? QPoint(1, 1) : QPoint(0, 0);
    painter.drawPixmap(offset, Artwork::pixmap(m_artwork, size(), devicePixelRatioF()));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // Pens in logical pixels, so that both marks keep their weight at any scale factor.
    if (m_haloShown) {
        painter.setPen(QPen(QColor(255, 214, 74), 3));
        painter.drawEllipse(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }
    if (hasFocus()) {
        // Light inside dark, so that the frame shows on the wood, the felt and the pieces.
        const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.setPen(QPen(QColor(20, 20, 20), 2));
        painter.drawRoundedRect(frame, 4, 4);
        painter.setPen(QPen(Qt::white, 2, Qt::DashLine));
        painter.drawRoundedRect(frame.adjusted(2, 2, -2, -2), 3, 3);
    }
}
