// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "client/boardpicture.h"
#include "client/ui/boardside.h"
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
    // The board's pieces, as the board made them; which row is drawn on which side follows the
    // pictures.
    struct Pieces {
        // The zorbles by row (row 1 is seat 1's), each by number.
        std::array<std::array<ImageButton*, zorblesPerRow>, seatCount> zorbles{};
        std::array<ImageButton*, 2> dice{};
        ImageButton* roll = nullptr;
        ImageButton* endTurn = nullptr;
        ImageButton* undo = nullptr;
        ImageButton* start = nullptr;
    };

    // `board` holds the pieces; the keyboard object is its child and watches them from now on.
    BoardKeyboard(QWidget* board, const Pieces& pieces);

    // Follows the picture the board shows now: the rows' sides, the player's own row, and the
    // piece the keyboard goes to when the board is entered and no piece had it.
    void follow(const BoardPicture& picture);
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
    const std::array<ImageButton*, zorblesPerRow>& rowOn(BoardSide side) const;
    QList<ImageButton*> tray() const;
    QList<ImageButton*> readingOrder() const;
    ImageButton* preferredPiece(const BoardPicture& picture) const;
    ImageButton* neighbour(ImageButton* piece, int key) const;
    void focusPiece(ImageButton* piece);

    QWidget* m_board;
    Pieces m_pieces;
    int m_bottomSeat = 1;
    int m_ownSeat = 0; // 0 for a spectator
    ImageButton* m_preferred = nullptr;
    QPointer<ImageButton> m_last;
};
