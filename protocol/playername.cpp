// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "protocol/playername.h"

#include "protocol/colourtext.h"

namespace {

// Combining marks a letter keeps in a name; the scripts that stack marks need no more.
constexpr int maxMarksPerLetter = 4;

bool isInvisibleFormat(char32_t u) {
    return (u >= 0x200B && u <= 0x200F) ||   // zero-width space, joiners, direction marks
           (u >= 0x2028 && u <= 0x202E) ||   // line and paragraph separators, embeddings, overrides
           (u >= 0x2060 && u <= 0x2064) ||   // word joiner and invisible operators
           (u >= 0x2066 && u <= 0x2069) ||   // isolates
           (u >= 0xE0000 && u <= 0xE007F) || // tag characters
           u == 0x061C || u == 0xFEFF ||     // Arabic letter mark, zero-width no-break space
           u == 0x034F ||                    // combining grapheme joiner
           u == 0x115F || u == 0x1160 ||     // Hangul fillers
           u == 0x3164 || u == 0xFFA0;
}

bool isCombiningMark(char32_t u) {
    const QChar::Category category = QChar::category(u);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing;
}

} // namespace

QString cutText(const QString& text, qsizetype length) {
    QString cut = text.left(length);
    if (cut.size() < text.size() && !cut.isEmpty() && cut.back().isHighSurrogate()) {
        cut.chop(1);
    }
    return cut;
}

bool isControlCharacter(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

QString cleanPlayerName(const QString& name) {
    QString cleaned;
    int marks = 0;
    for (qsizetype i = 0; i < name.size() && cleaned.size() < maxPlayerNameLength; ++i) {
        const bool pair =
            name.at(i).isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate();
        const char32_t u =
            pair ? QChar::surrogateToUcs4(name.at(i), name.at(i + 1)) : name.at(i).unicode();
        const QString character = name.sliced(i, pair ? 2 : 1);
        i += pair ? 1 : 0;
        if (u == u'+' || u == u'|' || (u <= 0xFFFF && isControlCharacter(QChar(char16_t(u)))) ||
            isInvisibleFormat(u) || QChar::isSurrogate(u)) {
            cleaned += QLatin1Char('_');
            marks = 0;
            continue;
        }
        marks = isCombiningMark(u) ? marks + 1 : 0;
        if (marks > maxMarksPerLetter) {
            continue;
        }
        // A character that needs two units fits whole or not at all.
        if (cleaned.size() + character.size() > maxPlayerNameLength) {
            break;
        }
        cleaned += character;
    }
    return cleaned;
}

QString cleanChatText(const QString& textWithColour) {
    const qsizetype bar = textWithColour.indexOf(colourSeparator);
    QString cleaned =
        cutText(bar < 0 ? textWithColour : textWithColour.first(bar), maxChatTextLength);
    if (bar >= 0) {
        cleaned += colourSeparator + cutText(textWithColour.sliced(bar + 1), maxColourTextLength);
    }
    for (QChar& c : cleaned) {
        if (isControlCharacter(c)) {
            c = QLatin1Char(' ');
        }
    }
    return cleaned;
}
