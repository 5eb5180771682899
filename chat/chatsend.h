// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QString>

#include <optional>

// What the chat sends: the entry's text on Enter and the phrase buttons' phrases, as the full
// request text without its terminator.
namespace ChatSend {

struct EntryOutcome {
    std::optional<QString> message; // the request to send, if any
    bool clearEntry = false;        // whether the entry is emptied afterwards
};

// (old name: sendit) The entry's text on Enter. Nothing happens before login: the text stays for
// later. An empty entry is just cleared. Text not starting with "/" is a chat line in the chat
// colour; "/me" (exactly, case-sensitive) makes the rest after its first four characters an
// action in black. Other "/" words are no command this chat knows and are dropped.
EntryOutcome entryRequest(const QString& entryText, bool loggedIn, int me, quint32 chatColour);

// A phrase button's request: an action in black, "says: " and the phrase, or the phrase without
// its "/me " when it starts with exactly that.
QString phraseMessage(int me, const QString& phrase);

} // namespace ChatSend
