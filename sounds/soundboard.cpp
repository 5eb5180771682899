// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "sounds/soundboard.h"

#include "protocol/messages.h"
#include "sounds/soundplayer.h"

#include <array>
#include <utility>

namespace {

// Entry n - 1 holds the title of sound n, which is also clip "wave<n>". The array's size comes
// from Msg::chatterSoundCount.
const std::array<const char*, Msg::chatterSoundCount> chatterTitles{
    "Doh",       "Cough",    "Hello",          "Thank You",    "Where have you been?",
    "Snoring",   "Sneezing", "Sorry",          "Welcome",      "Yeehaa",
    "Yippee",    "Oh No",    "Applause",       "Honk",         "Oooh",
    "Razzberry", "Cheer",    "Woman Laughing", "Man Laughing", "Crying"};

} // namespace

SoundBoard::SoundBoard(SoundPlayer& player, SeatCaption seatCaption, QObject* parent)
    : QObject(parent), m_player(player), m_seatCaption(std::move(seatCaption)) {}

QString SoundBoard::chatterTitle(int number) {
    // Numbers outside 1..chatterSoundCount give an empty title; chatterSound treats that as an
    // unknown sound.
    if (number < 1 || number > Msg::chatterSoundCount) {
        return QString();
    }
    return QLatin1String(chatterTitles[number - 1]);
}

// Every game sound, the "entered" clip included, is gated by the gameSounds switch; chatter sounds
// are gated separately.
void SoundBoard::playGameSound(const QString& name) {
    if (m_switches.gameSounds) {
        m_player.play(name);
    }
}

void SoundBoard::gameSound(GameSound sound) {
    switch (sound) {
    case GameSound::Turn:
        // The newTurnSound switch chooses between the two turn voices: "turnnew" or "turn".
        return playGameSound(m_switches.newTurnSound ? QStringLiteral("turnnew")
                                                     : QStringLiteral("turn"));
    case GameSound::Dice:
        return playGameSound(QStringLiteral("dice"));
    case GameSound::Slide:
        return playGameSound(QStringLiteral("slide"));
    case GameSound::Unslide:
        return playGameSound(QStringLiteral("unslide"));
    case GameSound::Invalid:
        return playGameSound(QStringLiteral("invalid"));
    case GameSound::EndTurn:
        return playGameSound(QStringLiteral("endturn"));
    case GameSound::RoundWinner:
        return playGameSound(QStringLiteral("roundwinner"));
    case GameSound::Winner:
        return playGameSound(QStringLiteral("winner"));
    }
}

void SoundBoard::playerEntered() {
    playGameSound(QStringLiteral("entered"));
}

// Played while chatter sounds are on; otherwise a line names the sender's seat and the sound.
void SoundBoard::chatterSound(int player, int sound) {
    const QString title = chatterTitle(sound);
    // An unknown sound number is neither played nor shown.
    if (title.isEmpty()) {
        return;
    }
    if (m_switches.chatterSounds) {
        // The clip name is built from the number, so sound 3 plays "wave3".
        m_player.play(QStringLiteral("wave%1").arg(sound));
        return;
    }
    // The caption for the sender's seat comes from the callback. For sound 1 the line reads
    // "<caption>: <Chatter Sound> Doh".
    emit systemLine(QStringLiteral("%1: <Chatter Sound> %2").arg(m_seatCaption(player), title));
}
