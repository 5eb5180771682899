// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "engine/dicesource.h"
#include "engine/turnengine.h"
#include "net/tsock.h"
#include "protocol/fieldreader.h"
#include "protocol/framer.h"
#include "protocol/messagequeue.h"
#include "server/chatbudget.h"
#include "server/logfield.h"
#include "server/playertable.h"
#include "server/warninglimiter.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

// The host's side of every connection: it listens for players, numbers and logs them in,
// relays chat, actions and sounds, handles kicking, just watching and departures, and feeds
// every request through one queue to the dispatcher, which reads and converts the request's
// fields and calls the turn engine with typed arguments. Each request is taken as coming from
// the connection it arrived on: a request that names another player's number is ignored.
class TServer : public QObject {
    Q_OBJECT
public:
    // A windowed host's player 1 is its own client, whose departure ends the program; on a
    // dedicated host player 1 is a remote client like any other.
    enum class HostKind { Windowed, Dedicated };

    // More requests waiting from one connection than any honest client has in flight, in number
    // and in characters: past either the host reads nothing more from it until its requests have
    // been handled, so a flooder is held back by the kernel's flow control, not by the host's
    // memory. Each read takes at most maxReadPerPass bytes.
    static constexpr qsizetype maxQueuedPerConnection = 256;
    static constexpr qsizetype maxQueuedTextPerConnection = 256 * 1024;
    static constexpr qint64 maxReadPerPass = 64 * 1024;
    // A connection must log in this long after it was invited to, or it is closed.
    static constexpr int loginTimeoutMs = 15000;
    // The system line a sender whose chat went over its budget receives, once per burst.
    static constexpr auto slowDownText =
        "Slow down: too much chat at once; some of it was not sent.";

    using Clock = std::function<qint64()>; // milliseconds, monotonic
    // Notices waiting to go out to a client that has stopped reading; past this it is closed.
    static constexpr qint64 maxSendBacklog = 1024 * 1024;

    TServer(HostKind kind, TurnEngine::BotSpeedQuery botSpeed,
            std::unique_ptr<DiceSource> dice = {}, QObject* parent = nullptr);
    ~TServer() override;

    // Starts listening on the port ("0": any free one) at `address`, by default every address of
    // the computer, IPv6 and IPv4; answers the port bound. Throws ESockException ("Listen - Error
    // Binding Socket: " and why when the port cannot be bound).
    quint16 startListening(const QString& port,
                           const QHostAddress& address = QHostAddress(QHostAddress::Any));
    quint16 port() const { return m_listener.localPort(); }

    // Closes every connection and stops listening, telling nobody: the host is going away.
    void closeAll();

    const PlayerTable& table() const { return m_players; }
    TurnEngine& turnEngine() { return m_engine; }
    // The clock of the chat budget and the log's warning limit; tests move it by hand.
    void setClock(Clock clock);
    // The login timer of a connection calls it; tests call it directly instead of waiting.
    void loginDeadlinePassed(int number);
    bool loginTimerActive(int number) const { return m_loginTimers.at(number - 1).isActive(); }
    // The characters of a connection's requests that wait to be handled.
    qsizetype queuedText(int number) const { return m_receivedList.waitingText(number); }

private:
    // A request whose first field named the connection it came on: that number, the field as it
    // was sent (relays repeat it unchanged), and the reader at the next field.
    struct CheckedRequest {
        int sender;
        QString senderField;
        FieldReader& fields;
    };

    void listenerAccept();                                                   // Sock1Accept
    void connectionRead(TSock* sock);                                        // Sock1Read
    void connectionDisconnect(TSock* sock);                                  // tempsockDisconnect
    void connectionInfo(TSock* sock, TSocketInfo kind, const QString& text); // tempsockInfo
    // The dispatcher of one queued request (socktimerTimer).
    void dispatchRequest(const QueuedMessage& message);

    void startGame(FieldReader& fields);
    void justWatch(int source, FieldReader& fields);
    void receivedLoginInfo(const CheckedRequest& request);
    void kickHim(const CheckedRequest& request);
    void chat(const CheckedRequest& request);
    void action(const CheckedRequest& request);
    void playASound(const CheckedRequest& request);
    void rollDice(const CheckedRequest& request);
    void movePiece(const CheckedRequest& request);
    void endTurn(const CheckedRequest& request);
    void undo(const CheckedRequest& request);

    std::optional<QString> fromSender(int source, const QString& word, FieldReader& fields);
    // Whether a chat, action or sound request of `request` fits its sender's budget; the first
    // one over it in a burst tells the sender.
    bool withinBudget(const CheckedRequest& request);
    void refuseFull();
    void readFrom(TSock* sock, int number);
    bool queueFull(int number) const;
    // Reads on from a connection that was held back once its queue has room again.
    void resumeReading(int number);
    void departure(int number);
    void conversionError(const QString& text);
    void warn(int number, const QString& text);

    HostKind m_kind;
    std::unique_ptr<DiceSource> m_dice;
    PlayerTable m_players;
    TurnEngine m_engine;
    // Reports a request field that is not a number: logged, never shown.
    ConversionErrorHook m_onError;
    TSock m_listener; // the listener (Sock1)
    std::array<Framer, maxPlayers> m_framers;
    MessageQueue m_receivedList;
    int m_dispatchSource = 0;
    bool m_closing = false;
    Clock m_clock;
    ChatBudget m_chatBudget;
    WarningLimiter m_warnings;
    std::array<QTimer, maxPlayers> m_loginTimers;
    std::array<bool, maxPlayers> m_readingPaused{};
};
