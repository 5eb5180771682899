// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "protocol/playername.h"

namespace {

bool isInvisibleFormat(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x200B && u <= 0x200F) || // zero-width space, joiners, direction marks
           (u >= 0x202A && u <= 0x202E) || // embeddings and overrides
           (u >= 0x2060 && u <= 0x2064) || // word joiner and invisible operators
           (u >= 0x2066 && u <= 0x2069) || // isolates
           u == 0x061C || u == 0xFEFF;     // Arabic letter mark, zero-width no-break space
}

} // namespace

bool isControlCharacter(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

QString cleanPlayerName(const QString& name) {
    QString cleaned = name.left(maxPlayerNameLength);
    // Never keep half of a character that needs two UTF-16 units.
    if (!cleaned.isEmpty() && cleaned.back().isHighSurrogate()) {
        cleaned.chop(1);
    }
    for (QChar& c : cleaned) {
        if (c == QLatin1Char('+') || c == QLatin1Char('|') || isControlCharacter(c) ||
            isInvisibleFormat(c)) {
            c = QLatin1Char('_');
        }
    }
    return cleaned;
}

QString cleanChatText(const QString& text) {
    QString cleaned = text;
    for (QChar& c : cleaned) {
        if (isControlCharacter(c)) {
            c = QLatin1Char(' ');
        }
    }
    return cleaned;
}
