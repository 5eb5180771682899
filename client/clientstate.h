// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "protocol/gamecodes.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

// The client's own state as the host announces it, with no widgets and no sockets: who this
// client is, who sits in each seat and who spies, the just-watch marks, and the requests the
// player's menus may send. What the player should read comes out as the text of a system line;
// requests come out as message texts for the connection to send.
class ClientState : public QObject {
    Q_OBJECT
public:
    static constexpr auto waitingCaption = "<Waiting>";

    // One entry of a player list as the host sends it.
    struct PlayerEntry {
        int number = 0;
        QString name;
        bool justWatching = false;
    };

    // Which of the host's seat menu items may be used on one seat.
    struct SeatMenu {
        bool removeFromGame = false;
        bool setJustWatch = false;
        bool unsetJustWatch = false;
    };

    explicit ClientState(QObject* parent = nullptr);

    QString playerName() const { return m_playerName; }
    void setPlayerName(const QString& name) { m_playerName = name; }
    bool isHost() const { return m_isHost; }
    void setHost(bool host) { m_isHost = host; }
    int myPlayer() const { return m_myPlayer; }
    bool loggedIn() const { return m_loggedIn; }
    // Host rights follow player 1, as the host decides them: the hosting window is always player 1,
    // and on a host without a window the first player to connect may start and manage games.
    bool hasHostRights() const { return m_isHost || m_myPlayer == 1; }
    // True once this client learned that it holds seat 2: its own row is then drawn at the bottom.
    bool flipped() const { return m_flipped; }

    // Who sits in a seat, as the host has told it: nobody, a player who logged in there, or the
    // bot. A player's name never decides it, whatever it reads.
    enum class Occupant { Empty, Player, Bot };
    Occupant seatOccupant(int seat) const { return m_seats.at(seat - 1).occupant; }
    // The caption of a seat's name label: "<Waiting>" for an empty seat, the player's name, or
    // "Ruvo" for the bot.
    QString seatCaption(int seat) const;
    // The names on the seats' labels besides this client's own seat, empty seats left out: the
    // opponents a finished game is counted against in the tally.
    QStringList seatedOpponents() const;
    // Whether seat 2 is shown as the bot's: it took the empty seat at a game's start, or its player
    // left. A player who logs in there, whatever his name, is not the bot.
    bool botInSeat2() const { return m_seats[1].occupant == Occupant::Bot; }
    // Whether the seat's just-watch mark (the eyes) is shown.
    bool seatWatching(int seat) const { return m_seats.at(seat - 1).watching; }
    // The spy list's entries, "3: Cyd", in the order they came; one per player number.
    QStringList spyEntries() const;
    // The name a player number goes by: a seat's caption, or a spectator's name; empty for a
    // number nobody has.
    QString nameOf(int playerNumber) const;
    // The check mark of the player's own "Just Watch" menu item.
    bool justWatchChecked() const { return m_justWatchChecked; }

    // Notices.
    void sendLoginInfo(int number);
    // Enters the players and spectators of one list in order; the spy list changes once.
    void newPlayerInfo(const QList<PlayerEntry>& entries);
    // The list that was entered was read to its end.
    void playerListEnded();
    void playerDisconnected(int number, const QString& name);
    void justWatching(int seat, const QString& flag);
    // A game starts: the host lets every seat play again, so the player's own "Just Watch" check
    // mark and both seats' marks are cleared.
    void clearJustWatch();
    // A game starts with seat 2 empty: the bot takes it. True when it did.
    bool botTakesEmptySeat();

    // The player's requests.
    void toggleJustWatch();
    void setSeatJustWatch(int seat, bool on);
    // (old name: kicking) Asks the host to disconnect a player number: only with host rights and
    // after the login.
    void removeFromGame(int playerNumber);
    // Sends chatter sound 1 to 20 for the host to relay to everyone; nothing before the login.
    void sendChatterSound(int number);
    SeatMenu seatMenu(int seat) const;

signals:
    // The host gave this client its number and the login went out.
    void loggedInAs(int number);
    // The player who had `number` left; whoever gets the number next is someone else.
    void playerLeft(int number);
    void systemLine(const QString& text);
    void requestToSend(const QString& message);
    void seatChanged(int seat);
    void spiesChanged();
    void boardFlipped();
    // This client's own entry arrived: it is connected under its number.
    void ownEntryArrived();
    // A list of players was read to its end.
    void playersEntered();
    void justWatchCheckedChanged(bool checked);

private:
    struct Seat {
        Occupant occupant = Occupant::Empty;
        QString playerName;
        bool watching = false;
    };

    struct Spy {
        int number = 0;
        QString name;
    };

    // Enters one entry; true when it changed the spy list.
    bool enterPlayer(const PlayerEntry& entry);
    void setWatching(int seat, bool watching);

    QString m_playerName;
    bool m_isHost = false;
    bool m_loggedIn = false;
    int m_myPlayer = 0;
    bool m_flipped = false;
    bool m_justWatchChecked = false;
    std::array<Seat, seatCount> m_seats;
    // A later entry for a number replaces the earlier one, as a login replaces a name, so a
    // host cannot grow the list past the spectators' numbers.
    QList<Spy> m_spies;
};
