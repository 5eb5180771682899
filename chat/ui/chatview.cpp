// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "chat/ui/chatview.h"

#include "chat/chatcolours.h"
#include "chat/chatlog.h"
#include "chat/ui/qtcolour.h"
#include "chat/ui/smileyobject.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const QString chatFontFamily = QStringLiteral("Arial");

// Every link word carries this one anchor: the hand cursor shows over links and a click opens
// nothing. A target per word would give the document a text format per distinct word, kept until
// the document is cleared, so a peer's unique links would grow memory without bound.
const QString linkAnchor = QStringLiteral("chat-link");

// Whether text in one style is laid out exactly as in the other: everything but the colour.
bool sameLayout(const ChatStyle& one, ChatStyle other) {
    other.colour = one.colour;
    return one == other;
}

// Text that QTextCursor would turn into a paragraph or frame break. A chat line is exactly one
// paragraph, whatever a peer sends, so these become spaces; the object character is reserved
// for the smiley images.
QString sanitised(QString text) {
    for (QChar& c : text) {
        switch (c.unicode()) {
        case u'\n':
        case u'\r':
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case QChar::ObjectReplacementCharacter:
        case 0xFDD0: // begin of frame
        case 0xFDD1: // end of frame
            c = QLatin1Char(' ');
            break;
        default:
            break;
        }
    }
    return text;
}

// Where a word ends for selection by double-click.
bool isWordDelimiter(QChar c) {
    return QStringView(u" .;,:(){}\"").contains(c) || c == QChar::ObjectReplacementCharacter;
}

} // namespace

ChatView::ChatView(ChatLog* log, QWidget* parent)
    : QTextBrowser(parent), m_log(log), m_smileys(new SmileyObject(this)) {
    setObjectName(QStringLiteral("mainchat"));
    setFrameShape(QFrame::NoFrame);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setTracking(true);
    QPalette colours = palette();
    const QColor background = toQColor(chatBackground, colours);
    colours.setColor(QPalette::Base, background);
    colours.setColor(QPalette::Window, background);
    setPalette(colours);
    // A long session must not keep an undo history of every line.
    document()->setUndoRedoEnabled(false);
    for (int slot = 0; slot < ChatLog::slotCount; ++slot) {
        m_formatted[slot] = m_log->style(slot);
    }
    setUpDocument();

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("popup_mainchat"));
    m_selectAllAction = m_menu->addAction(QStringLiteral("Select All"));
    m_copyAction = m_menu->addAction(QStringLiteral("Copy"));
    // Shown in the menu only: the view handles Ctrl+C and Ctrl+Insert as keys, so the shortcut
    // cannot clash with another window's.
    m_copyAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    m_copyAction->setShortcutContext(Qt::WidgetShortcut);
    m_clearAction = m_menu->addAction(QStringLiteral("Clear Main Chat"));
    m_menu->addSeparator();
    m_scrollChatOffAction = m_menu->addAction(QStringLiteral("Scroll Chat Off"));
    m_scrollChatOffAction->setCheckable(true);
    m_scrollChatOffAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m_scrollChatOffAction->setShortcutContext(Qt::WidgetShortcut);

    connect(m_selectAllAction, &QAction::triggered, this, [this] {
        selectAll();
        viewport()->update();
    });
    connect(m_copyAction, &QAction::triggered, this, &QTextEdit::copy);
    connect(m_clearAction, &QAction::triggered, this, &ChatView::clearMainChatRequested);
    connect(m_scrollChatOffAction, &QAction::toggled, this, &ChatView::setScrollChatOff);

    connect(m_log, &ChatLog::paragraphAdded, this, &ChatView::paragraphAdded);
    connect(m_log, &ChatLog::paragraphsRemoved, this, &ChatView::removeParagraphs);
    connect(m_log, &ChatLog::styleChanged, this, &ChatView::slotStyleChanged);
    connect(m_log, &ChatLog::cleared, this, [this] {
        m_pending = 0;
        clearDocument();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ChatView::queueRefresh);
    m_pending = m_log->paragraphs().size();
    refresh();
}

void ChatView::setScrollChatOff(bool off) {
    if (off == m_scrollChatOff) {
        return;
    }
    m_scrollChatOff = off;
    m_scrollChatOffAction->setChecked(off);
    emit scrollChatOffChanged(off);
}

