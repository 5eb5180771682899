// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "windows/gamestartwindow.h"

#include "widgets/imagebutton.h"
#include "widgets/tiledbackground.h"
#include "windows/windowfont.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

// The constructor ends by calling setPlayToScore, because the field starts empty until
// m_playToScore's starting value is written into it.
GameStartWindow::GameStartWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Tgamestart"));
    setWindowTitle(QStringLiteral("Zorbles - Game Start"));
    setFixedSize(238, 127);
    tileBackground(this);
    setFont(windowFont());

    auto* heading = new QLabel(QStringLiteral("Game Options"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPixelSize(15);
    heading->setFont(headingFont);

    // The number changes only through the arrows and keys; no control takes the focus, so the
    // window itself receives Up, Down and Return.
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("edit_playtoscore"));
    m_field->setReadOnly(true);
    m_field->setFocusPolicy(Qt::NoFocus);
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setFixedSize(34, 22);

    auto* startImage = new ImageButton(QStringLiteral("button_start"), this);
    startImage->setObjectName(QStringLiteral("image_startgame"));
    startImage->setFixedSize(101, 24);
    startImage->setCursor(Qt::PointingHandCursor);
    startImage->setAccessibleName(QStringLiteral("START GAME"));
    connect(startImage, &ImageButton::clicked, this, &GameStartWindow::start);

    auto* scoreRow = new QHBoxLayout;
    scoreRow->setSpacing(4);
    scoreRow->addStretch();
    auto* scoreLabel = new QLabel(QStringLiteral("Play to Score:"), this);
    scoreLabel->setBuddy(m_field);
    scoreRow->addWidget(scoreLabel);
    scoreRow->addSpacing(4);
    scoreRow->addWidget(m_field);
    scoreRow->addWidget(makeArrows());
    // The stretches on both sides keep the caption, field and arrows centred as one group in the
    // fixed-width window.
    scoreRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 12);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addLayout(scoreRow);
    layout->addStretch();
    layout->addWidget(startImage, 0, Qt::AlignHCenter);

    // A default outside minPlayToScore..maxPlayToScore would be clamped here as well, so the field
    // never shows a number the arrows could not reach.
    setPlayToScore(m_playToScore);
}

QWidget* GameStartWindow::makeArrows() {
    auto* arrows = new QWidget(this);
    arrows->setObjectName(QStringLiteral("UpDown1"));
    auto* column = new QVBoxLayout(arrows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Each tuple holds the arrow, the step it adds to the score, and the text given to
    // accessibility tools; Up comes first, so it stacks above Down.
    for (const auto& [arrow, step, name] :
         {std::tuple{Qt::UpArrow, 1, "Raise the score (Up)"},
          std::tuple{Qt::DownArrow, -1, "Lower the score (Down)"}}) {
        auto* button = new QToolButton(arrows);
        button->setArrowType(arrow);
        button->setAccessibleName(QLatin1String(name));
        button->setFixedSize(17, 11);
        // The arrows take no focus either, so a click leaves keyboard input with the window and
        // Up, Down and Return keep reaching keyPressEvent.
        button->setFocusPolicy(Qt::NoFocus);
        // While the button is held, each repeat steps the score by one more; for example, holding
        // Up at 10 keeps showing 10 because of the clamp.
        button->setAutoRepeat(true);
        connect(button, &QToolButton::clicked, this,
                [this, delta = step] { setPlayToScore(m_playToScore + delta); });
        column->addWidget(button);
    }
    return arrows;
}

void GameStartWindow::setPlayToScore(int score) {
    // The value is clamped before it is stored or shown; with bounds 1 and 10, a stored 15 shows
    // as 10 and 0 shows as 1.
    m_playToScore = std::clamp(score, minPlayToScore, maxPlayToScore);
    m_field->setText(QString::number(m_playToScore));
}

// Every key not handled here goes on to QDialog, so its own handling of keys such as Escape still
// applies.
void GameStartWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        setPlayToScore(m_playToScore + 1);
        break;
    case Qt::Key_Down:
        setPlayToScore(m_playToScore - 1);
        break;
    // Both the main Return key and the keypad Enter start the game, the same as clicking the start
    // image.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        start();
        break;
    default:
        QDialog::keyPressEvent(event);
    }
}

void GameStartWindow::start() {
    emit startRequested(m_playToScore);
    // The window is hidden rather than destroyed, so the chosen score is still there the next time
    // it opens.
    hide();
}
