// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "settings/gamesettings.h"

#include "protocol/colourtext.h"
#include "settings/profilefile.h"
#include "settings/settingsfile.h"

#include <algorithm>
#include <optional>

namespace {

const QString section = QLatin1String(settingsSection);

// A missing key reads as an empty string, which settingsInteger rejects, so a missing value and an
// unreadable one both give `fallback`.
int readInteger(const ProfileFile& file, const char* key, int fallback) {
    return settingsInteger(file.readString(section, QLatin1String(key), QString()))
        .value_or(fallback);
}

// A place or size beyond any desktop, as a damaged file may hold, is cut to this, so that no
// arithmetic on the window's rectangle can overflow.
constexpr int maxPlacementValue = 1 << 20;

// Clamping happens after parsing: "Width=99999999" becomes 1048576, while -5 stays -5.
int readPlacement(const ProfileFile& file, const char* key, int fallback) {
    return std::clamp(readInteger(file, key, fallback), -maxPlacementValue, maxPlacementValue);
}

QString readText(const ProfileFile& file, const char* key, const char* fallback) {
    return file.readString(section, QLatin1String(key), QLatin1String(fallback));
}

} // namespace

// "$1F", "0x1f" and "31" all give 31. A lone "$" or "0x" leaves nothing to parse, so the result is
// nothing.
std::optional<int> settingsInteger(const QString& text) {
    bool ok = false;
    int value = 0;
    // The prefixes are tested before the decimal form, because a hexadecimal string such as "$1F"
    // would fail as decimal.
    if (text.startsWith(QLatin1Char('$'))) {
        value = text.sliced(1).toInt(&ok, 16);
    } else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        value = text.sliced(2).toInt(&ok, 16);
    } else {
        value = text.toInt(&ok, 10);
    }
    return ok ? std::optional<int>(value) : std::nullopt;
}

GameSettings GameSettings::read(const ProfileFile& file) {
    GameSettings settings;
    // Text size is taken as stored, with no range check.
    settings.textSize = readInteger(file, "Textsize", settings.textSize);
    settings.placement = QRect(readPlacement(file, "Left", defaultPlacement.left()),
                               readPlacement(file, "Top", defaultPlacement.top()),
                               readPlacement(file, "Width", defaultPlacement.width()),
                               readPlacement(file, "Height", defaultPlacement.height()));
    // An unknown colour name falls back to clBlack, the same as a missing key.
    settings.textColour = textToColour(readText(file, "Textcolor", "clblack")).value_or(clBlack);
    // The default is passed in as text, so a missing key parses to the default. Unparsable text
    // leaves the member's own default in place, and a parsed value outside
    // minPlayToScore..maxPlayToScore is pulled to the nearer bound.
    if (const std::optional<int> score = settingsInteger(file.readString(
            section, QStringLiteral("Playtoscore"), QString::number(defaultPlayToScore)))) {
        settings.playToScore = std::clamp(*score, minPlayToScore, maxPlayToScore);
    }
    // The empty fallback matches no stored number, so botSpeedFromText and botLevelFromText return
    // Normal and Classic for a missing key.
    settings.botSpeed = botSpeedFromText(readText(file, "Botspeed", ""));
    settings.botLevel = botLevelFromText(readText(file, "Botlevel", ""));
    // Only the exact text "1" selects the new voice; every other value keeps Classic.
    settings.turnSound = readText(file, "Turnsound", "0") == QLatin1String("1")
                             ? TurnSound::New
                             : TurnSound::Classic;
    // Only the exact, lower-case "false" turns a switch off, so "False" or "0" leaves it on.
    settings.chatterSounds = readText(file, "Playerphrasesounds", "true") != QLatin1String("false");
    settings.gameSounds = readText(file, "Playsounds", "true") != QLatin1String("false");
    settings.showPlayable = readText(file, "Showplayable", "true") != QLatin1String("false");
    // Keys Phrase1 to Phrase9 fill the zero-based array, and a missing phrase reads as empty.
    for (int n = 1; n <= phraseCount; ++n) {
        settings.phrases[n - 1] =
            file.readString(section, QStringLiteral("Phrase%1").arg(n), QString());
    }
    return settings;
}

bool GameSettings::write(const ProfileFile& file) const {
    const auto number = [](int value) { return QString::number(value); };
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    // The enums are written as their integer values, which is the form botSpeedFromText and
    // botLevelFromText compare against, so a written value reads back unchanged. The phrases are
    // not part of this write.
    return file.writeStrings(section,
                             {
                                 {QStringLiteral("Textsize"), number(textSize)},
                                 {QStringLiteral("Top"), number(placement.top())},
                                 {QStringLiteral("Left"), number(placement.left())},
                                 {QStringLiteral("Width"), number(placement.width())},
                                 {QStringLiteral("Height"), number(placement.height())},
                                 {QStringLiteral("Textcolor"), colourToText(textColour)},
                                 {QStringLiteral("Playtoscore"), number(playToScore)},
                                 {QStringLiteral("Botspeed"), number(int(botSpeed))},
                                 {QStringLiteral("Turnsound"), number(int(turnSound))},
                                 {QStringLiteral("Playerphrasesounds"), flag(chatterSounds)},
                                 {QStringLiteral("Playsounds"), flag(gameSounds)},
                                 {QStringLiteral("Showplayable"), flag(showPlayable)},
                                 {QStringLiteral("Botlevel"), number(int(botLevel))},
                             });
}

bool GameSettings::writePhrases(const ProfileFile& file,
                                const std::array<QString, phraseCount>& texts) {
    QList<ProfileFile::KeyValue> pairs;
    // Every slot is written, empty ones included, so an empty text overwrites a stored phrase
    // instead of leaving it in place.
    for (int n = 1; n <= phraseCount; ++n) {
        pairs.append({QStringLiteral("Phrase%1").arg(n), texts[n - 1]});
    }
    return file.writeStrings(section, pairs);
}
