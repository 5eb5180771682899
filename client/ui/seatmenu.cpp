// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/ui/seatmenu.h"

#include "client/clientstate.h"

SeatMenu::SeatMenu(ClientState& state, QWidget* parent) : QMenu(parent), m_state(state) {
    setObjectName(QStringLiteral("popup_kick"));
    m_removeFromGame = addAction(QStringLiteral("Remove From Game"));
    m_removeFromGame->setObjectName(QStringLiteral("RemoveFromGame1"));
    m_setJustWatch = addAction(QStringLiteral("Set to Just Watch"));
    m_setJustWatch->setObjectName(QStringLiteral("SettoJustWatch1"));
    m_unsetJustWatch = addAction(QStringLiteral("Unset Just Watch"));
    m_unsetJustWatch->setObjectName(QStringLiteral("UnsetJustWatch1"));
    // Removing only emits removeRequested with the stored seat and changes nothing itself, while
    // the two just-watch items call the client state directly.
    connect(m_removeFromGame, &QAction::triggered, this, [this] { emit removeRequested(m_seat); });
    connect(m_setJustWatch, &QAction::triggered, this,
            [this] { m_state.setSeatJustWatch(m_seat, true); });
    connect(m_unsetJustWatch, &QAction::triggered, this,
            [this] { m_state.setSeatJustWatch(m_seat, false); });
}

void SeatMenu::popUp(int seat, const QPoint& globalPosition) {
    // The enabled states are read again on every opening, so a menu reused for another seat never
    // keeps the previous seat's choices.
    const ClientState::SeatMenu items = m_state.seatMenu(seat);
    m_removeFromGame->setEnabled(items.removeFromGame);
    m_setJustWatch->setEnabled(items.setJustWatch);
    m_unsetJustWatch->setEnabled(items.unsetJustWatch);
    // The seat is stored before popup, which returns at once; the lambdas read m_seat only when an
    // item is triggered later.
    m_seat = seat;
    popup(globalPosition);
}
