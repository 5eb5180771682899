// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QtGlobal>

// One of the chat's text style slots. The font family is the same for every slot and belongs to
// the view.
struct ChatStyle {
    quint32 colour = 0; // laid out 0x00BBGGRR, or one of the desktop's system colours
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int pointSize = 10;

    bool operator==(const ChatStyle&) const = default;
};
