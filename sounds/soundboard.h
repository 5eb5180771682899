// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "sounds/gamesound.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class SoundPlayer;

// Which clip each event plays, and whether it plays: game sounds while "Play Sounds" is on, the
// turn sound in its chosen voice, chatter sounds from other players while "Play Chatter Sounds"
// is on, or else shown as a chat line.
class SoundBoard : public QObject {
    Q_OBJECT
public:
    struct Switches {
        bool gameSounds = true;
        bool chatterSounds = false;
        bool newTurnSound = false;
    };
    using SeatCaption = std::function<QString(int seat)>;

    SoundBoard(SoundPlayer& player, SeatCaption seatCaption, QObject* parent = nullptr);

    void setSwitches(const Switches& switches) { m_switches = switches; }
    const Switches& switches() const { return m_switches; }

    // The title of chatter sound 1 to 20 ("Doh", "Cough", ...).
    static QString chatterTitle(int number);

    void gameSound(GameSound sound);
    // A player's information arrived.
    void playerEntered();
    // A chatter sound relayed by the host: the sender's player number and the sound, 1 to 20
    // (clip "wave1" to "wave20").
    void chatterSound(int player, int sound);

signals:
    // The line shown instead of a chatter sound while chatter sounds are off.
    void systemLine(const QString& text);

private:
    void playGameSound(const QString& name);

    SoundPlayer& m_player;
    SeatCaption m_seatCaption;
    Switches m_switches;
};
