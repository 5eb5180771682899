// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "resources/artwork.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <cmath>

namespace Artwork {
namespace {

// Maps a picture name to its compiled-in resource path; both exists and pixmap go through it, so
// they agree on which file a name means.
QString resourcePath(const QString& name) {
    return QStringLiteral(":/art/%1.svg").arg(name);
}

} // namespace

bool exists(const QString& name) {
    return QFile::exists(resourcePath(name));
}

QPixmap pixmap(const QString& name, const QSize& logicalSize, qreal devicePixelRatio) {
    // The key holds every input that changes the pixels, so the same name at 32x32 with ratio 1
    // and with ratio 2 gets two separate cache entries.
    const QString key = QStringLiteral("art:%1:%2x%3@%4")
                            .arg(name)
                            .arg(logicalSize.width())
                            .arg(logicalSize.height())
                            .arg(devicePixelRatio);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) {
        return cached;
    }
    // Physical pixels are rounded up so the image covers the whole logical area: 33x33 at ratio
    // 1.5 gives 49.5, so 50x50.
    const QSize pixels(int(std::ceil(logicalSize.width() * devicePixelRatio)),
                       int(std::ceil(logicalSize.height() * devicePixelRatio)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(resourcePath(name));
    // A missing or unreadable SVG leaves the transparent fill, which is cached under the key like
    // any rendering.
    if (renderer.isValid()) {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    // With the ratio set, painters draw the pixmap at its logical size rather than its pixel size.
    image.setDevicePixelRatio(devicePixelRatio);
    QPixmap rendered = QPixmap::fromImage(image);
    QPixmapCache::insert(key, rendered);
    return rendered;
}

} // namespace Artwork
