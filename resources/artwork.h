// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// The game's pictures. Each is an SVG file compiled into the program as ":/art/<name>.svg" and
// drawn for a logical size at a device pixel ratio, so it stays sharp on any screen.
namespace Artwork {

// The picture `name` (for example "zorble_red") rendered to `logicalSize` at `devicePixelRatio`;
// the pixmap carries that ratio. Rendered pictures are cached. A name without a picture gives a
// transparent pixmap of the size.
QPixmap pixmap(const QString& name, const QSize& logicalSize, qreal devicePixelRatio);

// Whether a picture of that name is compiled in.
bool exists(const QString& name);

} // namespace Artwork
