// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "chat/ui/qtcolour.h"

#include <array>

namespace {

// A palette entry, group and role, that one system colour value is read from.
struct SystemColour {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The nearest palette role for each system colour, in the order of their values.
constexpr std::array<SystemColour, 25> systemColours{{
    {QPalette::Active, QPalette::Button},            // clScrollBar
    {QPalette::Active, QPalette::Window},            // clBackground
    {QPalette::Active, QPalette::Highlight},         // clActiveCaption
    {QPalette::Inactive, QPalette::Highlight},       // clInactiveCaption
    {QPalette::Active, QPalette::Window},            // clMenu
    {QPalette::Active, QPalette::Base},              // clWindow
    {QPalette::Active, QPalette::Shadow},            // clWindowFrame
    {QPalette::Active, QPalette::WindowText},        // clMenuText
    {QPalette::Active, QPalette::Text},              // clWindowText
    {QPalette::Active, QPalette::HighlightedText},   // clCaptionText
    {QPalette::Active, QPalette::Button},            // clActiveBorder
    {QPalette::Inactive, QPalette::Button},          // clInactiveBorder
    {QPalette::Active, QPalette::Dark},              // clAppWorkSpace
    {QPalette::Active, QPalette::Highlight},         // clHighlight
    {QPalette::Active, QPalette::HighlightedText},   // clHighlightText
    {QPalette::Active, QPalette::Button},            // clBtnFace
    {QPalette::Active, QPalette::Dark},              // clBtnShadow
    {QPalette::Disabled, QPalette::Text},            // clGrayText
    {QPalette::Active, QPalette::ButtonText},        // clBtnText
    {QPalette::Inactive, QPalette::HighlightedText}, // clInactiveCaptionText
    {QPalette::Active, QPalette::Light},             // clBtnHighlight
    {QPalette::Active, QPalette::Shadow},            // cl3DDkShadow
    {QPalette::Active, QPalette::Midlight},          // cl3DLight
    {QPalette::Active, QPalette::ToolTipText},       // clInfoText
    {QPalette::Active, QPalette::ToolTipBase},       // clInfoBk
}};

// System colour n has the value firstSystemColour + n and is looked up at index n of
// systemColours, so the 25 entries cover 0x80000000 to 0x80000018.
constexpr quint32 firstSystemColour = 0x80000000;

} // namespace

// The first test keeps the unsigned subtraction from wrapping. In range, the palette decides:
// 0x80000005 is index 5, the Active Base colour. Any other value is split into bytes, red lowest:
// 0x00FF8040 gives red 0x40, green 0x80, blue 0xFF. A value just past the table, such as
// 0x80000019, is read as bytes too and gives red 0x19, green 0 and blue 0.
QColor toQColor(quint32 colour, const QPalette& palette) {
    if (colour >= firstSystemColour && colour - firstSystemColour < systemColours.size()) {
        const SystemColour& system = systemColours[colour - firstSystemColour];
        return palette.color(system.group, system.role);
    }
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

// Alpha is dropped and the high byte is always zero, so the result never falls in the system
// colour range. toQColor gives back the same red, green and blue as an opaque colour.
quint32 fromQColor(const QColor& colour) {
    return quint32(colour.red()) | quint32(colour.green()) << 8 | quint32(colour.blue()) << 16;
}
