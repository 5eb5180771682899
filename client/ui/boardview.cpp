// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/ui/boardview.h"

#include "client/clientstate.h"
#include "client/ui/boardgeometry.h"
#include "client/ui/boardnames.h"
#include "client/ui/tokenstrip.h"
#include "protocol/playername.h"
#include "widgets/imagebutton.h"
#include "widgets/picture.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QShortcut>

namespace G = BoardGeometry;

namespace {

const QColor labelColour(240, 236, 232);

// The seat the bot takes when it plays; its name label names the bot in its tooltip.
constexpr int botSeat = 2;

QFont boardFont(int pixels, bool bold = true) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QLabel* makeLabel(const QString& objectName, const QString& text, const QRect& geometry, int pixels,
                  const QColor& colour, Qt::Alignment alignment, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Names, and the status and winner lines built from them, come from peers.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(objectName);
    label->setGeometry(geometry);
    label->setFont(boardFont(pixels));
    label->setAlignment(alignment | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

QString zorbleArt(int row) {
    return row == 1 ? QStringLiteral("zorble_red") : QStringLiteral("zorble_grey");
}

QString tokenArt(int seat) {
    return seat == 1 ? QStringLiteral("token_red") : QStringLiteral("token_grey");
}

// Each change of a name is an event that assistive technology hears, so only real ones are made.
void rename(QWidget* widget, const QString& name) {
    if (widget->accessibleName() != name) {
        widget->setAccessibleName(name);
    }
}

void redescribe(QWidget* widget, const QString& description) {
    if (widget->accessibleDescription() != description) {
        widget->setAccessibleDescription(description);
    }
}

} // namespace

BoardView::BoardView(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("panel_board"));
    setGeometry(G::panel);
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_TranslucentBackground);
    // One stop in the Tab order; entering it hands the keyboard to a piece.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("Board"));

    new Picture(QStringLiteral("Image2"), QStringLiteral("board"), G::boardPicture, this);
    ImageButton* logo = addPiece(QStringLiteral("image_logo"), QStringLiteral("logo"), G::logo);
    logo->setCursor(Qt::PointingHandCursor);
    logo->setAccessibleName(QStringLiteral("Maker's web page"));
    connect(logo, &ImageButton::clicked, this, &BoardView::logoClicked);

    for (int row = 1; row <= seatCount; ++row) {
        for (int number = 1; number <= zorblesPerRow; ++number) {
            ImageButton* piece =
                addPiece(QStringLiteral("image_piece%1%2").arg(row).arg(number), zorbleArt(row),
                         QRect(G::zorbleLeft[number - 1], 0, G::zorbleSize, G::zorbleSize));
            connect(piece, &ImageButton::clicked, this,
                    [this, row, number] { emit zorbleClicked(row, number); });
            m_zorbles[row - 1][number - 1] = piece;
            putZorble(row, number, ZorbleState::Down);
        }
    }
    for (int die = 1; die <= 2; ++die) {
        ImageButton* image =
            addPiece(QStringLiteral("dice_%1").arg(die), QStringLiteral("die0"),
                     QRect(G::dieSpots[2][die - 1], QSize(G::dieSize, G::dieSize)));
        connect(image, &ImageButton::clicked, this, &BoardView::rollClicked);
        m_dice[die - 1] = image;
    }

    m_roll = addButton(QStringLiteral("button_roll"), G::rollButton, &BoardView::rollClicked);
    m_endTurn =
        addButton(QStringLiteral("button_endturn"), G::endTurnButton, &BoardView::endTurnClicked);
    m_undo = addButton(QStringLiteral("button_undo"), G::undoButton, &BoardView::undoClicked);
    m_start = addButton(QStringLiteral("button_start"), G::startButton, &BoardView::startClicked);
    m_roll->setAccessibleName(QStringLiteral("ROLL DICE"));
    m_endTurn->setAccessibleName(QStringLiteral("END TURN"));
    m_undo->setAccessibleName(QStringLiteral("UNDO"));
    m_start->setAccessibleName(QStringLiteral("START GAME"));
    m_roll->setToolTip(QStringLiteral("Roll the dice (F2)"));
    // END TURN's tip follows the dice: see markPlayable().
    m_undo->setToolTip(QStringLiteral("Take back your last move (F4)"));
    m_start->setToolTip(QStringLiteral("Start a new game"));
    addGameKey(Qt::Key_F2, m_roll, &BoardView::rollClicked);
    addGameKey(Qt::Key_F3, m_endTurn, &BoardView::endTurnClicked);
    addGameKey(Qt::Key_F4, m_undo, &BoardView::undoClicked);

