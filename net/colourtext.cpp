// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "net/colourtext.h"

#include <array>

namespace {

struct NamedColour {
    const char* name;
    quint32 value;
};

// The desktop's system colours take the values 0x80000000 upwards in this order.
constexpr std::array<const char*, 25> systemcolournames{
    "clScrollBar",    "clBackground",  "clActiveCaption", "clInactiveCaption",
    "clMenu",         "clWindow",      "clWindowFrame",   "clMenuText",
    "clWindowText",   "clCaptionText", "clActiveBorder",  "clInactiveBorder",
    "clAppWorkSpace", "clHighlight",   "clHighlightText", "clBtnFace",
    "clBtnShadow",    "clGrayText",    "clBtnText",       "clInactiveCaptionText",
    "clBtnHighlight", "cl3DDkShadow",  "cl3DLight",       "clInfoText",
    "clInfoBk"};

constexpr std::array<NamedColour, 17> fixedcolours{{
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

constexpr quint32 firstsystemcolour = 0x80000000;

} // namespace

// A value found in the fixed table gives its name first, then the system range maps by offset
// (0x80000002 gives "clActiveCaption"), and anything else becomes "$" and eight hex digits; for
// example, 255 matches clRed while 256 gives "$00000100".
QString colourtotext(quint32 colour) {
    for (const NamedColour& named : fixedcolours) {
        if (named.value == colour) {
            return QLatin1String(named.name);
        }
    }
    // The upper bound excludes the count, so only the 25 listed names map and 0x80000019 upwards
    // takes the hex form.
    if (colour >= firstsystemcolour && colour < firstsystemcolour + systemcolournames.size()) {
        return QLatin1String(systemcolournames[colour - firstsystemcolour]);
    }
    // toUpper is applied to the whole string so the hex digits a to f, which arg writes in lower
    // case, come out upper case.
    return QStringLiteral("$%1").arg(colour, 8, 16, QLatin1Char('0')).toUpper();
}

// Names match in any letter case and are tried before numbers: fixed names first, then system
// names, each giving 0x80000000 plus its position in the list.
std::optional<quint32> texttocolour(const QString& text) {
    for (const NamedColour& named : fixedcolours) {
        if (text.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0) {
            return named.value;
        }
    }
    for (quint32 i = 0; i < systemcolournames.size(); ++i) {
        if (text.compare(QLatin1String(systemcolournames[i]), Qt::CaseInsensitive) == 0) {
            return firstsystemcolour + i;
        }
    }
    bool ok = false;
    quint32 value = 0;
    // A "$" prefix reads the rest as hex; otherwise the text is read as decimal, first unsigned
    // and then signed, so "-1" gives 0xFFFFFFFF and text with no digits gives nothing.
    if (text.startsWith(QLatin1Char('$'))) {
        value = text.sliced(1).toUInt(&ok, 16);
    } else {
        value = text.toUInt(&ok, 10);
        if (!ok) {
            // A negative decimal is a valid 32-bit colour too (the system colours are negative).
            const int signedvalue = text.toInt(&ok, 10);
            value = static_cast<quint32>(signedvalue);
        }
    }
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

ColouredText splittextcolour(const QString& payload) {
    const qsizetype bar = payload.indexOf(colourseparator);
    if (bar < 0) {
        return {payload, clRed};
    }
    // Only the first separator splits, so text that itself contains the separator is cut there; a
    // colour part that does not read falls back to clRed.
    return {payload.first(bar), texttocolour(payload.sliced(bar + 1)).value_or(clRed)};
}
