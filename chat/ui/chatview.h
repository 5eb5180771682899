// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "chat/chatitem.h"
#include "chat/chatlog.h"

#include <QTextBrowser>
#include <QTextCharFormat>

#include <array>

class QAction;
class QMenu;
class SmileyObject;

// (old name: mainchat) The read-only chat view. It draws a ChatLog and follows its signals: a
// new paragraph is appended as one text block, and all lines of one player take the colour of
// that player's latest line. The document is never rebuilt for a new line. New paragraphs join
// the document once per pass of the event loop, before the view is painted, all in one edit: a
// burst of lines (a notice listing thousands of players) is laid out and scrolled once, not once
// per line.
//
// Colours are not stored in the document: its text carries each item's slot, font and size, and
// the slots' current colours are laid over the text that is in view when it is painted (as extra
// selections, refreshed whenever what is in view or a colour changes). So a colour change costs
// a repaint of the visible lines whatever the log holds, and peers that change colours all the
// time cannot make the document collect a new text format per colour. Only a change of a slot's
// font or size formats the slot's earlier items again, which lays the text out anew.
// Smileys are text objects of their own (SmileyObject), drawn from pictures held in memory.
class ChatView : public QTextBrowser {
    Q_OBJECT

public:
    // Every text fragment carries its style slot in this format property.
    static constexpr int slotProperty = QTextFormat::UserProperty + 1;
    static constexpr int sideMargin = 5;

    explicit ChatView(ChatLog* log, QWidget* parent = nullptr);

    bool scrollChatOff() const { return m_scrollChatOff; }
    // Unticked (the default), every added line scrolls the view to its end; ticked, the view
    // stays where the user left it.
    void setScrollChatOff(bool off);

    // (old name: popup_mainchat) "Select All", "Copy", "Clear Main Chat", "Scroll Chat Off".
    QMenu* contextMenu() const { return m_menu; }
    QAction* selectAllAction() const { return m_selectAllAction; }
    QAction* copyAction() const { return m_copyAction; }
    QAction* clearAction() const { return m_clearAction; }
    QAction* scrollChatOffAction() const { return m_scrollChatOffAction; }

    // The selection as Copy puts it on the clipboard: a line per paragraph, smileys left out.
    QString selectedPlainText() const;

signals:
    void scrollChatOffChanged(bool off);
    // "Clear Main Chat" was chosen; the owner clears the log and moves the focus.
    void clearMainChatRequested();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void paragraphAdded();
    void queueRefresh();
    // Shows the paragraphs waiting to be shown and colours the text in view.
    void refresh();
    void appendParagraph(QTextCursor& cursor, const ChatParagraph& paragraph);
    void removeParagraphs(int count);
    void slotStyleChanged(int slot);
    void reformatSlot(int slot);
    void colourVisibleText();
    void clearDocument();
    void setUpDocument();
    QTextCharFormat slotFormat(int slot) const;
    // The colour a text item of `slot` is drawn in now.
    QColor slotColour(int slot) const;
    QTextCharFormat formatFor(const ChatItem& item) const;
    void scrollToEndUnlessOff();

    ChatLog* m_log;
    QMenu* m_menu;
    QAction* m_selectAllAction;
    QAction* m_copyAction;
    QAction* m_clearAction;
    QAction* m_scrollChatOffAction;
    bool m_scrollChatOff = false;
    // Whether the document's first block already holds a paragraph.
    bool m_hasParagraphs = false;
    // How many of the log's last paragraphs are not in the document yet, and whether a refresh
    // is queued.
    qsizetype m_pending = 0;
    bool m_refreshQueued = false;
    // Slots with items in the document, so that reformatting an unused slot costs nothing.
    std::array<bool, ChatLog::slotCount> m_slotShown{};
    // The slots' styles as the document's formats show them; their colours are not used.
    std::array<ChatStyle, ChatLog::slotCount> m_formatted{};
    SmileyObject* m_smileys;
};
