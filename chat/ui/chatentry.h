// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "protocol/framer.h"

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
    // The longest text the entry takes. The host closes a connection whose message exceeds the
    // frame limit, so a pasted book must not cost the player the game: in UTF-8 a character
    // takes at most 3 bytes, and 1 KiB is left for the command word, the name the host puts in
    // front when it relays the line, and the colour.
    static constexpr int maxTextLength = int((Framer::maxMessageBytes - 1024) / 3);

    explicit ChatEntry(QWidget* parent = nullptr);

    // The colour typed text is drawn in, as a chat colour value.
    void setTextColour(quint32 colour);
    // Removes the placeholder, appends `text` and puts the caret at the end with nothing
    // selected.
    void appendText(const QString& text);
    // Appends the clipboard's text the same way; nothing happens when the clipboard holds none.
    void pasteAtEnd();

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
