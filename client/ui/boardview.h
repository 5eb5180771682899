// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "client/boardpicture.h"
#include "client/ui/boardkeyboard.h"
#include "client/ui/boardside.h"
#include "protocol/gamecodes.h"

#include <QFrame>
#include <QKeySequence>

#include <array>

class ImageButton;
class Picture;
class QLabel;
class QShortcut;
class TokenStrip;

// The board panel: the board picture, the twenty zorbles, the dice, the buttons, the seats' name
// labels with their just-watch marks and point tokens, the turn marker, the status lines and the
// winner panel, each a child placed at its fixed position and named as tests and accessibility
// tools find it (image_piece11, dice_1, button_roll, label_playername1, ...). It paints the game's
// board picture and turns clicks and the game keys (F2 roll, F3 end turn, F4 undo, each only
// while its button shows) into intents; it holds no game rules.
class BoardView : public QFrame {
    Q_OBJECT
public:
    explicit BoardView(QWidget* parent = nullptr);

    // Shows the whole picture: zorbles, dice, tokens, turn marker, buttons, texts, winner panel.
    void showPicture(const BoardPicture& picture);

    // "Show Playable Zorbles": mark the zorbles a move could take; applies from the next picture.
    void setShowPlayable(bool shown);

    // Where a window of `size` opens over the board without covering the winner's banner: below
    // it, centred under it, in screen coordinates.
    QPoint placeBelowBanner(const QSize& size) const;

signals:
    void zorbleClicked(int row, int number);
    void rollClicked();
    void endTurnClicked();
    void undoClicked();
    void startClicked();
    void logoClicked();
    // A right-click on a seat's name label, at a global position.
    void seatMenuRequested(int seat, const QPoint& globalPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void nameSideControls();
    ImageButton* zorble(int row, int number) const;
    ImageButton* addPiece(const QString& name, const QString& artwork, const QRect& geometry);
    ImageButton* addButton(const QString& name, const QRect& geometry,
                           void (BoardView::*clicked)());
    void addGameKey(const QKeySequence& key, ImageButton* button, void (BoardView::*clicked)());
    // Turns the board so that the other seat's row, name, mark and tokens are at the bottom.
    void flip();
    // Puts a zorble at a state; a state code out of range changes nothing.
    void putZorble(int row, int number, ZorbleState state);
    void putDie(int die, DieSpot spot);
    // Shows face 0 (blank) to 6 on a die; any other value draws nothing.
    void drawDieFace(int die, int value);
    void drawTokens(int seat, int score);
    // Points the turn marker at a seat's name; any other value, 0 before the first turn, hides it.
    void moveTurnMarker(int seat);
    void describe(const BoardPicture& picture);
    void markPlayable(const BoardPicture& picture);
    QPoint slotAt(const QPoint& position) const;

    // The seat drawn at the bottom now; a picture with another turns the board.
    int m_bottomSeat = 1;
    std::array<std::array<ImageButton*, zorblesPerRow>, seatCount> m_zorbles{};
    std::array<ImageButton*, 2> m_dice{};
    BySide<QLabel*> m_names;
    BySide<Picture*> m_eyes;
    BySide<TokenStrip*> m_tokens;
    QLabel* m_status = nullptr;
    QLabel* m_playToScore = nullptr;
    QLabel* m_round = nullptr;
    Picture* m_turn = nullptr;
    ImageButton* m_roll = nullptr;
    ImageButton* m_endTurn = nullptr;
    ImageButton* m_undo = nullptr;
    ImageButton* m_start = nullptr;
    QFrame* m_winnerPanel = nullptr;
    std::array<QLabel*, 2> m_winnerTexts{}; // the text and its shadow
    BoardKeyboard* m_keyboard = nullptr;
    bool m_leavingBackward = false;
    bool m_showPlayable = true;
    QPoint m_pressedSlot; // row and number of the slot a press began in
};
