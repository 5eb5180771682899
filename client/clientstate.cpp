// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/clientstate.h"

#include "protocol/messages.h"
#include "protocol/playername.h"
#include "protocol/version.h"

#include <algorithm>

ClientState::ClientState(QObject* parent) : QObject(parent) {}

QString ClientState::seatCaption(int seat) const {
    // Seats are numbered from 1, and at() throws std::out_of_range for a seat outside 1 to
    // seatCount. That is why nameOf and justWatching check validSeat before they reach this.
    const Seat& taken = m_seats.at(seat - 1);
    switch (taken.occupant) {
    case Occupant::Empty:
        return QLatin1String(waitingCaption);
    case Occupant::Player:
        return taken.playerName;
    case Occupant::Bot:
        return QLatin1String(botName);
    }
    // This is reached only for an Occupant value outside the three handled above, and it gives an
    // empty caption.
    return {};
}

void ClientState::sendLoginInfo(int number) {
    // The number is stored before the login message is built, so every later request (just watch,
    // chatter sounds, removal) carries it. loggedInAs fires only after the login text has been
    // handed to requestToSend.
    m_myPlayer = number;
    m_loggedIn = true;
    emit requestToSend(Msg::loginInfo(number, QLatin1String(protocolVersion), m_playerName));
    emit loggedInAs(number);
}

void ClientState::newPlayerInfo(const QList<PlayerEntry>& entries) {
    bool spiesChanged = false;
    for (const PlayerEntry& entry : entries) {
        // enterPlayer is evaluated first so that it runs for every entry. With spiesChanged first,
        // the || would skip every entry after the first spectator.
        spiesChanged = enterPlayer(entry) || spiesChanged;
    }
    // A list that adds three spectators emits spiesChanged once, not three times.
    if (spiesChanged) {
        emit this->spiesChanged();
    }
}

bool ClientState::enterPlayer(const PlayerEntry& entry) {
    const auto& [number, name, justWatching] = entry;
    const bool own = number == m_myPlayer;
    if (own) {
        emit systemLine(QStringLiteral("You are Connected."));
        // The flip happens only once and is never undone here. Seat 2 entries for this client that
        // arrive later do not flip the board again.
        if (number == 2 && !m_flipped) {
            m_flipped = true;
            emit boardFlipped();
        }
        emit ownEntryArrived();
    } else {
        emit systemLine(QStringLiteral("%1 is Connected.").arg(name));
    }
    // Numbers from 1 to seatCount fill a seat, and any other number is a spectator. A false
    // justWatching flag leaves an existing mark as it was.
    if (validSeat(number)) {
        m_seats[number - 1].occupant = Occupant::Player;
        m_seats[number - 1].playerName = name;
        emit seatChanged(number);
        if (justWatching) {
            setWatching(number, true);
        }
        return false;
    }
    // The spy is looked up by number alone. Entries 3 "Cyd" and then 3 "Bo" leave one spy, "3:
    // Bo", in the first one's place.
    const auto listed = std::find_if(m_spies.begin(), m_spies.end(),
                                     [number](const Spy& spy) { return spy.number == number; });
    if (listed == m_spies.end()) {
        m_spies.append({number, name});
    } else {
        listed->name = name;
    }
    emit systemLine(own ? QStringLiteral("You are spying.")
                        : QStringLiteral("%1 is spying.").arg(name));
    return true;
}

QStringList ClientState::spyEntries() const {
    QStringList entries;
    for (const Spy& spy : m_spies) {
        entries << QStringLiteral("%1: %2").arg(spy.number).arg(spy.name);
    }
    return entries;
}

QString ClientState::nameOf(int playerNumber) const {
    // A seated number answers with the seat's caption, so an empty seat gives "<Waiting>" and the
    // bot's seat gives the bot's name, not an empty string.
    if (validSeat(playerNumber)) {
        return seatCaption(playerNumber);
    }
    for (const Spy& spy : m_spies) {
        if (spy.number == playerNumber) {
            return spy.name;
        }
    }
    return QString();
}

void ClientState::playerListEnded() {
    emit playersEntered();
}

