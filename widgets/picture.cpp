// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "widgets/picture.h"

#include "resources/artwork.h"

#include <QPainter>

Picture::Picture(const QString& objectName, const QString& artwork, const QRect& geometry,
                 QWidget* parent)
    : QWidget(parent), m_artwork(artwork) {
    setObjectName(objectName);
    setGeometry(geometry);
    // The translucent background lets whatever lies beneath show through the picture's transparent
    // parts.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Picture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Asked for at the widget's current size and ratio on every paint, so a resize or a screen
    // change redraws it sharp.
    painter.drawPixmap(0, 0, Artwork::pixmap(m_artwork, size(), devicePixelRatioF()));
}
