// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/ui/artimage.h"

#include "resources/artwork.h"

#include <QMouseEvent>
#include <QPainter>

ArtImage::ArtImage(const QString& objectName, const QString& art, const QRect& geometry,
                   QWidget* parent)
    : QWidget(parent), m_art(art) {
    setObjectName(objectName);
    setGeometry(geometry);
    setAttribute(Qt::WA_TranslucentBackground);
    // Starts unclickable, so a new picture lets mouse events through until setClickable(true).
    setClickable(false);
}

void ArtImage::setArt(const QString& art) {
    // Repaints only when the picture really changes.
    if (art != m_art) {
        m_art = art;
        update();
    }
}

void ArtImage::setClickable(bool clickable) {
    m_clickable = clickable;
    setAttribute(Qt::WA_TransparentForMouseEvents, !clickable);
}

void ArtImage::paintEvent(QPaintEvent*) {
    // An empty picture name draws nothing and leaves the background translucent.
    if (m_art.isEmpty()) {
        return;
    }
    QPainter painter(this);
    // The pixmap is asked for at the widget's own size and pixel ratio, so drawn at 0,0 it fills
    // the widget.
    painter.drawPixmap(0, 0, Artwork::pixmap(m_art, size(), devicePixelRatioF()));
}

void ArtImage::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the picture is no click, so dragging off cancels it.
    if (m_clickable && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint())) {
        emit clicked();
    }
}
