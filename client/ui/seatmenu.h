// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QMenu>

class ClientState;
class QAction;

// (old name: popup_kick) The host's menu on a seat's name label: "Remove From Game", "Set to Just
// Watch" and "Unset Just Watch", each enabled as the client state allows for that seat. The
// just-watch items are sent through the client state; removing a player is asked for, as the
// window first asks whether it is meant. A seat's number is the player number of whoever sits in
// it.
class SeatMenu : public QMenu {
    Q_OBJECT
public:
    SeatMenu(ClientState& state, QWidget* parent);

    // (old name: label_playername1ContextPopup) Opens the menu for `seat` at a global position.
    void popUp(int seat, const QPoint& globalPosition);

signals:
    void removeRequested(int playerNumber);

private:
    ClientState& m_state;
    QAction* m_removeFromGame;
    QAction* m_setJustWatch;
    QAction* m_unsetJustWatch;
    int m_seat = 0;
};
