// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QString>

inline constexpr qsizetype maxPlayerNameLength = 32;

// The form of a player name that every message can carry: "+" and "|" would split the fields
// of the messages that carry the name, and control characters have no place in a name, so each
// becomes "_"; the name is cut to 32 characters. The host applies it at login, the client to its
// own name, so both show the same text.
QString cleanPlayerName(const QString& name);