    using enum BoardSide;
    m_names[Bottom] = makeLabel(QString(), QLatin1String(ClientState::waitingCaption),
                                G::bottomName, 16, labelColour, Qt::AlignLeft, this);
    m_names[Top] = makeLabel(QString(), QLatin1String(ClientState::waitingCaption), G::topName, 16,
                             labelColour, Qt::AlignLeft, this);
    m_eyes[Bottom] = new Picture(QString(), QStringLiteral("eyes"), G::bottomEyes, this);
    m_eyes[Top] = new Picture(QString(), QStringLiteral("eyes"), G::topEyes, this);
    m_tokens[Bottom] = new TokenStrip(tokenArt(1), G::bottomTokens, this);
    m_tokens[Top] = new TokenStrip(tokenArt(2), G::topTokens, this);
    for (BoardSide side : boardSides) {
        m_names[side]->installEventFilter(this);
        m_eyes[side]->hide();
    }
    nameSideControls();

    const BoardPicture start;
    m_status = makeLabel(QStringLiteral("label_status"), start.status, G::status, 13, labelColour,
                         Qt::AlignHCenter, this);
    m_playToScore = makeLabel(QStringLiteral("label_playtoscore"), start.playToScore,
                              G::playToScore, 13, Qt::black, Qt::AlignHCenter, this);
    m_round = makeLabel(QStringLiteral("label_round"), start.round, G::round, 11, Qt::black,
                        Qt::AlignHCenter, this);
    m_turn = new Picture(QStringLiteral("image_Turn"), QStringLiteral("turn"), G::turnMarker, this);

    m_winnerPanel = new QFrame(this);
    m_winnerPanel->setObjectName(QStringLiteral("panel_winner"));
    m_winnerPanel->setGeometry(G::winnerPanel);
    // A felt-green plate with a golden rim, so that the winner's line stands out over the board.
    m_winnerPanel->setStyleSheet(QStringLiteral(
        "#panel_winner { border: 2px solid #e2b33c; border-radius: 8px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3f8a4c, stop:1 #22562c); }"));
    m_winnerTexts[1] = makeLabel(QStringLiteral("label_winner2"), start.winnerText, G::winnerShadow,
                                 17, QColor(20, 30, 20), Qt::AlignHCenter, m_winnerPanel);
    m_winnerTexts[0] = makeLabel(QStringLiteral("label_winner1"), start.winnerText, G::winnerText,
                                 17, QColor(255, 226, 140), Qt::AlignHCenter, m_winnerPanel);
    m_winnerPanel->hide();

    m_keyboard = new BoardKeyboard(this, {m_zorbles, m_dice, m_roll, m_endTurn, m_undo, m_start});
    connect(m_keyboard, &BoardKeyboard::backwardExitRequested, this, [this] {
        // Through the board's own stop, which must not hand the keyboard back to a piece.
        m_leavingBackward = true;
        setFocus(Qt::BacktabFocusReason);
        focusNextPrevChild(false);
        m_leavingBackward = false;
    });
    showPicture(BoardPicture());
}

// A picture on the board that takes clicks; it stays in place while pressed.
ImageButton* BoardView::addPiece(const QString& name, const QString& artwork,
                                 const QRect& geometry) {
    auto* piece = new ImageButton(artwork, this);
    piece->setObjectName(name);
    piece->setGeometry(geometry);
    piece->setShiftedWhileDown(false);
    return piece;
}

ImageButton* BoardView::addButton(const QString& name, const QRect& geometry,
                                  void (BoardView::*clicked)()) {
    ImageButton* button = addPiece(name, name, geometry);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &ImageButton::clicked, this, clicked);
    button->hide();
    return button;
}