void ClientState::playerDisconnected(int number, const QString& name) {
    if (validSeat(number)) {
        Seat& seat = m_seats[number - 1];
        if (seat.occupant == Occupant::Player) {
            emit systemLine(QStringLiteral("%1 disconnected.").arg(seat.playerName));
        }
        // Only seat 2 turns into the bot's seat. Seat 1 keeps its occupant and name after its
        // player leaves.
        if (number == 2) {
            seat.occupant = Occupant::Bot;
            emit seatChanged(number);
        }
        setWatching(number, false);
        emit playerLeft(number);
        return;
    }
    // A spectator is removed only when both the number and the name match. A notice whose name
    // differs changes nothing and emits nothing.
    const auto listed = std::find_if(m_spies.begin(), m_spies.end(), [&](const Spy& spy) {
        return spy.number == number && spy.name == name;
    });
    if (listed != m_spies.end()) {
        m_spies.erase(listed);
        emit systemLine(QStringLiteral("%1 has left.").arg(name));
        emit spiesChanged();
        emit playerLeft(number);
    }
}

void ClientState::justWatching(int seat, const QString& flag) {
    if (!validSeat(seat)) {
        return;
    }
    // Only the exact text "1" means watching, and any other flag means playing again.
    const bool watching = flag == QLatin1String("1");
    // The player's own check mark follows the host's notice for the player's own seat, and it
    // changes only when the value differs.
    if (seat == m_myPlayer && m_justWatchChecked != watching) {
        m_justWatchChecked = watching;
        emit justWatchCheckedChanged(watching);
    }
    const QString caption = seatCaption(seat);
    emit systemLine(watching ? QStringLiteral("%1 is just watching").arg(caption)
                             : QStringLiteral("%1 is now playing again").arg(caption));
    setWatching(seat, watching);
}

void ClientState::clearJustWatch() {
    if (m_justWatchChecked) {
        m_justWatchChecked = false;
        emit justWatchCheckedChanged(false);
    }
    // setWatching emits seatChanged only for seats whose mark actually changes.
    for (int seat = 1; seat <= seatCount; ++seat) {
        setWatching(seat, false);
    }
}

bool ClientState::botTakesEmptySeat() {
    // Index 1 is seat 2. A seat held by a player or already by the bot is left alone.
    Seat& seat = m_seats[1];
    if (seat.occupant != Occupant::Empty) {
        return false;
    }
    seat.occupant = Occupant::Bot;
    emit seatChanged(2);
    return true;
}

void ClientState::setWatching(int seat, bool watching) {
    Seat& taken = m_seats[seat - 1];
    // Repeated notices with the same value emit nothing, so the view is not redrawn for no change.
    if (taken.watching != watching) {
        taken.watching = watching;
        emit seatChanged(seat);
    }
}

void ClientState::toggleJustWatch() {
    if (!m_loggedIn || !validSeat(m_myPlayer)) {
        return;
    }
    // The request asks for the opposite of the current check: checked sends 2, unchecked sends 1,
    // as setSeatJustWatch maps off and on. The check mark itself changes only when the host
    // answers with justWatching.
    emit requestToSend(Msg::justWatch(m_myPlayer, m_justWatchChecked ? 2 : 1));
}

void ClientState::setSeatJustWatch(int seat, bool on) {
    if (!m_loggedIn || !validSeat(seat)) {
        return;
    }
    emit requestToSend(Msg::justWatch(seat, on ? 1 : 2));
}

void ClientState::removeFromGame(int playerNumber) {
    if (!hasHostRights() || !m_loggedIn) {
        return;
    }
    emit requestToSend(Msg::kickHim(m_myPlayer, playerNumber));
}

void ClientState::sendChatterSound(int number) {
    // The number must lie between 1 and Msg::chatterSoundCount; anything else is dropped without a
    // message.
    if (!m_loggedIn || number < 1 || number > Msg::chatterSoundCount) {
        return;
    }
    emit requestToSend(Msg::playASoundRequest(m_myPlayer, number));
}

ClientState::SeatMenu ClientState::seatMenu(int seat) const {
    SeatMenu menu;
    // Without host rights, or for a seat outside the valid range, every item stays false. Both
    // just-watch items are offered whatever the seat's mark is.
    if (!validSeat(seat) || !hasHostRights()) {
        return menu;
    }
    menu.removeFromGame = seatOccupant(seat) != Occupant::Empty;
    menu.setJustWatch = true;
    menu.unsetJustWatch = true;
    return menu;
}

QStringList ClientState::seatedOpponents() const {
    QStringList names;
    // The player's own seat is skipped. A spectator's number is above seatCount, so every occupied
    // seat, the bot's included, is listed by its caption.
    for (int seat = 1; seat <= int(m_seats.size()); ++seat) {
        if (seat != m_myPlayer && seatOccupant(seat) != Occupant::Empty) {
            names << seatCaption(seat);
        }
    }
    return names;
}
