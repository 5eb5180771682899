// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/clientmodels.h"

#include <utility>

ClientModels::ClientModels(BotRemarks::Draw draw, QObject* parent)
    : QObject(parent), m_bot(std::move(draw)) {
    connect(&m_dispatcher, &NoticeDispatcher::chatRelayed, this, &ClientModels::chatRelayed);
    connect(&m_dispatcher, &NoticeDispatcher::actionRelayed, &m_chat, &ChatLog::addPlayerLine);
    connect(&m_state, &ClientState::systemLine, &m_chat, &ChatLog::addSystemLine);
    connect(&m_game, &GameModel::systemLine, &m_chat, &ChatLog::addSystemLine);
    connect(&m_dispatcher, &NoticeDispatcher::systemLine, &m_chat, &ChatLog::addSystemLine);
}

// (old name: klottalk) While the bot holds seat 2, it may answer a chat line with a remark that
// only this client shows.
void ClientModels::chatRelayed(int player, const QString& text, quint32 colour) {
    m_chat.addPlayerLine(player, text, colour);
    if (!m_state.botInSeat2()) {
        return;
    }
    if (const std::optional<QString> remark = m_bot.drawRemark()) {
        m_chat.addSystemLine(*remark);
    }
}
