// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QString>

#include <functional>
#include <optional>

// A received message split at its first "+": the command word and the payload after it.
// A message without "+" has an empty command word and is ignored by every dispatcher.
struct Command {
    QString word;
    QString payload;
};
Command splitcommand(const QString& message);

// Called with the offending text when a numeric field does not convert; the host logs it,
// a client shows it to the user.
using ConversionErrorHook = std::function<void(const QString& text)>;

// The user-facing text for a field that is not a whole number.
QString conversionerrortext(const QString& text);

// Reads a payload field by field: the next field is the text before the first "+", removed
// together with that "+". When no "+" is left the field reads as empty and the payload stays.
class FieldReader {
public:
    FieldReader(QString payload, ConversionErrorHook onerror);

    // Reads lists of triples: appends the sentinel "+@" so that listended() tells when every
    // entry has been read.
    static FieldReader forlist(const QString& payload, ConversionErrorHook onerror);

    QString text();
    // The next field as a decimal whole number; reports a field that is not one through the
    // hook and gives nothing, so the handler abandons the request.
    std::optional<int> number();
    // The whole remaining payload, for fields that may themselves contain "+".
    QString rest() const { return m_payload; }
    bool listended() const { return m_payload == QLatin1String("@"); }

private:
    QString m_payload;
    ConversionErrorHook m_onerror;
};
