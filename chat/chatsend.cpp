// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "chat/chatsend.h"

#include "chat/chatcolours.h"
#include "protocol/colourtext.h"
#include "protocol/messages.h"

namespace ChatSend {

// Login is checked first, so before login even an empty entry gets the default outcome: no message
// and clearEntry false. Every later path clears the entry.
EntryOutcome entryRequest(const QString& entryText, bool loggedIn, int me, quint32 chatColour) {
    if (!loggedIn) {
        return {};
    }
    if (entryText.isEmpty()) {
        return {std::nullopt, true};
    }
    if (!entryText.startsWith(QLatin1Char('/'))) {
        return {Msg::chatRequest(me, entryText, colourToText(chatColour)), true};
    }
    // Checked only after the "/" test; "/me waves" sends the action "waves".
    if (entryText.startsWith(QLatin1String("/me"))) {
        // Four characters go, whatever the fourth is: "/mewaves" acts "aves".
        return {Msg::actionRequest(me, entryText.mid(4), colourToText(actionColour)), true};
    }
    // Any other "/" text, such as "/help", sends nothing yet still empties the entry.
    return {std::nullopt, true};
}

QString phraseMessage(int me, const QString& phrase) {
    const QLatin1String meCommand("/me ");
    // Only "/me " with its space matches: "/me cheers" sends "cheers", while "Nice Try!" sends
    // "says: Nice Try!".
    const QString text = phrase.startsWith(meCommand) ? phrase.sliced(meCommand.size())
                                                      : QStringLiteral("says: ") + phrase;
    return Msg::actionRequest(me, text, colourToText(actionColour));
}

} // namespace ChatSend
