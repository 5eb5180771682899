// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QString>

#include <functional>
#include <optional>

// What the bot says when it sits in seat 2 and a chat line arrives. It answers with one of 26
// remarks, or now and then with nothing. The line is shown only on this client and never sent.
class BotRemarks {
public:
    static constexpr int remarkCount = 26;
    // Draws a number 0..remarkCount uniformly: 0 is silence, 1..26 a remark.
    using Draw = std::function<int()>;

    // Without a draw, the application's random generator is used.
    explicit BotRemarks(Draw draw = {});

    // The remark numbered 1..26, or an empty string for any other number.
    static QString remark(int number);

    // (old name: klottalk) Draws once and gives the text of a system line, "Ruvo the bot says: "
    // and the remark, or nothing when the draw is 0 (or any number that names no remark).
    std::optional<QString> drawRemark();

private:
    Draw m_draw;
};
