// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "server/logfield.h"

#include "protocol/playername.h"

namespace {
constexpr qsizetype maxLoggedCharacters = 80;
} // namespace

QString logField(const QString& text) {
    // Measured before truncation: exactly 80 characters get no ellipsis, while 81 are cut to 80
    // followed by "...".
    const bool cut = text.size() > maxLoggedCharacters;
    QString escaped;
    for (const QChar c : text.left(maxLoggedCharacters)) {
        const char16_t u = c.unicode();
        if (c == QLatin1Char('\n')) {
            escaped += QLatin1String("\\n");
        } else if (c == QLatin1Char('\r')) {
            escaped += QLatin1String("\\r");
        } else if (c == QLatin1Char('\t')) {
            escaped += QLatin1String("\\t");
        } else if (c == QLatin1Char('\\')) {
            // The backslash is doubled so that a literal backslash-n in the text can't pass for an
            // escaped newline.
            escaped += QLatin1String("\\\\");
        } else if (isControlCharacter(c)) {
            escaped += u <= 0x7F ? QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'))
                                 : QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        } else {
            escaped += c;
        }
    }
    return cut ? escaped + QLatin1String("...") : escaped;
}
