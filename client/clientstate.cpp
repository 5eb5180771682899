// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/clientstate.h"

#include "protocol/messages.h"
#include "protocol/version.h"

ClientState::ClientState(QObject* parent) : QObject(parent) {
    m_seats[1].hint = QLatin1String(botCaption);
}

void ClientState::sendLoginInfo(int number) {
    m_myPlayer = number;
    m_loggedIn = true;
    emit requestToSend(Msg::loginInfo(number, QLatin1String(protocolVersion), m_playerName));
    emit loggedInAs(number);
}

void ClientState::newPlayerInfo(int number, const QString& name, bool justWatching) {
    const bool own = number == m_myPlayer;
    if (own) {
        emit systemLine(QStringLiteral("0+You are Connected."));
        if (number == 2 && !m_flipped) {
            m_flipped = true;
            emit boardFlipped();
        }
        emit ownEntryArrived();
    } else {
        emit systemLine(QStringLiteral("0+%1 is Connected.").arg(name));
    }
    if (validSeat(number)) {
        m_seats[number - 1].caption = name;
        emit seatChanged(number);
        if (justWatching) {
            setWatching(number, true);
        }
        return;
    }
    m_spies.append(QStringLiteral("%1: %2").arg(number).arg(name));
    emit spiesChanged();
    emit systemLine(own ? QStringLiteral("0+You are spying.")
                        : QStringLiteral("0+%1 is spying.").arg(name));
}

void ClientState::playerListEnded() {
    emit playersEntered();
}

void ClientState::playerDisconnected(int number, const QString& name) {
    if (validSeat(number)) {
        SeatLabel& label = m_seats[number - 1];
        if (label.caption != QLatin1String(waitingCaption) && label.caption != label.hint) {
            emit systemLine(QStringLiteral("0+%1 disconnected.").arg(label.caption));
        }
        if (number == 2) {
            label.caption = QLatin1String(botCaption);
            emit seatChanged(number);
        }
        setWatching(number, false);
        return;
    }
    const QString entry = QStringLiteral("%1: %2").arg(number).arg(name);
    if (m_spies.removeOne(entry)) {
        emit systemLine(QStringLiteral("0+%1 has left.").arg(name));
        emit spiesChanged();
    }
}

void ClientState::justWatching(int seat, const QString& flag) {
    if (!validSeat(seat)) {
        return;
    }
    const bool watching = flag == QLatin1String("1");
    if (seat == m_myPlayer && m_justWatchChecked != watching) {
        m_justWatchChecked = watching;
        emit justWatchCheckedChanged(watching);
    }
    const QString caption = m_seats[seat - 1].caption;
    emit systemLine(watching ? QStringLiteral("0+%1 is just watching").arg(caption)
                             : QStringLiteral("0+%1 is now playing again").arg(caption));
    setWatching(seat, watching);
}

void ClientState::clearJustWatch() {
    if (m_justWatchChecked) {
        m_justWatchChecked = false;
        emit justWatchCheckedChanged(false);
    }
    for (int seat = 1; seat <= seatCount; ++seat) {
        setWatching(seat, false);
    }
}

bool ClientState::botTakesEmptySeat() {
    SeatLabel& label = m_seats[1];
    if (label.caption != QLatin1String(waitingCaption)) {
        return false;
    }
    label.caption = QLatin1String(botCaption);
    emit seatChanged(2);
    return true;
}

void ClientState::setWatching(int seat, bool watching) {
    SeatLabel& label = m_seats[seat - 1];
    if (label.watching != watching) {
        label.watching = watching;
        emit seatChanged(seat);
    }
}

void ClientState::toggleJustWatch() {
    if (!m_loggedIn || !validSeat(m_myPlayer)) {
        return;
    }
    emit requestToSend(Msg::justWatch(m_myPlayer, m_justWatchChecked ? 2 : 1));
}

void ClientState::setSeatJustWatch(int seat, bool on) {
    if (!m_loggedIn || !validSeat(seat)) {
        return;
    }
    emit requestToSend(Msg::justWatch(seat, on ? 1 : 2));
}

void ClientState::kicking(int playerNumber) {
    if (!hasHostRights() || !m_loggedIn) {
        return;
    }
    emit requestToSend(Msg::kickHim(m_myPlayer, playerNumber));
}

void ClientState::sendChatterSound(int number) {
    if (!m_loggedIn || number < 1 || number > chatterSoundCount) {
        return;
    }
    emit requestToSend(Msg::playASoundRequest(m_myPlayer, number));
}

ClientState::SeatMenu ClientState::seatMenu(int seat) const {
    SeatMenu menu;
    if (!validSeat(seat) || !hasHostRights()) {
        return menu;
    }
    menu.removeFromGame = m_seats[seat - 1].caption != QLatin1String(waitingCaption);
    menu.setJustWatch = true;
    menu.unsetJustWatch = true;
    return menu;
}

QStringList ClientState::seatedOpponents() const {
    QStringList names;
    for (int seat = 1; seat <= int(m_seats.size()); ++seat) {
        const QString caption = seatCaption(seat);
        if (seat != m_myPlayer && caption != QLatin1String(waitingCaption)) {
            names << caption;
        }
    }
    return names;
}
