// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QString>
#include <QStringList>

// What the program does when its window first shows, decided from the lobby's positional
// parameters: the player's name, the host's address, and "true" to host.
struct StartPlan {
    enum class Mode {
        Solo, // no parameters: host, log in as "You", offer the lobby
        Host, // three parameters, the third exactly "true"
        Join, // three parameters, any other third word
        Idle, // one or two parameters: show the loading line and wait
    };

    Mode mode = Mode::Solo;
    QString playerName;  // cleaned as the host cleans names
    QString hostAddress; // where to connect; 127.0.0.1 for a solo game and for hosting
    QString loadingLine; // the text of the first system line in the chat
    bool openLobbyLink = false;

    // Parameters after the third are ignored.
    static StartPlan fromParameters(const QStringList& parameters);
};
