// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "chat/botremarks.h"
#include "chat/chatlog.h"
#include "client/clientstate.h"
#include "client/gamemodel.h"
#include "client/noticedispatcher.h"

#include <QObject>

// The client's models together, as one connection to a host feeds them: the dispatcher decodes
// each notice once into the client state, the game and the chat log; the bot's remarks answer a
// relayed chat line while the bot holds seat 2; the system lines of the state, the game and the
// dispatcher go to the chat log. No widgets and no sockets: the window hands the notices to
// dispatcher() and wires its views to the models.
class ClientModels : public QObject {
    Q_OBJECT
public:
    // Without a draw, the bot's remarks are drawn at random.
    explicit ClientModels(BotRemarks::Draw draw = {}, QObject* parent = nullptr);

    ClientState& state() { return m_state; }
    GameModel& game() { return m_game; }
    ChatLog& chat() { return m_chat; }
    NoticeDispatcher& dispatcher() { return m_dispatcher; }

private:
    void chatRelayed(int player, const QString& text, quint32 colour);

    ClientState m_state;
    GameModel m_game{m_state};
    ChatLog m_chat;
    BotRemarks m_bot;
    NoticeDispatcher m_dispatcher{m_state, m_game};
};
