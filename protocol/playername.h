// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QString>

inline constexpr qsizetype maxPlayerNameLength = 32;
// Players are numbered 1 to this; numbers up to seatCount sit, the others watch.
inline constexpr int maxPlayers = 9;
// The bot's name, on the wire and on its seat.
inline constexpr auto botName = "Ruvo";

// The most characters of one chat or action text that the host relays; the rest is cut. More than
// anyone types in one line, and little enough for every window to lay out at once.
inline constexpr qsizetype maxChatTextLength = 1000;
// The most characters of the colour text that follows a chat text's "|"; the longest colour name
// has 21.
inline constexpr qsizetype maxColourTextLength = 32;

// The form of a player name that every message can carry: "+" and "|" would split the fields
// of the messages that carry the name; control characters, and the invisible characters that let
// one name pass for another or look blank (zero-width characters, fillers, line and paragraph
// separators, tag characters and those that reverse the direction of the text), have no place in
// a name, so each becomes "_"; a letter keeps at most four combining marks, so that a pile of
// them cannot cover the seat's label; the name is cut to 32 characters. The host applies it at
// login and to a game's starter, the client to its own name and to every name a host sends, so
// all show the same text.
QString cleanPlayerName(const QString& name);

// A chat or action text with its colour ("text|colour") as the host relays it: the text is cut to
// maxChatTextLength characters and the colour to maxColourTextLength, never between the halves of
// a character, and every control character (C0, DEL and C1), which could break the line or forge
// another one in a reader's view, becomes a blank.
QString cleanChatText(const QString& textWithColour);

// `text` cut to at most `length` UTF-16 units, never between the halves of a character.
QString cutText(const QString& text, qsizetype length);

// True for the C0 and C1 control characters and DEL.
bool isControlCharacter(QChar c);
