// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "chat/ui/smileyobject.h"

#include "resources/artwork.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

SmileyObject::SmileyObject(QObject* parent) : QObject(parent) {}

// Characters whose format comes from format() are sized and drawn by this object's intrinsicSize
// and drawObject only once this has run for their document.
void SmileyObject::install(QTextDocument* document) {
    document->documentLayout()->registerHandler(objectType, this);
}

// Picture i is loaded under the name smiley followed by i + ChatLog::firstSmileyCode. Until this
// has run, every picture is a null pixmap.
void SmileyObject::setDevicePixelRatio(qreal devicePixelRatio) {
    m_ratio = devicePixelRatio;
    for (int image = 0; image < ChatLog::smileyCount; ++image) {
        const QString name = QStringLiteral("smiley%1").arg(image + ChatLog::firstSmileyCode);
        m_pictures[image] = Artwork::pixmap(name, size, devicePixelRatio);
    }
}

QTextCharFormat SmileyObject::format(int image) {
    QTextCharFormat format;
    format.setObjectType(objectType);
    format.setProperty(imageProperty, image);
    return format;
}

// Every smiley takes the same fixed size whatever its format, so laying out a line never looks at
// a picture.
QSizeF SmileyObject::intrinsicSize(QTextDocument*, int, const QTextFormat&) {
    return size;
}

void SmileyObject::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                              const QTextFormat& format) {
    const int image = format.intProperty(imageProperty);
    // An image number outside 0 to smileyCount - 1 draws nothing but still takes its space in the
    // line.
    if (image >= 0 && image < ChatLog::smileyCount) {
        painter->drawPixmap(rect.topLeft(), m_pictures[image]);
    }
}
