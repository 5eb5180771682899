// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "protocol/playername.h"

#include <QLineEdit>

class QAction;
class QMenu;

// (old name: mychat) The one-line chat entry. It starts with the placeholder as real text, which
// the first key press (or a paste, or a smiley) removes. Enter does not send by itself: it hands
// the text to the owner, which decides what goes out and whether the entry is cleared.
class ChatEntry : public QLineEdit {
    Q_OBJECT

public:
    static constexpr auto placeholder = "<Enter Chat Here>";
    // The longest text the entry takes: the most the host relays of one line, so a pasted book
    // is not sent only to be cut.
    static constexpr int maxTextLength = int(maxChatTextLength);

    explicit ChatEntry(QWidget* parent = nullptr);

    // The colour typed text is drawn in, as a chat colour value.
    void setTextColour(quint32 colour);
    // Removes the placeholder, appends `text` and puts the caret at the end with nothing
    // selected.
    void appendText(const QString& text);
    // Appends the clipboard's text the same way; nothing happens when the clipboard holds none.
    void pasteAtEnd();
    // Whether the player has typed something: neither empty nor the placeholder.
    bool holdsText() const;

    // (old name: popup_mychat) "Paste".
    QMenu* contextMenu() const { return m_menu; }
    QAction* pasteAction() const { return m_pasteAction; }

signals:
    void enterPressed(const QString& text);
    // Escape: the player wants the keyboard back on the board.
    void escapePressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void removePlaceholder();

    QMenu* m_menu;
    QAction* m_pasteAction;
};
