// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "protocol/gamecodes.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <array>

class ImageButton;

// Keyboard play on the board. The board is one stop in the window's Tab order; entering it gives
// the keyboard to a piece (a zorble, a die or a button), and a frame shows which:
// - the arrow keys move between pieces: Left and Right in reading order (the top row, the bottom
//   row, then the dice and buttons of the tray), Up and Down between the rows or along the tray;
// - Space or Return clicks the piece, exactly as the mouse does;
// - the digits 1 to 9 and 0 click the player's own zorble of that number;
// - Tab leaves for the chat, Shift+Tab for the control before the board.
// Pieces that are hidden are passed over.
class BoardKeyboard : public QObject {
    Q_OBJECT
public:
    struct Layout {
        // The zorbles by side: [0] the top row, [1] the bottom row, each by number.
        std::array<std::array<ImageButton*, zorblesPerRow>, seatCount> rows{};
        // The dice and the buttons, in reading order.
        QList<ImageButton*> tray;
        // The side of the player's own row, or -1 for a spectator.
        int ownSide = -1;
        // Where the keyboard goes when the board is entered and no piece had it.
        ImageButton* preferred = nullptr;
    };

    // `board` holds the pieces; the keyboard object is its child.
    explicit BoardKeyboard(QWidget* board);

    // Called whenever the board changes; the pieces are watched from the first call on.
    void setLayout(const Layout& layout);
    // Gives the keyboard to the piece that had it last, or else to the preferred piece.
    void enter();
    // Whether a shown piece of the board has the keyboard, or will have it when the window is
    // active again.
    bool holdsFocus() const;

signals:
    // Shift+Tab on a piece: the keyboard should go to the control before the board.
    void backwardExitRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<ImageButton*> readingOrder() const;
    ImageButton* neighbour(ImageButton* piece, int key) const;
    void focusPiece(ImageButton* piece);

    QWidget* m_board;
    Layout m_layout;
    bool m_watching = false;
    QPointer<ImageButton> m_last;
};
