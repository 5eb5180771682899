// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "protocol/colourtext.h"

// Colours of the chat, laid out 0x00BBGGRR.

// Every line the client writes itself (connection, game events, errors, the bot's remarks).
inline constexpr quint32 systemColour = clBlue;
// Actions ("/me" lines and phrases) always go out in black; the user cannot change it.
inline constexpr quint32 actionColour = clBlack;
// The user's chat colour before the settings say otherwise.
inline constexpr quint32 defaultChatColour = clBlack;
// Background of the chat view and the entry (red 243, green 242, blue 235).
inline constexpr quint32 chatBackground = 0x00EBF2F3;
