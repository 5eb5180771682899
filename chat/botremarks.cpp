// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "chat/botremarks.h"

#include "protocol/playername.h"

#include <QRandomGenerator>

#include <array>

namespace {

// Remark n is stored at index n - 1.
constexpr std::array<const char*, BotRemarks::remarkCount> remarks{
    "I need a Pepsi",
    "I'm a bit confused",
    "Oh it's getting late!",
    "Do you think that is wise?",
    "You are too kind",
    "I don't think that is a good idea",
    "That is very wise of you",
    "I have played this game alot",
    "Stop yelling at me.",
    "Where ya going with that suitcase?",
    "Careful you don't sit on that.",
    "Have you seen Pex today?",
    "Is it lunch time yet?",
    "Who is winning?",
    "You're doing great!",
    "Did you see that?",
    "Why did you do that?",
    "Who knows..",
    "Want to play cards?",
    "I'm feeling lucky tonight.",
    "Will you come and play again sometime?",
    "I'm so happy you are here!",
    "What is in your lunchbox today?",
    "Hey, I found a penny!",
    "What's that on your neck?",
    "My leg is on fire.",
};

} // namespace

BotRemarks::BotRemarks(Draw draw) : m_draw(std::move(draw)) {
    if (!m_draw) {
        // bounded(27) gives 0..26, so silence comes up one time in 27.
        m_draw = [] { return int(QRandomGenerator::global()->bounded(remarkCount + 1)); };
    }
}

QString BotRemarks::remark(int number) {
    // Numbers outside 1..26 from a custom draw, such as 27 or -1, also mean silence.
    if (number < 1 || number > remarkCount) {
        return QString();
    }
    return QLatin1String(remarks[number - 1]);
}

std::optional<QString> BotRemarks::drawRemark() {
    const QString said = remark(m_draw());
    if (said.isEmpty()) {
        return std::nullopt;
    }
    // The bot's name, then the remark.
    return QStringLiteral("%1 the bot says: ").arg(QLatin1String(botName)) + said;
}
