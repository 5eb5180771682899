// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QString>

#include <optional>

// Colours are 32-bit values laid out 0x00BBGGRR. Their text form names one of the named colours
// (clBlack, clRed, ...) or is "$" and 8 upper-case hexadecimal digits.

inline constexpr QChar colourSeparator = QLatin1Char('|');
inline constexpr quint32 clBlack = 0x00000000;
inline constexpr quint32 clRed = 0x000000FF;
inline constexpr quint32 clBlue = 0x00FF0000;

QString colourToText(quint32 colour);

// Reads a colour name in any letter case, a decimal number or "$" and hexadecimal digits.
std::optional<quint32> textToColour(const QString& text);

// A chat or action line and its colour, split at the first "|". Without a "|", or with a colour
// that does not read, the colour is clRed.
struct ColouredText {
    QString text;
    quint32 colour = clRed;
};
ColouredText splitTextColour(const QString& payload);
