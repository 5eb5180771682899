// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QList>
#include <QString>

// One item of a chat paragraph: either a run of text drawn in one of the chat's style slots, or a
// smiley image. Text items refer to their slot by number, so a change of the slot's style
// changes every item that uses it.
struct ChatItem {
    enum class Kind { Text, Smiley };

    Kind kind = Kind::Text;
    QString text;      // a word with its trailing space (text items)
    int slot = 0;      // the style slot, 0..15 (text items)
    bool link = false; // a link word, always in the link slot (text items)
    int smiley = 0;    // the image, 0..17 (smiley items)

    static ChatItem textItem(const QString& text, int slot, bool link = false) {
        return {Kind::Text, text, slot, link, 0};
    }
    static ChatItem smileyItem(int image) { return {Kind::Smiley, QString(), 0, false, image}; }

    bool operator==(const ChatItem&) const = default;
};

// One line of the chat, as the items it is drawn from.
using ChatParagraph = QList<ChatItem>;
