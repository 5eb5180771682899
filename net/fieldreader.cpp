// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "net/fieldreader.h"

#include <utility>

// Example: "CMD_chat+3+hi" gives word "CMD_chat" and payload "3+hi"; only the first "+" splits.
Command splitcommand(const QString& message) {
    const qsizetype plus = message.indexOf(QLatin1Char('+'));
    if (plus < 0) {
        return {QString(), message};
    }
    return {message.first(plus), message.sliced(plus + 1)};
}

QString conversionerrortext(const QString& text) {
    return QStringLiteral("'%1' is not a valid integer value.").arg(text);
}

FieldReader::FieldReader(QString payload, ConversionErrorHook onerror)
    : m_payload(std::move(payload)), m_onerror(std::move(onerror)) {}

FieldReader FieldReader::forlist(const QString& payload, ConversionErrorHook onerror) {
    // Example: payload "1+a+0" becomes "1+a+0+@", three text() calls leave "@", and listended()
    // turns true.
    return FieldReader(payload + QStringLiteral("+@"), std::move(onerror));
}

QString FieldReader::text() {
    const qsizetype plus = m_payload.indexOf(QLatin1Char('+'));
    if (plus < 0) {
        return QString();
    }
    QString field = m_payload.first(plus);
    // Removing plus + 1 characters drops the field and its "+", so repeated calls walk the payload
    // from left to right.
    m_payload.remove(0, plus + 1);
    return field;
}

std::optional<int> FieldReader::number() {
    const QString field = text();
    bool ok = false;
    const int value = field.toInt(&ok, 10);
    // A field read when no "+" is left comes back empty and fails here as well, so a missing field
    // is reported like a bad number.
    if (!ok) {
        if (m_onerror) {
            m_onerror(field);
        }
        return std::nullopt;
    }
    return value;
}