// A game key acts exactly as a click on its button, and only while the button shows. Function
// keys never reach the chat entry, so typing there cannot trigger them.
void BoardView::addGameKey(const QKeySequence& key, ImageButton* button,
                           void (BoardView::*clicked)()) {
    auto* shortcut = new QShortcut(key, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, button, clicked] {
        if (button->isVisible()) {
            emit(this->*clicked)();
        }
    });
}

void BoardView::showPicture(const BoardPicture& picture) {
    const bool keyboardOnBoard = m_keyboard->holdsFocus();
    if (picture.bottomSeat != m_bottomSeat) {
        flip();
    }
    for (int seat = 1; seat <= seatCount; ++seat) {
        const BoardSide side = sideOf(seat, m_bottomSeat);
        m_names[side]->setText(picture.seats[seat - 1].caption);
        m_eyes[side]->setVisible(picture.seats[seat - 1].watching);
    }
    for (int row = 1; row <= seatCount; ++row) {
        for (int number = 1; number <= zorblesPerRow; ++number) {
            putZorble(row, number, picture.zorble(row, number));
        }
    }
    for (int die = 1; die <= 2; ++die) {
        const BoardPicture::Die& shown = picture.dice[die - 1];
        drawDieFace(die, shown.face);
        putDie(die, shown.spot);
    }
    for (int seat = 1; seat <= seatCount; ++seat) {
        drawTokens(seat, picture.scores[seat - 1]);
    }
    moveTurnMarker(picture.turnSeat);
    m_roll->setVisible(picture.rollShown);
    m_endTurn->setVisible(picture.endTurnShown);
    m_undo->setVisible(picture.undoShown);
    m_start->setVisible(picture.startShown);
    // A label reports a change of its text to assistive technology, which may speak the status
    // line ("Ruvo's turn.", "Roll Again") wherever the keyboard is.
    m_status->setText(picture.status);
    m_playToScore->setText(picture.playToScore);
    m_round->setText(picture.round);
    for (QLabel* text : m_winnerTexts) {
        text->setText(picture.winnerText);
    }
    m_winnerPanel->setVisible(picture.winnerShown);
    describe(picture);
    markPlayable(picture);
    m_keyboard->follow(picture);
    // A piece that had the keyboard and went away (ROLL DICE once the dice are thrown) hands it
    // on within the board instead of letting it fall to the chat.
    if (keyboardOnBoard && !m_keyboard->holdsFocus()) {
        m_keyboard->enter();
    }
}

// The names a screen reader says follow what each control shows.
void BoardView::describe(const BoardPicture& picture) {
    for (int row = 1; row <= seatCount; ++row) {
        for (int number = 1; number <= zorblesPerRow; ++number) {
            rename(zorble(row, number), BoardNames::zorble(picture, row, number));
        }
    }
    for (int die = 1; die <= 2; ++die) {
        rename(m_dice[die - 1], BoardNames::die(die, picture.dice[die - 1]));
    }
    for (int seat = 1; seat <= seatCount; ++seat) {
        const QString& caption = picture.seats[seat - 1].caption;
        const BoardSide side = sideOf(seat, m_bottomSeat);
        rename(m_tokens[side], BoardNames::points(caption, picture.scores[seat - 1]));
        rename(m_eyes[side], caption + QStringLiteral(" is just watching"));
    }
}

// With "Show Playable Zorbles" on, a ring marks each zorble a move could take, and END TURN says
// when none can.
void BoardView::markPlayable(const BoardPicture& picture) {
    for (int row = 1; row <= seatCount; ++row) {
        for (int number = 1; number <= zorblesPerRow; ++number) {
            const bool fits = m_showPlayable && picture.playable[row - 1][number - 1];
            zorble(row, number)->setHaloShown(fits);
            redescribe(zorble(row, number), fits ? QStringLiteral("Fits the dice") : QString());
        }
    }
    const bool stuck = m_showPlayable && picture.noZorbleFits;
    const QString noMove = QStringLiteral("No zorble fits: End Turn");
    m_endTurn->setToolTip(stuck ? noMove : QStringLiteral("End your turn (F3)"));
    redescribe(m_endTurn, stuck ? noMove : QString());
}

