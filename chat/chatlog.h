// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "chat/chatitem.h"
#include "chat/chatstyle.h"
#include "protocol/playername.h"

#include <QList>
#include <QObject>
#include <QString>

#include <array>

// The content of the chat as data: the paragraphs added so far and the 16 style slots their text
// items refer to. A view draws it and follows the signals; nothing here knows about widgets.
//
// A line belongs to a style slot: the client's own system lines to slot 0, the lines of players 1
// to 9 to slots 6 to 14. Every line sets its slot's colour and makes it bold, so all lines of one
// player show the colour of that player's latest line.
class ChatLog : public QObject {
    Q_OBJECT

public:
    static constexpr int slotCount = 16;
    static constexpr int systemSlot = 0;
    static constexpr int linkSlot = 4;
    static constexpr int smileyCount = 18;
    static constexpr int firstSmileyCode = 10;
    static constexpr int minTextSize = 1;
    static constexpr int maxTextSize = 72;
    // How much content the log keeps, counted as characters of text plus one per item. Lines
    // come from the network, so an unlimited log would let a flooding peer take any amount of
    // memory; the oldest lines go first, a tenth of the capacity at a time. This keeps several
    // thousand ordinary lines.
    static constexpr qsizetype defaultCapacity = 1'000'000;
    // How much of one line the chat shows, in characters, a smiley counted as the three
    // characters it is as wide as: the longest text the host relays with its sender's name, the
    // words between them and the blanks the chat adds, about nine lines of the view. The rest of a
    // longer line gives way to one ellipsis. Qt lays a paragraph out whole, at a cost that grows
    // faster than its length for text of mixed directions: a line of 40,000 characters kept a
    // window busy for seconds, and one of this width costs a few milliseconds in any script.
    static constexpr qsizetype maxLineWidth = maxChatTextLength + maxPlayerNameLength + 16;
    static constexpr qsizetype smileyWidth = 3;
    // Link words a line shows as links; later ones show as plain words. Each run of link words is
    // coloured on its own when the view paints, at a cost that grows with the square of the runs
    // in one line, and a link here opens nothing.
    static constexpr int maxLinksPerLine = 20;

    explicit ChatLog(QObject* parent = nullptr);
    explicit ChatLog(qsizetype capacity, QObject* parent = nullptr);

    // Appends one line of player `player` (1 to 9; any other number shows it as a system line)
    // in `colour`. The text's prefix, everything up to its first ":", becomes the first item
    // followed by one space; the rest is cut into words after each space, words containing
    // "http://" or "www." become links, and ":)#" with a two-character code 10..27 becomes a
    // smiley (any other code shows smiley 0). A line wider than maxLineWidth is cut there and
    // ends in "\u2026"; link words past maxLinksPerLine are plain words.
    void addPlayerLine(int player, const QString& text, quint32 colour);
    // Appends one of the client's own lines, in the system colour, as addPlayerLine builds it.
    void addSystemLine(const QString& text);
    // Removes every paragraph; the slots keep their styles.
    void clear();
    // Sets the point size of slots 0..14; sizes outside minTextSize..maxTextSize are clamped.
    void setTextSize(int points);

    const QList<ChatParagraph>& paragraphs() const { return m_paragraphs; }
    const ChatStyle& style(int slot) const { return m_styles.at(slot); }
    qsizetype contentSize() const { return m_contentSize; }
    qsizetype capacity() const { return m_capacity; }
    static ChatStyle initialStyle(int slot);
    // The slot of a player's lines: number + 5 for players 1..9, else the system slot.
    static int slotOf(int player);
    // A word is a link when, in lower case, it contains "http://" or "www.".
    static bool isUrlWord(const QString& word);

signals:
    // A paragraph was appended at the end of paragraphs().
    void paragraphAdded();
    // The first `count` paragraphs were dropped to make room.
    void paragraphsRemoved(int count);
    void styleChanged(int slot);
    void cleared();

private:
    class LineCutter;
    void addLine(int slot, QString text, quint32 colour);
    void addWords(LineCutter& line, QString piece, int slot);
    void setStyle(int slot, const ChatStyle& style);
    static qsizetype sizeOf(const ChatParagraph& paragraph);

    QList<ChatParagraph> m_paragraphs;
    std::array<ChatStyle, slotCount> m_styles;
    qsizetype m_contentSize = 0;
    qsizetype m_capacity;
};
