// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QString>

inline constexpr qsizetype maxPlayerNameLength = 32;
// Players are numbered 1 to this; numbers up to seatCount sit, the others watch.
inline constexpr int maxPlayers = 9;
// The bot's name, on the wire and on its seat.
inline constexpr auto botName = "Ruvo";

// The form of a player name that every message can carry: "+" and "|" would split the fields
// of the messages that carry the name; control characters, and the invisible characters that let
// one name pass for another (zero-width characters and those that reverse the direction of the
// text), have no place in a name, so each becomes "_"; the name is cut to 32 characters. The host
// applies it at login and to a game's starter, the client to its own name, so all show the same
// text.
QString cleanPlayerName(const QString& name);

// A chat or action text as the host relays it: every control character (C0, DEL and C1), which
// could break the line or forge another one in a reader's view, becomes a blank.
QString cleanChatText(const QString& text);

// True for the C0 and C1 control characters and DEL.
bool isControlCharacter(QChar c);