void ChatView::setUpDocument() {
    QTextDocument* doc = document();
    doc->setDocumentMargin(0);
    QTextFrameFormat frame = doc->rootFrame()->frameFormat();
    frame.setLeftMargin(sideMargin);
    frame.setRightMargin(sideMargin);
    doc->rootFrame()->setFrameFormat(frame);
    QFont font(chatFontFamily);
    font.setPointSize(m_log->style(ChatLog::systemSlot).pointSize);
    doc->setDefaultFont(font);
    m_smileys->install(doc);
    m_smileys->setDevicePixelRatio(devicePixelRatioF());
}

QTextCharFormat ChatView::slotFormat(int slot) const {
    const ChatStyle& style = m_log->style(slot);
    QTextCharFormat format;
    format.setFontFamilies({chatFontFamily});
    format.setFontPointSize(style.pointSize);
    format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.italic);
    format.setFontUnderline(style.underline);
    format.setProperty(slotProperty, slot);
    return format;
}

QColor ChatView::slotColour(int slot) const {
    return toQColor(m_log->style(slot).colour, palette());
}

QTextCharFormat ChatView::formatFor(const ChatItem& item) const {
    QTextCharFormat format = slotFormat(item.slot);
    if (item.link) {
        // An anchor gives the hand cursor on hover; clicking one does nothing.
        format.setAnchor(true);
        format.setAnchorHref(linkAnchor);
    }
    return format;
}

void ChatView::paragraphAdded() {
    ++m_pending;
    queueRefresh();
}

// A queued call runs before the paint it prepares, because widgets' update requests are posted
// at a lower priority.
void ChatView::queueRefresh() {
    if (!m_refreshQueued) {
        m_refreshQueued = true;
        QMetaObject::invokeMethod(this, &ChatView::refresh, Qt::QueuedConnection);
    }
}

void ChatView::refresh() {
    // Scrolling to the end would queue another refresh, which would find nothing to do.
    m_refreshQueued = true;
    if (m_pending > 0) {
        const QList<ChatParagraph>& paragraphs = m_log->paragraphs();
        QTextCursor cursor(document());
        cursor.beginEditBlock();
        cursor.movePosition(QTextCursor::End);
        for (qsizetype i = paragraphs.size() - m_pending; i < paragraphs.size(); ++i) {
            appendParagraph(cursor, paragraphs.at(i));
        }
        cursor.endEditBlock();
        m_pending = 0;
        scrollToEndUnlessOff();
    }
    colourVisibleText();
    m_refreshQueued = false;
}

void ChatView::appendParagraph(QTextCursor& cursor, const ChatParagraph& paragraph) {
    if (m_hasParagraphs) {
        cursor.insertBlock();
    }
    for (const ChatItem& item : paragraph) {
        if (item.kind == ChatItem::Kind::Smiley) {
            cursor.insertText(QString(QChar::ObjectReplacementCharacter),
                              SmileyObject::format(item.smiley));
        } else {
            cursor.insertText(sanitised(item.text), formatFor(item));
            m_slotShown[item.slot] = true;
        }
    }
    m_hasParagraphs = true;
}

// The log dropped its oldest paragraphs: those in the document go from its top, and those still
// waiting to be shown may have gone too.
void ChatView::removeParagraphs(int count) {
    const int inDocument = m_hasParagraphs ? document()->blockCount() : 0;
    m_pending = std::min(m_pending, m_log->paragraphs().size());
    if (count >= inDocument) {
        clearDocument();
        return;
    }
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, count);
    cursor.removeSelectedText();
    queueRefresh();
}

void ChatView::slotStyleChanged(int slot) {
    const ChatStyle& style = m_log->style(slot);
    if (!sameLayout(style, m_formatted[slot])) {
        m_formatted[slot] = style;
        reformatSlot(slot);
    }
    queueRefresh();
}

// Costs the whole document, but only the player's own menus change a slot's font or size, and a
// peer's first line makes its slot bold once.
void ChatView::reformatSlot(int slot) {
    if (!m_slotShown[slot]) {
        return;
    }
    // Collected first: changing formats may merge fragments under a running iterator. Only
    // formats change, so the positions stay valid.
    std::vector<std::pair<int, int>> ranges;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.hasProperty(slotProperty) && format.intProperty(slotProperty) == slot) {
                ranges.emplace_back(fragment.position(), fragment.length());
            }
        }
    }
    const QTextCharFormat format = slotFormat(slot);
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (const auto& [position, length] : ranges) {
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
    cursor.endEditBlock();
}

