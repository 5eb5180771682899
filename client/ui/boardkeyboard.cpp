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
        // The digit key codes run in order, so Key_7 minus Key_0 gives 7.
        return key - Qt::Key_0;
    }
    // Key 0 maps to zorblesPerRow, the tenth zorble; any other key gives 0, which eventFilter
    // reads as no digit.
    return key == Qt::Key_0 ? zorblesPerRow : 0;
}

} // namespace

BoardKeyboard::BoardKeyboard(QWidget* board, const Pieces& pieces)
    : QObject(board), m_board(board), m_pieces(pieces) {
    // The filter goes on every zorble, die and tray button, so their key presses reach eventFilter
    // first.
    for (ImageButton* piece : readingOrder()) {
        piece->installEventFilter(this);
    }
}

void BoardKeyboard::follow(const BoardPicture& picture) {
    m_bottomSeat = picture.bottomSeat;
    m_ownSeat = picture.ownSeat;
    // This runs after m_bottomSeat is set, because preferredPiece falls back on rowOn(), which
    // reads it.
    m_preferred = preferredPiece(picture);
}

// What the player would most likely do next: roll, start a game, move a zorble that fits (his own
// first), end the turn; else the first zorble of the bottom row.
ImageButton* BoardKeyboard::preferredPiece(const BoardPicture& picture) const {
    if (picture.rollShown) {
        return m_pieces.roll;
    }
    if (picture.startShown) {
        return m_pieces.start;
    }
    // The player's own row is tried before the other; 3 - seat gives the other of the two seats,
    // and validSeat guards each row before it indexes playable and zorbles.
    for (int row : {picture.ownSeat, 3 - picture.ownSeat}) {
        for (int number = 1; validSeat(row) && number <= zorblesPerRow; ++number) {
            if (picture.playable[row - 1][number - 1]) {
                return m_pieces.zorbles[row - 1][number - 1];
            }
        }
    }
    // When no zorble fits, END TURN is chosen if it shows, else zorble 1 of the row now drawn at
    // the bottom.
    return picture.endTurnShown ? m_pieces.endTurn : rowOn(BoardSide::Bottom)[0];
}

const std::array<ImageButton*, zorblesPerRow>& BoardKeyboard::rowOn(BoardSide side) const {
    // Seats start at 1, hence the - 1.
    return m_pieces.zorbles[seatOn(side, m_bottomSeat) - 1];
}

// The dice and the buttons, in reading order.
QList<ImageButton*> BoardKeyboard::tray() const {
    return {m_pieces.dice[0], m_pieces.dice[1], m_pieces.roll,
            m_pieces.endTurn, m_pieces.undo,    m_pieces.start};
}

QList<ImageButton*> BoardKeyboard::readingOrder() const {
    QList<ImageButton*> order;
    for (BoardSide side : {BoardSide::Top, BoardSide::Bottom}) {
        // The top row comes first, as the screen reads, and each row runs from number 1 to 10.
        order.append(QList<ImageButton*>(rowOn(side).begin(), rowOn(side).end()));
    }
    order.append(tray());
    return order;
}

bool BoardKeyboard::holdsFocus() const {
    // The window's focus widget is checked rather than the application's, so a piece still counts
    // while the window is inactive.
    const QWidget* focused = m_board->window()->focusWidget();
    // A hidden piece does not count, so a button that showPicture just hid lets the board hand
    // focus on.
    if (focused == nullptr || !focused->isVisible()) {
        return false;
    }
    const QList<ImageButton*> pieces = readingOrder();
    return std::any_of(pieces.begin(), pieces.end(),
                       [focused](const ImageButton* piece) { return piece == focused; });
}

void BoardKeyboard::enter() {
    // m_last is a QPointer, so a deleted piece reads as null here.
    if (m_last && m_last->isVisible()) {
        focusPiece(m_last);
    } else if (m_preferred) {
        focusPiece(m_preferred);
    }
}

void BoardKeyboard::focusPiece(ImageButton* piece) {
    // Recording the piece here makes enter() come back to it.
    m_last = piece;
    piece->setFocus(Qt::OtherFocusReason);
}

// The next visible piece from `piece` for an arrow key; `piece` itself when there is none.
ImageButton* BoardKeyboard::neighbour(ImageButton* piece, int key) const {
    QList<ImageButton*> line;
    int step = key == Qt::Key_Right || key == Qt::Key_Down ? 1 : -1;
    // Left and Right walk the whole reading order, and Up and Down on a tray piece walk the tray;
    // only Up and Down on a zorble take the branch below.
    if (key == Qt::Key_Left || key == Qt::Key_Right || tray().contains(piece)) {
        line = key == Qt::Key_Left || key == Qt::Key_Right ? readingOrder() : tray();
    } else {
        // Up and Down on a zorble: the same number on the other row.
        for (int row = 1; row <= seatCount; ++row) {
            const auto& zorbles = m_pieces.zorbles[row - 1];
            const qsizetype index =
                std::find(zorbles.begin(), zorbles.end(), piece) - zorbles.begin();
            // index equals zorblesPerRow when the piece is not in this row.
            if (index < zorblesPerRow) {
                const int otherRow = 3 - row;
                ImageButton* other = m_pieces.zorbles[otherRow - 1][index];
                // A hidden zorble opposite leaves the focus where it is.
                return other->isVisible() ? other : piece;
            }
        }
        return piece;
    }
    const qsizetype start = line.indexOf(piece);
    // At most size - 1 steps, so each other piece is tried once and the start piece is never its
    // own candidate.
    for (qsizetype n = 1; n < line.size(); ++n) {
        // Adding line.size() keeps the value non-negative before %, so Left from index 0 of the 26
        // pieces wraps to index 25.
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
    // The keypad flag is dropped so that number-pad digits count as unmodified.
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
        // Return and Enter both click the focused piece, and the key goes no further.
        piece->click();
        return true;
    case Qt::Key_Backtab:
        // Shift+Tab is taken here and reported, because the board's own focus-in would otherwise
        // hand the keyboard straight back to a piece.
        emit backwardExitRequested();
        return true;
    default:
        break;
    }
    const int number = zorbleOfDigit(key->key());
    // A digit needs no modifier and an own seat that passes validSeat; with m_ownSeat 2, key 0
    // clicks zorble 10 of row 2.
    if (number != 0 && modifiers == Qt::NoModifier && validSeat(m_ownSeat)) {
        ImageButton* own = m_pieces.zorbles[m_ownSeat - 1][number - 1];
        // Focus follows the digit, so the next arrow key starts from that zorble.
        focusPiece(own);
        own->click();
        return true;
    }
    // Every other key, Tab among them, goes on to the piece.
    return QObject::eventFilter(watched, event);
}
