// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "chat/chatlog.h"

#include "chat/chatcolours.h"
#include "protocol/playername.h"

#include <algorithm>

namespace {

constexpr quint32 clNavy = 0x00800000;
constexpr quint32 clMaroon = 0x00000080;
constexpr quint32 clGreen = 0x00008000;
constexpr quint32 clSilver = 0x00C0C0C0;
// The desktop's window-text colour; the view resolves it from the palette.
constexpr quint32 clWindowText = 0x80000008;

const QString smileyMarker = QStringLiteral(":)#");
constexpr qsizetype smileyCodeLength = 2;

// Two decimal digits naming a smiley, as its image index; anything else is image 0.
int smileyImage(const QString& code) {
    const bool twoDigits =
        code.size() == smileyCodeLength && std::all_of(code.begin(), code.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
    if (!twoDigits) {
        return 0;
    }
    const int value = code.toInt();
    if (value < ChatLog::firstSmileyCode ||
        value >= ChatLog::firstSmileyCode + ChatLog::smileyCount) {
        return 0;
    }
    return value - ChatLog::firstSmileyCode;
}

} // namespace

// Builds one paragraph until it is as wide as the chat shows a line: the item that reaches the
// width is cut there (never between the two halves of a character), nothing after it is taken,
// and the paragraph ends in an ellipsis.
class ChatLog::LineCutter {
public:
    explicit LineCutter(int slot) : m_slot(slot) {}

    bool full() const { return m_cut; }
    bool roomForLink() const { return m_links < maxLinksPerLine; }

    // Appends as much of `text` as fits.
    void addText(const QString& text, int slot, bool link = false) {
        if (m_cut) {
            return;
        }
        const QString taken = cutText(text, m_room);
        m_cut = taken.size() < text.size();
        m_room -= taken.size();
        m_links += link ? 1 : 0;
        if (!taken.isEmpty()) {
            m_paragraph.append(ChatItem::textItem(taken, slot, link));
        }
    }

    void addSmiley(int image) {
        if (m_cut || m_room < smileyWidth) {
            m_cut = true;
            return;
        }
        m_room -= smileyWidth;
        m_paragraph.append(ChatItem::smileyItem(image));
    }

    ChatParagraph take() {
        if (m_cut) {
            m_paragraph.append(ChatItem::textItem(QStringLiteral("\u2026"), m_slot));
        }
        return std::move(m_paragraph);
    }

private:
    ChatParagraph m_paragraph;
    qsizetype m_room = maxLineWidth;
    int m_slot;
    int m_links = 0;
    bool m_cut = false;
};

ChatLog::ChatLog(QObject* parent) : ChatLog(defaultCapacity, parent) {}

ChatLog::ChatLog(qsizetype capacity, QObject* parent) : QObject(parent), m_capacity(capacity) {
    for (int slot = 0; slot < slotCount; ++slot) {
        m_styles[slot] = initialStyle(slot);
    }
}

ChatStyle ChatLog::initialStyle(int slot) {
    switch (slot) {
    case 0:
        return {clBlue, false, false, false, 10};
    case 1:
        return {clBlue, true, false, false, 10};
    case 2:
        return {clNavy, true, false, false, 10};
    case 3:
        return {clMaroon, false, true, false, 10};
    case 4:
    case 5:
        return {clGreen, false, false, true, 10};
    case 6:
    case 7:
        return {clSilver, false, false, false, 10};
    default:
        return {clWindowText, false, false, false, 10};
    }
}

int ChatLog::slotOf(int player) {
    return player >= 1 && player <= maxPlayers ? player + 5 : systemSlot;
}

bool ChatLog::isUrlWord(const QString& word) {
    return word.contains(QLatin1String("http://"), Qt::CaseInsensitive) ||
           word.contains(QLatin1String("www."), Qt::CaseInsensitive);
}

void ChatLog::addPlayerLine(int player, const QString& text, quint32 colour) {
    addLine(slotOf(player), text, colour);
}

void ChatLog::addSystemLine(const QString& text) {
    addLine(systemSlot, text, systemColour);
}

void ChatLog::addLine(int slot, QString text, quint32 colour) {
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const QString prefix = colon < 0 ? QString() : text.first(colon + 1);
    text.remove(0, prefix.size());

    ChatStyle style = m_styles[slot];
    style.colour = colour;
    style.bold = true;
    setStyle(slot, style);

    LineCutter cutter(slot);
    cutter.addText(prefix + QLatin1Char(' '), slot);
    qsizetype start = 0;
    for (qsizetype marker = text.indexOf(smileyMarker); marker >= 0 && !cutter.full();
         marker = text.indexOf(smileyMarker, start)) {
        addWords(cutter, text.sliced(start, marker - start), slot);
        // Fewer than two characters are taken when the text ends sooner.
        const QString code = text.mid(marker + smileyMarker.size(), smileyCodeLength);
        start = marker + smileyMarker.size() + code.size();
        cutter.addSmiley(smileyImage(code));
    }
    if (start < text.size()) {
        addWords(cutter, text.sliced(start), slot);
    }
    ChatParagraph paragraph = cutter.take();

    m_contentSize += sizeOf(paragraph);
    m_paragraphs.append(std::move(paragraph));
    emit paragraphAdded();

    // Over the capacity, the oldest tenth goes at once: removing lines at the top makes a view
    // lay out everything below them again, which must not happen on every line. The newest
    // paragraph always stays, however large it is.
    if (m_contentSize <= m_capacity) {
        return;
    }
    const qsizetype keep = m_capacity - m_capacity / 10;
    int removed = 0;
    while (m_contentSize > keep && m_paragraphs.size() > 1) {
        m_contentSize -= sizeOf(m_paragraphs.first());
        m_paragraphs.removeFirst();
        ++removed;
    }
    if (removed > 0) {
        emit paragraphsRemoved(removed);
    }
}

void ChatLog::addWords(LineCutter& line, QString piece, int slot) {
    // Every word keeps its trailing space, so a run of spaces gives one-space items.
    piece += QLatin1Char(' ');
    qsizetype start = 0;
    while (start < piece.size() && !line.full()) {
        const qsizetype end = piece.indexOf(QLatin1Char(' '), start) + 1;
        const QString word = piece.sliced(start, end - start);
        start = end;
        if (line.roomForLink() && isUrlWord(word)) {
            line.addText(word, linkSlot, true);
        } else {
            line.addText(word, slot);
        }
    }
}

void ChatLog::clear() {
    m_paragraphs.clear();
    m_contentSize = 0;
    emit cleared();
}

void ChatLog::setTextSize(int points) {
    const int size = std::clamp(points, minTextSize, maxTextSize);
    for (int slot = 0; slot < slotCount - 1; ++slot) {
        ChatStyle style = m_styles[slot];
        style.pointSize = size;
        setStyle(slot, style);
    }
}

void ChatLog::setStyle(int slot, const ChatStyle& style) {
    if (m_styles[slot] == style) {
        return;
    }
    m_styles[slot] = style;
    emit styleChanged(slot);
}

qsizetype ChatLog::sizeOf(const ChatParagraph& paragraph) {
    qsizetype size = 0;
    for (const ChatItem& item : paragraph) {
        size += item.text.size() + 1;
    }
    return size;
}
