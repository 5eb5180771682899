// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "client/gamenotices.h"

#include <QObject>
#include <QString>

class ClientState;
class GameModel;

// The client's side of the protocol's dispatch: it takes one notice text from the host, reads and
// checks its fields, and calls the client state or the game model, or reports what is neither's
// business (chat, sounds, a full game). A notice from the host is untrusted: a number out of its
// range, a missing field or an overlong name is ignored without touching anything; a numeric field
// that does not convert stops the handler at that field and is reported through conversionError.
// Every name a host sends is cleaned as the host cleans names, so that no host can show a name
// that reverses the text around it, looks blank or stands on more than one line.
class NoticeDispatcher : public QObject {
    Q_OBJECT
public:
    NoticeDispatcher(ClientState& state, GameModel& game, QObject* parent = nullptr);

    void dispatch(const QString& notice);

signals:
    // The payload of a relayed chat or action line: sender, "+", text, "|", colour.
    void chatReceived(const QString& payload);
    void actionReceived(const QString& payload);
    // The payload of a chatter sound: sender, "+", "wave" k, "+".
    void soundReceived(const QString& payload);
    void gameFull();
    void systemLine(const QString& text);
    // A numeric field that is not a whole number; the text to show is conversionErrorText(text).
    void conversionError(const QString& text);

private:
    void sendLoginInfo(const QString& payload);
    void newPlayerInfo(const QString& payload);
    void playerDisconnected(const QString& payload);
    void justWatching(const QString& payload);

    ClientState& m_state;
    GameNotices m_gameNotices;
    bool m_toldOfLongList = false;
};
