// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "chat/ui/chatentry.h"

#include "chat/chatcolours.h"
#include "chat/ui/qtcolour.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

ChatEntry::ChatEntry(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("mychat"));
    // QLineEdit cuts any text set past this length, so text added by appendText is cut there too.
    setMaxLength(maxTextLength);
    // Real text, not QLineEdit's placeholder property: removePlaceholder and holdsText recognise
    // it by comparing the whole text.
    setText(QLatin1String(placeholder));
    QFont entryFont(QStringLiteral("Arial"));
    entryFont.setPixelSize(13);
    setFont(entryFont);
    // Flat, with a one-pixel black border on the chat's background.
    setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid black; background-color: %1; }")
                      .arg(toQColor(chatBackground, palette()).name()));
    setTextColour(defaultChatColour);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("popup_mychat"));
    m_pasteAction = m_menu->addAction(QStringLiteral("Paste"));
    // Shown in the menu only; the key itself arrives in keyPressEvent.
    m_pasteAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    m_pasteAction->setShortcutContext(Qt::WidgetShortcut);
    // The menu's Paste appends at the end, not at the caret.
    connect(m_pasteAction, &QAction::triggered, this, &ChatEntry::pasteAtEnd);
}

void ChatEntry::setTextColour(quint32 colour) {
    QPalette colours = palette();
    colours.setColor(QPalette::Text, toQColor(colour, colours));
    setPalette(colours);
}

void ChatEntry::removePlaceholder() {
    // Only the exact, untouched placeholder goes; an edited one stays as typed text.
    if (text() == QLatin1String(placeholder)) {
        clear();
    }
}

void ChatEntry::appendText(const QString& added) {
    removePlaceholder();
    // Rebuilding the whole text puts the addition at the end whatever the caret or selection;
    // end(false) then moves the caret there without selecting.
    setText(text() + added);
    deselect();
    end(false);
}

void ChatEntry::pasteAtEnd() {
    const QString clip = QGuiApplication::clipboard()->text();
    if (!clip.isEmpty()) {
        appendText(clip);
    }
}

void ChatEntry::keyPressEvent(QKeyEvent* event) {
    // Escape is handled before the placeholder is removed, so it leaves the entry as it was.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        emit escapePressed();
        return;
    }
    // Any other key, Enter included, first removes the untouched placeholder, so Enter on it
    // sends nothing.
    removePlaceholder();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit enterPressed(text());
        return;
    }
    // Matches the platform's paste keys, so each of them appends at the end too.
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        pasteAtEnd();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void ChatEntry::contextMenuEvent(QContextMenuEvent* event) {
    // This menu replaces QLineEdit's standard one, so only Paste is offered.
    m_menu->popup(event->globalPos());
}

bool ChatEntry::holdsText() const {
    return !text().isEmpty() && text() != QLatin1String(placeholder);
}