// Lays each slot's colour over its text in view, from the first character at the view's top to
// the last at its bottom, so the work depends on what the view shows, never on the log's length.
// A run of one slot's text is one overlay, smileys inside it included (the colour does not change
// how they are drawn): every overlay is clipped and drawn on its own, so one per word would make
// a line of alternating words and smileys cost its painting many times over.
void ChatView::colourVisibleText() {
    QList<QTextEdit::ExtraSelection> overlays;
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    const QPointF topLeft(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const int first = layout->hitTest(topLeft, Qt::FuzzyHit);
    const int last =
        layout->hitTest(topLeft + QPointF(viewport()->width(), viewport()->height()), Qt::FuzzyHit);
    int runSlot = -1;
    int runStart = 0;
    int runEnd = 0;
    const auto endRun = [&] {
        if (runSlot >= 0) {
            QTextEdit::ExtraSelection overlay;
            overlay.cursor = QTextCursor(document());
            overlay.cursor.setPosition(runStart);
            overlay.cursor.setPosition(runEnd, QTextCursor::KeepAnchor);
            overlay.format.setForeground(slotColour(runSlot));
            overlays.append(overlay);
        }
        runSlot = -1;
    };
    for (QTextBlock block = document()->findBlock(std::max(first, 0));
         first >= 0 && block.isValid() && block.position() <= last; block = block.next()) {
        endRun();
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int end = fragment.position() + fragment.length();
            if (end <= first) {
                continue;
            }
            if (fragment.position() > last) {
                break;
            }
            const QTextCharFormat format = fragment.charFormat();
            if (format.objectType() == SmileyObject::objectType) {
                runEnd = runSlot >= 0 ? end : runEnd;
                continue;
            }
            const int slot =
                format.hasProperty(slotProperty) ? format.intProperty(slotProperty) : -1;
            if (slot != runSlot) {
                endRun();
                runSlot = slot;
                runStart = fragment.position();
            }
            runEnd = end;
        }
    }
    endRun();
    setExtraSelections(overlays);
}

void ChatView::clearDocument() {
    document()->clear();
    m_hasParagraphs = false;
    m_slotShown = {};
    setUpDocument();
    queueRefresh();
    viewport()->update();
}

void ChatView::scrollToEndUnlessOff() {
    if (!m_scrollChatOff) {
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    }
}

QString ChatView::selectedPlainText() const {
    QString text = textCursor().selectedText();
    text.remove(QChar::ObjectReplacementCharacter);
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

QMimeData* ChatView::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(selectedPlainText());
    return data;
}

void ChatView::contextMenuEvent(QContextMenuEvent* event) {
    m_menu->popup(event->globalPos());
}

void ChatView::keyPressEvent(QKeyEvent* event) {
    // Ctrl+S reaches the view only when no window-wide "Scroll Chat Off" item takes it first.
    if (event->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_S)) {
        m_scrollChatOffAction->toggle();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

void ChatView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTextBrowser::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // Words end only at blanks, full stops, semicolons, commas, colons, brackets and double
    // quotes, so hyphenated words and paths select whole.
    QTextCursor cursor = cursorForPosition(event->position().toPoint());
    const QTextBlock block = cursor.block();
    const QString text = block.text();
    qsizetype start = cursor.positionInBlock();
    qsizetype end = start;
    while (start > 0 && !isWordDelimiter(text.at(start - 1))) {
        --start;
    }
    while (end < text.size() && !isWordDelimiter(text.at(end))) {
        ++end;
    }
    if (start == end) {
        return;
    }
    cursor.setPosition(block.position() + int(start));
    cursor.setPosition(block.position() + int(end), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void ChatView::paintEvent(QPaintEvent* event) {
    // The view may have moved to a screen of another pixel ratio; smileys stay sharp.
    if (devicePixelRatioF() != m_smileys->devicePixelRatio()) {
        m_smileys->setDevicePixelRatio(devicePixelRatioF());
    }
    QTextBrowser::paintEvent(event);
}

void ChatView::resizeEvent(QResizeEvent* event) {
    QTextBrowser::resizeEvent(event);
    queueRefresh();
}

void ChatView::changeEvent(QEvent* event) {
    QTextBrowser::changeEvent(event);
    // Slots in the desktop's system colours follow a new palette.
    if (event->type() == QEvent::PaletteChange && m_log != nullptr) {
        queueRefresh();
    }
}
