// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QAbstractButton>
#include <QString>

// A button that is only its picture, drawn from the game's artwork at the screen's pixel ratio
// and, unless told to stand still, shifted by one pixel while pressed. It clicks on a left-button
// release over it, or on Space while it has the keyboard. A click never takes the keyboard, so
// it stays where it was (usually in the chat entry); the keyboard reaches the button only when
// its owner gives it focus, and a frame then shows it has.
class ImageButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit ImageButton(const QString& artwork, QWidget* parent = nullptr);

    void setArtwork(const QString& artwork);
    QString artwork() const { return m_artwork; }
    // The board's pieces and buttons stay where they are while pressed.
    void setShiftedWhileDown(bool shifted) { m_shiftedWhileDown = shifted; }
    // A golden ring around a round picture, to point the player at it.
    void setHaloShown(bool shown);
    bool haloShown() const { return m_haloShown; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_artwork;
    bool m_shiftedWhileDown = true;
    bool m_haloShown = false;
};
