// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/ui/boardview.h"

#include "client/clientstate.h"
#include "client/ui/boardgeometry.h"
#include "client/ui/tokenstrip.h"
#include "protocol/playername.h"
#include "widgets/imagebutton.h"
#include "widgets/picture.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QShortcut>

namespace G = BoardGeometry;

namespace {

const QColor labelColour(240, 236, 232);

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

} // namespace

BoardView::BoardView(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("panel_board"));
    setGeometry(G::panel);
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_TranslucentBackground);

    new Picture(QStringLiteral("Image2"), QStringLiteral("board"), G::boardPicture, this);
    ImageButton* logo = addPiece(QStringLiteral("image_logo"), QStringLiteral("logo"), G::logo);
    logo->setCursor(Qt::PointingHandCursor);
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
    m_roll->setToolTip(QStringLiteral("Roll the dice (F2)"));
    m_endTurn->setToolTip(QStringLiteral("End your turn (F3)"));
    m_undo->setToolTip(QStringLiteral("Take back your last move (F4)"));
    m_start->setToolTip(QStringLiteral("Start a new game"));
    addGameKey(Qt::Key_F2, m_roll, &BoardView::rollClicked);
    addGameKey(Qt::Key_F3, m_endTurn, &BoardView::endTurnClicked);
    addGameKey(Qt::Key_F4, m_undo, &BoardView::undoClicked);

    m_names[Bottom] = makeLabel(QString(), QLatin1String(ClientState::waitingCaption),
                                G::bottomName, 16, labelColour, Qt::AlignLeft, this);
    m_names[Top] = makeLabel(QString(), QLatin1String(ClientState::waitingCaption), G::topName, 16,
                             labelColour, Qt::AlignLeft, this);
    m_names[Top]->setToolTip(QLatin1String(botName));
    for (QLabel* name : m_names) {
        name->installEventFilter(this);
    }
    m_eyes[Bottom] = new Picture(QString(), QStringLiteral("eyes"), G::bottomEyes, this);
    m_eyes[Top] = new Picture(QString(), QStringLiteral("eyes"), G::topEyes, this);
    m_tokens[Bottom] = new TokenStrip(tokenArt(1), G::bottomTokens, this);
    m_tokens[Top] = new TokenStrip(tokenArt(2), G::topTokens, this);
    for (Picture* eyes : m_eyes) {
        eyes->hide();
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
    if (picture.bottomSeat != m_bottomSeat) {
        flip();
    }
    for (int seat = 1; seat <= seatCount; ++seat) {
        m_names[sideOf(seat)]->setText(picture.seats[seat - 1].caption);
        m_eyes[sideOf(seat)]->setVisible(picture.seats[seat - 1].watching);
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
    m_status->setText(picture.status);
    m_playToScore->setText(picture.playToScore);
    m_round->setText(picture.round);
    for (QLabel* text : m_winnerTexts) {
        text->setText(picture.winnerText);
    }
    m_winnerPanel->setVisible(picture.winnerShown);
}

ImageButton* BoardView::zorble(int row, int number) const {
    return m_zorbles[row - 1][number - 1];
}

void BoardView::putZorble(int row, int number, ZorbleState state) {
    const int code = static_cast<int>(state);
    if (!validSeat(row) || !validZorble(number) || code < 1 || code > 3) {
        return;
    }
    const G::RowTops& tops = sideOf(row) == Bottom ? G::bottomRow : G::topRow;
    ImageButton* piece = zorble(row, number);
    piece->move(piece->x(), tops.top(state));
}

void BoardView::putDie(int die, DieSpot spot) {
    if (die < 1 || die > 2) {
        return;
    }
    m_dice[die - 1]->move(G::dieSpots[static_cast<int>(spot)][die - 1]);
}

void BoardView::drawDieFace(int die, int value) {
    if (die < 1 || die > 2 || value < 0 || value > 6) {
        return;
    }
    m_dice[die - 1]->setArtwork(QStringLiteral("die%1").arg(value));
    m_dice[die - 1]->show();
}

void BoardView::drawTokens(int seat, int score) {
    if (validSeat(seat)) {
        m_tokens[sideOf(seat)]->setScore(score);
    }
}

void BoardView::moveTurnMarker(int seat) {
    if (validSeat(seat)) {
        m_turn->move(m_turn->x(), m_names[sideOf(seat)]->y());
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
// seat 1's label, on whichever side seat 1 is drawn.
void BoardView::nameSideControls() {
    for (Side side : {Bottom, Top}) {
        const int seat = seatOn(side);
        m_names[side]->setObjectName(QStringLiteral("label_playername%1").arg(seat));
        m_names[side]->setProperty("seat", seat);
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
