// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "engine/dicesource.h"
#include "engine/turnengine.h"
#include "net/framer.h"
#include "net/messagequeue.h"
#include "net/tsock.h"
#include "server/playertable.h"

#include <QObject>

#include <array>
#include <memory>

// The host's side of every connection: it listens for players, numbers and logs them in,
// relays chat, actions and sounds, handles kicking, just watching and departures, and feeds
// every request through one queue to the turn engine. Each request is taken as coming from the
// connection it arrived on: a request that names another player's number is ignored.
class TServer : public QObject {
    Q_OBJECT
public:
    // A windowed host's player 1 is its own client, whose departure ends the program; on a
    // dedicated host player 1 is a remote client like any other.
    enum class HostKind { windowed, dedicated };

    static constexpr auto version = "1.0.0";
    static constexpr auto defaultport = "7772";
    // More requests waiting from one connection than any honest client has in flight.
    static constexpr qsizetype maxqueuedperconnection = 256;
    // Notices waiting to go out to a client that has stopped reading; past this it is closed.
    static constexpr qint64 maxsendbacklog = 1024 * 1024;

    TServer(HostKind kind, TurnEngine::BotSpeed botspeed, std::unique_ptr<DiceSource> dice = {},
            QObject* parent = nullptr);
    ~TServer() override;

    // Starts listening on the port; throws ESockException ("Listen - Error Binding Socket" when
    // the port is taken).
    void startlistening(const QString& port);
    quint16 port() const { return Sock1.localPort(); }

    // Closes every connection and stops listening, telling nobody: the host is going away.
    void closeall();

    const PlayerTable& table() const { return players; }
    TurnEngine& turnengine() { return engine; }

private:
    void Sock1Accept();
    void Sock1Read(TSock* sock);
    void tempsockDisconnect(TSock* sock);
    void tempsockInfo(TSock* sock, TSocketInfo kind, const QString& text);
    void socktimerTimer(const QueuedMessage& message);

    void receivedlogininfo(const QString& payload);
    void kickhim(const QString& payload);
    void justwatch(int source, const QString& payload);
    void chat(const QString& payload);
    void action(const QString& payload);
    void playasound(const QString& payload);

    bool fromsender(int source, const QString& word, const QString& payload);
    void refusefull();
    void departure(int number);
    void conversionerror(const QString& text);

    HostKind m_kind;
    std::unique_ptr<DiceSource> m_dice;
    PlayerTable players;
    // Reports a request field that is not a number: logged, never shown.
    ConversionErrorHook m_onerror;
    TurnEngine engine;
    TSock Sock1;
    std::array<Framer, PlayerTable::maxplayers> m_framers;
    MessageQueue receivedlist;
    int m_dispatchsource = 0;
    bool m_closing = false;
};
