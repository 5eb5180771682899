// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/ui/boardkeyboard.h"

#include "widgets/imagebutton.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

// The zorble number of a digit key: 1 to 9, and 0 for zorble 10; 0 for any other key.
int zorbleOfDigit(int key) {
    if (key >= Qt::Key_1 && key <= Qt::Key_9) {
        return key - Qt::Key_0;
    }
    return key == Qt::Key_0 ? zorblesPerRow : 0;
}

} // namespace

BoardKeyboard::BoardKeyboard(QWidget* board) : QObject(board), m_board(board) {}

void BoardKeyboard::setLayout(const Layout& layout) {
    m_layout = layout;
    if (m_watching) {
        return;
    }
    m_watching = true;
    for (const auto& row : m_layout.rows) {
        for (ImageButton* piece : row) {
            piece->installEventFilter(this);
        }
    }
    for (ImageButton* piece : m_layout.tray) {
        piece->installEventFilter(this);
    }
}

QList<ImageButton*> BoardKeyboard::readingOrder() const {
    QList<ImageButton*> order;
    for (const auto& row : m_layout.rows) {
        order.append(QList<ImageButton*>(row.begin(), row.end()));
    }
    order.append(m_layout.tray);
    return order;
}

bool BoardKeyboard::holdsFocus() const {
    const QWidget* focused = m_board->window()->focusWidget();
    if (focused == nullptr || !focused->isVisible()) {
        return false;
    }
    const QList<ImageButton*> pieces = readingOrder();
    return std::any_of(pieces.begin(), pieces.end(),
                       [focused](const ImageButton* piece) { return piece == focused; });
}

void BoardKeyboard::enter() {
    if (m_last && m_last->isVisible()) {
        focusPiece(m_last);
    } else if (m_layout.preferred) {
        focusPiece(m_layout.preferred);
    }
}

void BoardKeyboard::focusPiece(ImageButton* piece) {
    m_last = piece;
    piece->setFocus(Qt::OtherFocusReason);
}

// The next visible piece from `piece` for an arrow key; `piece` itself when there is none.
ImageButton* BoardKeyboard::neighbour(ImageButton* piece, int key) const {
    QList<ImageButton*> line;
    int step = key == Qt::Key_Right || key == Qt::Key_Down ? 1 : -1;
    if (key == Qt::Key_Left || key == Qt::Key_Right || m_layout.tray.contains(piece)) {
        line = key == Qt::Key_Left || key == Qt::Key_Right ? readingOrder() : m_layout.tray;
    } else {
        // Up and Down on a zorble: the same number on the other row.
        for (const auto& row : m_layout.rows) {
            const qsizetype index = std::find(row.begin(), row.end(), piece) - row.begin();
            if (index < zorblesPerRow) {
                const auto& other = &row == &m_layout.rows[0] ? m_layout.rows[1] : m_layout.rows[0];
                return other[index]->isVisible() ? other[index] : piece;
            }
        }
        return piece;
    }
    const qsizetype start = line.indexOf(piece);
    for (qsizetype n = 1; n < line.size(); ++n) {
        ImageButton* candidate = line[(start + step * n + line.size()) % line.size()];
        if (candidate->isVisible()) {
            return candidate;
        }
    }
    return piece;
}

bool BoardKeyboard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    auto* piece = qobject_cast<ImageButton*>(watched);
    if (piece == nullptr) {
        return QObject::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        focusPiece(neighbour(piece, key->key()));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        piece->click();
        return true;
    case Qt::Key_Backtab:
        emit backwardExitRequested();
        return true;
    default:
        break;
    }
    const int number = zorbleOfDigit(key->key());
    if (number != 0 && modifiers == Qt::NoModifier && m_layout.ownSide >= 0) {
        ImageButton* own = m_layout.rows[m_layout.ownSide][number - 1];
        focusPiece(own);
        own->click();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
