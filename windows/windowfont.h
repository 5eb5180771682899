// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QFont>

// The text of the windows beside the main window: the desktop's font family at 12 pixels. Their
// sizes are fixed, so their text must not grow with the desktop's font size and push controls
// out of sight.
inline QFont windowFont() {
    QFont font;
    font.setPixelSize(12);
    return font;
}
