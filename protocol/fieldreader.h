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
Command splitCommand(const QString& message);

// Called with the offending text when a numeric field does not convert; the host logs it,
// a client shows it to the user.
using ConversionErrorHook = std::function<void(const QString& text)>;

// The user-facing text for a field that is not a whole number.
QString conversionErrorText(const QString& text);

// Reads a payload field by field: the next field is the text before the first "+", removed
// together with that "+". When no "+" is left the field reads as empty and the payload stays.
class FieldReader {
public:
    FieldReader(QString payload, ConversionErrorHook onError);

    // Reads lists of triples: appends the sentinel "+@" so that listEnded() tells when every
    // entry has been read.
    static FieldReader forList(const QString& payload, ConversionErrorHook onError);

    QString text();
    // The next field as a decimal whole number; reports a field that is not one through the
    // hook and gives nothing, so the handler abandons the request.
    std::optional<int> number();
    // The next field as a decimal whole number, or `fallback` when it is not one; for the fields
    // that have a default instead of an error.
    int numberOr(int fallback);
    // The whole remaining payload, for fields that may themselves contain "+".
    QString rest() const { return m_payload; }
    bool listEnded() const { return m_payload == QLatin1String("@"); }

private:
    QString m_payload;
    ConversionErrorHook m_onError;
};
