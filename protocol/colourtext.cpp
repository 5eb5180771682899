// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "protocol/colourtext.h"

#include <array>

namespace {

// A colour name and its 32-bit value. The converters below search these rows both by name and by
// value.
struct NamedColour {
    const char* name;
    quint32 value;
};

// The desktop's system colours take the values 0x80000000 upwards in this order.
constexpr std::array<const char*, 25> systemColourNames{
    "clScrollBar",    "clBackground",  "clActiveCaption", "clInactiveCaption",
    "clMenu",         "clWindow",      "clWindowFrame",   "clMenuText",
    "clWindowText",   "clCaptionText", "clActiveBorder",  "clInactiveBorder",
    "clAppWorkSpace", "clHighlight",   "clHighlightText", "clBtnFace",
    "clBtnShadow",    "clGrayText",    "clBtnText",       "clInactiveCaptionText",
    "clBtnHighlight", "cl3DDkShadow",  "cl3DLight",       "clInfoText",
    "clInfoBk"};

// These names are tried before the system colours in both directions, so every value listed here
// always turns back into its own name.
constexpr std::array<NamedColour, 17> fixedColours{{
    {"clBlack", 0x00000000},
    {"clMaroon", 0x00000080},
    {"clGreen", 0x00008000},
    {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},
    {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},
    {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0},
    {"clRed", 0x000000FF},
    {"clLime", 0x0000FF00},
    {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},
    {"clFuchsia", 0x00FF00FF},
    {"clAqua", 0x00FFFF00},
    {"clWhite", 0x00FFFFFF},
    {"clNone", 0x1FFFFFFF},
}};

constexpr quint32 firstSystemColour = 0x80000000;

} // namespace

// Tries the fixed names, then the system range, then falls back to "$" and eight upper-case hex
// digits: 0x80000003 gives "clInactiveCaption" (index 3), and 0x12AB gives "$000012AB".
QString colourToText(quint32 colour) {
    for (const NamedColour& named : fixedColours) {
        if (named.value == colour) {
            return QLatin1String(named.name);
        }
    }
    // The range is the 25 system names, 0x80000000 up to but not including 0x80000019.
    if (colour >= firstSystemColour && colour < firstSystemColour + systemColourNames.size()) {
        return QLatin1String(systemColourNames[colour - firstSystemColour]);
    }
    return QStringLiteral("$%1").arg(colour, 8, 16, QLatin1Char('0')).toUpper();
}

// Names match in any letter case. Otherwise "$" marks hexadecimal, anything else is decimal, and
// text that parses as neither gives nullopt.
std::optional<quint32> textToColour(const QString& text) {
    for (const NamedColour& named : fixedColours) {
        if (text.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0) {
            return named.value;
        }
    }
    for (quint32 i = 0; i < systemColourNames.size(); ++i) {
        if (text.compare(QLatin1String(systemColourNames[i]), Qt::CaseInsensitive) == 0) {
            return firstSystemColour + i;
        }
    }
    bool ok = false;
    quint32 value = 0;
    if (text.startsWith(QLatin1Char('$'))) {
        value = text.sliced(1).toUInt(&ok, 16);
    } else {
        value = text.toUInt(&ok, 10);
        // For example, "-2147483647" fails as unsigned but parses as int and casts to 0x80000001,
        // which colourToText names clBackground.
        if (!ok) {
            // A negative decimal is a valid 32-bit colour too (the system colours are negative).
            const int signedValue = text.toInt(&ok, 10);
            value = static_cast<quint32>(signedValue);
        }
    }
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

// The text before the first separator is kept with the colour after it; a payload with no
// separator, or a colour that does not parse, is shown in clRed.
ColouredText splitTextColour(const QString& payload) {
    const qsizetype bar = payload.indexOf(colourSeparator);
    if (bar < 0) {
        return {payload, clRed};
    }
    return {payload.first(bar), textToColour(payload.sliced(bar + 1)).value_or(clRed)};
}
