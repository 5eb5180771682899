// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "protocol/fieldreader.h"

#include <utility>

// Splits at the first "+" only: "CMD_chat+1+hi|clRed" gives the word "CMD_chat" and the payload
// "1+hi|clRed", whose later "+" are left for a FieldReader to read.
Command splitCommand(const QString& message) {
    const qsizetype plus = message.indexOf(QLatin1Char('+'));
    if (plus < 0) {
        return {QString(), message};
    }
    return {message.first(plus), message.sliced(plus + 1)};
}

QString conversionErrorText(const QString& text) {
    return QStringLiteral("'%1' is not a valid integer value.").arg(text);
}

FieldReader::FieldReader(QString payload, ConversionErrorHook onError)
    : m_payload(std::move(payload)), m_onError(std::move(onError)) {}

FieldReader FieldReader::forList(const QString& payload, ConversionErrorHook onError) {
    // For example, "1+Ann+0" becomes "1+Ann+0+@", and after three text() calls only "@" is left,
    // so listEnded() is true. An empty payload becomes "+@", which yields one empty field first.
    return FieldReader(payload + QStringLiteral("+@"), std::move(onError));
}

QString FieldReader::text() {
    const qsizetype plus = m_payload.indexOf(QLatin1Char('+'));
    if (plus < 0) {
        return QString();
    }
    QString field = m_payload.first(plus);
    m_payload.remove(0, plus + 1);
    return field;
}

int FieldReader::numberOr(int fallback) {
    bool ok = false;
    // Reports nothing through the hook. When no "+" is left the field reads as empty, so this
    // gives the fallback.
    const int value = text().toInt(&ok, 10);
    return ok ? value : fallback;
}

std::optional<int> FieldReader::number() {
    const QString field = text();
    bool ok = false;
    const int value = field.toInt(&ok, 10);
    if (!ok) {
        if (m_onError) {
            // The hook gets the field's own text, which is empty when the payload had no "+" left.
            m_onError(field);
        }
        return std::nullopt;
    }
    return value;
}
