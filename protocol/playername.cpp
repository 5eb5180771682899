// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "protocol/playername.h"

QString cleanPlayerName(const QString& name) {
    QString cleaned = name.left(maxPlayerNameLength);
    // Never keep half of a character that needs two UTF-16 units.
    if (!cleaned.isEmpty() && cleaned.back().isHighSurrogate()) {
        cleaned.chop(1);
    }
    for (QChar& c : cleaned) {
        if (c == QLatin1Char('+') || c == QLatin1Char('|') || c.unicode() < 0x20 ||
            c.unicode() == 0x7F) {
            c = QLatin1Char('_');
        }
    }
    return cleaned;
}
