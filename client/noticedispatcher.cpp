// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/noticedispatcher.h"

#include "client/clientstate.h"
#include "protocol/commandwords.h"
#include "protocol/fieldreader.h"
#include "protocol/playername.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcNotices, "zorbles.client.notices")

namespace {

bool validPlayerNumber(int number) {
    return number >= 1 && number <= maxPlayers;
}

} // namespace

NoticeDispatcher::NoticeDispatcher(ClientState& state, GameModel& game, QObject* parent)
    : QObject(parent), m_state(state),
      m_gameNotices(game, state, [this](const QString& text) { emit conversionError(text); }) {}

void NoticeDispatcher::dispatch(const QString& notice) {
    const Command command = splitCommand(notice);
    const QString& word = command.word;
    const QString& payload = command.payload;
    if (word == Cmd::sendLoginInfo) {
        sendLoginInfo(payload);
    } else if (word == Cmd::chat) {
        emit chatReceived(payload);
    } else if (word == Cmd::action) {
        emit actionReceived(payload);
    } else if (word == Cmd::playASound) {
        emit soundReceived(payload);
    } else if (word == Cmd::newPlayerInfo || word == Cmd::existingPlayers) {
        newPlayerInfo(payload);
    } else if (word == Cmd::haveWrongVersion) {
        emit systemLine(QStringLiteral("%1 has a different version of the game then you.")
                            .arg(cleanPlayerName(payload)));
    } else if (word == Cmd::wrongVersion) {
        emit systemLine(QStringLiteral("You have a differnt version of the game then the host."));
    } else if (word == Cmd::playerDisconnected) {
        playerDisconnected(payload);
    } else if (word == Cmd::full) {
        emit gameFull();
    } else if (word == Cmd::justWatching) {
        justWatching(payload);
    } else {
        m_gameNotices.dispatch(word, payload);
    }
}

void NoticeDispatcher::sendLoginInfo(const QString& payload) {
    // The number is the whole payload: there is no "+" after it.
    FieldReader fields(payload + QLatin1Char('+'),
                       [this](const QString& text) { emit conversionError(text); });
    const std::optional<int> number = fields.number();
    if (!number || !validPlayerNumber(*number) || m_state.loggedIn()) {
        return;
    }
    m_state.sendLoginInfo(*number);
}

// The entries are read first and entered together, so that a list changes the spy list once; a
// field that does not convert ends the list there, and the entries before it count. A host has
// no more players than numbers, so entries past that many are dropped unread, and that is logged
// once.
void NoticeDispatcher::newPlayerInfo(const QString& payload) {
    FieldReader fields =
        FieldReader::forList(payload, [this](const QString& text) { emit conversionError(text); });
    QList<ClientState::PlayerEntry> entries;
    bool complete = true;
    for (int read = 0; !fields.listEnded(); ++read) {
        if (read == maxPlayers) {
            if (!m_toldOfLongList) {
                m_toldOfLongList = true;
                qCWarning(lcNotices) << "the host listed more than" << maxPlayers
                                     << "players at once; the rest of such lists is dropped";
            }
            break;
        }
        const std::optional<int> number = fields.number();
        if (!number) {
            complete = false;
            break;
        }
        const QString name = fields.text();
        const QString flag = fields.text();
        if (validPlayerNumber(*number) && name.size() <= maxPlayerNameLength) {
            entries.append({*number, cleanPlayerName(name), flag == QLatin1String("1")});
        }
    }
    m_state.newPlayerInfo(entries);
    if (complete) {
        m_state.playerListEnded();
    }
}

void NoticeDispatcher::playerDisconnected(const QString& payload) {
    FieldReader fields(payload, [this](const QString& text) { emit conversionError(text); });
    const std::optional<int> number = fields.number();
    const QString name = fields.rest();
    if (!number || !validPlayerNumber(*number) || name.size() > maxPlayerNameLength) {
        return;
    }
    m_state.playerDisconnected(*number, cleanPlayerName(name));
}

void NoticeDispatcher::justWatching(const QString& payload) {
    FieldReader fields(payload, [this](const QString& text) { emit conversionError(text); });
    const std::optional<int> seat = fields.number();
    if (!seat) {
        return;
    }
    m_state.justWatching(*seat, fields.rest());
}