QPoint BoardView::placeBelowBanner(const QSize& size) const {
    constexpr int gap = 8;
    const QRect banner = G::winnerPanel;
    return mapToGlobal(QPoint(banner.center().x() - size.width() / 2, banner.bottom() + 1 + gap));
}

void BoardView::setShowPlayable(bool shown) {
    m_showPlayable = shown;
}

void BoardView::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    if (!m_leavingBackward) {
        m_keyboard->enter();
    }
}

// A click anywhere in a zorble's slot counts as a click on the zorble.
void BoardView::mousePressEvent(QMouseEvent* event) {
    m_pressedSlot = slotAt(event->position().toPoint());
    QFrame::mousePressEvent(event);
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint slot = slotAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && slot != QPoint() && slot == m_pressedSlot) {
        emit zorbleClicked(slot.x(), slot.y());
    }
    m_pressedSlot = {};
    QFrame::mouseReleaseEvent(event);
}

// The row (x) and number (y) of the slot under a point; a null point outside every slot.
QPoint BoardView::slotAt(const QPoint& position) const {
    for (BoardSide side : {BoardSide::Top, BoardSide::Bottom}) {
        const G::RowTops& tops = side == BoardSide::Bottom ? G::bottomRow : G::topRow;
        const int top = std::min(tops.down, tops.safe);
        const int bottom = std::max(tops.down, tops.safe) + G::zorbleSize;
        for (int number = 1; number <= zorblesPerRow; ++number) {
            const QRect slot(G::zorbleLeft[number - 1], top, G::zorbleSize, bottom - top);
            if (slot.contains(position)) {
                return QPoint(seatOn(side, m_bottomSeat), number);
            }
        }
    }
    return {};
}

ImageButton* BoardView::zorble(int row, int number) const {
    return m_zorbles[row - 1][number - 1];
}

void BoardView::putZorble(int row, int number, ZorbleState state) {
    const int code = static_cast<int>(state);
    if (code < 1 || code > 3) {
        return;
    }
    const G::RowTops& tops =
        sideOf(row, m_bottomSeat) == BoardSide::Bottom ? G::bottomRow : G::topRow;
    ImageButton* piece = zorble(row, number);
    piece->move(piece->x(), tops.top(state));
}

void BoardView::putDie(int die, DieSpot spot) {
    m_dice[die - 1]->move(G::dieSpots[static_cast<int>(spot)][die - 1]);
}

void BoardView::drawDieFace(int die, int value) {
    if (value < 0 || value > 6) {
        return;
    }
    m_dice[die - 1]->setArtwork(QStringLiteral("die%1").arg(value));
    m_dice[die - 1]->show();
}

void BoardView::drawTokens(int seat, int score) {
    m_tokens[sideOf(seat, m_bottomSeat)]->setScore(score);
}

void BoardView::moveTurnMarker(int seat) {
    m_turn->setVisible(validSeat(seat));
    if (validSeat(seat)) {
        m_turn->move(m_turn->x(), m_names[sideOf(seat, m_bottomSeat)]->y());
    }
}

void BoardView::flip() {
    m_bottomSeat = 3 - m_bottomSeat;
    nameSideControls();
    for (int row = 1; row <= seatCount; ++row) {
        for (int number = 1; number <= zorblesPerRow; ++number) {
            putZorble(row, number, ZorbleState::Down);
        }
    }
}

// Names the side controls after the seat they stand for, so that "label_playername1" is always
// seat 1's label, on whichever side seat 1 is drawn; the bot's name goes with its seat's label.
void BoardView::nameSideControls() {
    for (BoardSide side : boardSides) {
        const int seat = seatOn(side, m_bottomSeat);
        m_names[side]->setObjectName(QStringLiteral("label_playername%1").arg(seat));
        m_names[side]->setProperty("seat", seat);
        m_names[side]->setToolTip(seat == botSeat ? QLatin1String(botName) : QString());
        m_eyes[side]->setObjectName(QStringLiteral("image_eyes%1").arg(seat));
        m_tokens[side]->setObjectName(QStringLiteral("image_won%1").arg(seat));
        m_tokens[side]->setArt(tokenArt(seat));
    }
}

bool BoardView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ContextMenu) {
        const int seat = watched->property("seat").toInt();
        emit seatMenuRequested(seat, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
