// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "server/tserver.h"

#include "protocol/commandwords.h"
#include "protocol/gamevalues.h"
#include "protocol/messages.h"
#include "protocol/playername.h"
#include "protocol/version.h"
#include "server/serverlog.h"

#include <QHash>

#include <chrono>
#include <utility>

// Every host log line in this file is written under this category and can be filtered by its name.
Q_LOGGING_CATEGORY(lcServer, "zorbles.server")

using namespace std::chrono_literals;

namespace {
// Deliberately 0 ms rather than a fixed 10 ms tick: one request per pass of the event loop keeps
// a burst in order without adding latency, and the queue sleeps while nothing waits.
constexpr auto dispatchInterval = 0ms;

// The steady clock never jumps back when the wall clock is set, which the budget and warning
// windows rely on.
qint64 steadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

// m_engine keeps references to the table and the dice, so m_dice is filled first, with SeededDice
// standing in for a null source. The budget and the limiter call m_clock through this instead of
// copying it, so a later setClock reaches them too.
TServer::TServer(HostKind kind, TurnEngine::BotSpeedQuery botSpeed,
                 std::unique_ptr<DiceSource> dice, QObject* parent)
    : QObject(parent), m_kind(kind),
      m_dice(dice ? std::move(dice) : std::make_unique<SeededDice>()),
      m_engine(m_players, *m_dice, std::move(botSpeed)),
      m_onError([this](const QString& text) { conversionError(text); }),
      m_receivedList(dispatchInterval, [this](const QueuedMessage& m) { dispatchRequest(m); }),
      m_clock(steadyMilliseconds), m_chatBudget([this] { return m_clock(); }),
      m_warnings([this] { return m_clock(); },
                 [](const QString& line) { qCWarning(lcServer).noquote() << line; }) {
    connect(&m_listener, &TSock::OnAccept, this, &TServer::listenerAccept);
    // Each login timer is single-shot and carries its own number in the lambda, so a timeout
    // concerns only that connection.
    for (int number = 1; number <= maxPlayers; ++number) {
        QTimer& timer = m_loginTimers[number - 1];
        timer.setSingleShot(true);
        timer.setInterval(loginTimeoutMs);
        connect(&timer, &QTimer::timeout, this, [this, number] { loginDeadlinePassed(number); });
    }
}

void TServer::setClock(Clock clock) {
    m_clock = std::move(clock);
}

TServer::~TServer() {
    // Destruction runs closeAll, so connections are closed and listening stops with m_closing set.
    closeAll();
}

quint16 TServer::startListening(const QString& port, const QHostAddress& address) {
    m_listener.setPortName(port);
    m_listener.setListenAddress(address);
    m_listener.setListen(true);
    qCInfo(lcServer).noquote() << "listening on port" << m_listener.localPort();
    return m_listener.localPort();
}

void TServer::closeAll() {
    // Set first, so that the departures these closes cause are handled at once, with no broadcast.
    m_closing = true;
    for (int number = 1; number <= m_players.playerCount(); ++number) {
        m_players.disconnectSock(number);
    }
    if (m_listener.Listen()) {
        m_listener.setListen(false);
    }
}

void TServer::listenerAccept() {
    // The number is taken before Accept; if Accept then fails, the record stays unconnected and
    // takeFreeNumber hands out the same number again.
    const int number = m_players.takeFreeNumber();
    if (number == 0) {
        refuseFull();
        return;
    }
    TSock* sock = nullptr;
    if (!m_listener.Accept(sock)) {
        return;
    }
    Player& record = m_players.player(number);
    record.connection = sock;
    record.connected = true;
    // Every later socket signal finds its player number through the tag.
    sock->Tag = number;
    sock->setSendLimit(maxSendBacklog);
    sock->setReceiveLimit(maxReadPerPass);
    // A reused number starts with an empty framer and reading enabled, so no partial data from the
    // previous connection carries over.
    m_framers[number - 1] = Framer();
    m_readingPaused[number - 1] = false;
    connect(sock, &TSock::OnRead, this, &TServer::connectionRead);
    connect(sock, &TSock::OnDisconnect, this, &TServer::connectionDisconnect);
    connect(sock, &TSock::OnInfo, this, &TServer::connectionInfo);
    qCInfo(lcServer).noquote() << "player" << number << "connected from" << sock->HostName();
    // The invitation is sent first, and from then on the connection has loginTimeoutMs, 15 s, to
    // send its login info.
    sock->Send(frame(Msg::sendLoginInfo(number)));
    m_loginTimers[number - 1].start();
}

// A connection that was invited to log in and has not is closed. The others learnt of it with
// an empty name from later players' lists, so its departure is announced like any other.
void TServer::loginDeadlinePassed(int number) {
    if (!PlayerTable::validPlayer(number)) {
        return;
    }
    Player& record = m_players.player(number);
    // A record that has logged in, been released or lost its connection is left alone, so a late
    // or direct call does nothing.
    if (record.connected && !record.loggedIn && record.connection) {
        warn(number, QStringLiteral("player %1 did not log in within %2 s; closing")
                         .arg(number)
                         .arg(loginTimeoutMs / 1000));
        record.connection->Close();
    }
}

void TServer::refuseFull() {
    TSock* extra = nullptr;
    // The pending connection must be accepted before it can be told the game is full; it is
    // deleted right after the notice is handed to Send.
    if (!m_listener.Accept(extra)) {
        return;
    }
    qCInfo(lcServer).noquote() << "refused a connection from" << extra->HostName()
                               << "- the game is full";
    extra->Send(frame(Msg::full()));
    delete extra;
}

void TServer::connectionRead(TSock* sock) {
    const int number = sock->Tag;
    // Signals from a socket its record no longer holds are ignored.
    if (!PlayerTable::validPlayer(number) || m_players.player(number).connection != sock) {
        return;
    }
    // While the queue is full nothing is read; the paused flag lets resumeReading restart
    // receiving once requests have been handled.
    if (queueFull(number)) {
        m_readingPaused[number - 1] = true;
        return;
    }
    readFrom(sock, number);
}

bool TServer::queueFull(int number) const {
    // Either limit is enough: 256 waiting requests or 262144 waiting characters, whichever comes
    // first.
    return m_receivedList.waiting(number) >= maxQueuedPerConnection ||
           m_receivedList.waitingText(number) >= maxQueuedTextPerConnection;
}

void TServer::resumeReading(int number) {
    // Does nothing unless the connection was paused and its queue is now below both limits.
    if (!PlayerTable::validPlayer(number) || !m_readingPaused[number - 1] || queueFull(number)) {
        return;
    }
    m_readingPaused[number - 1] = false;
    // The record holds the accepted TSock as a Connection pointer, set in listenerAccept.
    if (auto* sock = static_cast<TSock*>(m_players.player(number).connection)) {
        sock->resumeReceiving();
    }
}

void TServer::readFrom(TSock* sock, int number) {
    Framer& framer = m_framers[number - 1];
    // The framer keeps a partial message between reads and returns only the complete ones.
    const QStringList messages = framer.append(sock->Receive());
    // A message that runs past the framer's limit with no terminator closes the connection instead
    // of growing the buffer.
    if (framer.overflowed()) {
        warn(number, QStringLiteral("player %1 sent more than 64 KiB without a terminator; closing")
                         .arg(number));
        sock->Close();
        return;
    }
    for (const QString& message : messages) {
        // Each complete message is queued with its sender's number, behind that number's earlier
        // requests.
        m_receivedList.enqueue({number, message});
    }
}

void TServer::connectionDisconnect(TSock* sock) {
    const int number = sock->Tag;
    if (PlayerTable::validPlayer(number) && m_players.player(number).connected) {
        sock->Close();
    }
}

void TServer::connectionInfo(TSock* sock, TSocketInfo kind, const QString& text) {
    // An error is only logged; Close is the one kind of info that frees the record.
    if (kind == TSocketInfo::Error) {
        qCInfo(lcServer).noquote() << "player" << sock->Tag << text;
    }
    if (kind != TSocketInfo::Close) {
        return;
    }
    const int number = sock->Tag;
    // Only the socket its record still holds is handled, and its connection is cleared at once, so
    // a second Close for it leaves the number's next holder alone.
    if (PlayerTable::validPlayer(number) && m_players.player(number).connection == sock) {
        // What the connection sent before it went is handled first, in order; its number stays
        // taken until then, so nobody else receives it meanwhile.
        sock->disconnect(this);
        m_players.player(number).connection = nullptr;
        // While the host is closing, the departure runs at once; otherwise a departure marker is
        // queued behind the connection's pending requests.
        if (m_closing) {
            departure(number);
        } else {
            m_receivedList.enqueue({number, QString(), true});
        }
    }
    // deleteLater defers the delete until control is back in the event loop, since this slot runs
    // inside the socket's own signal.
    sock->disconnect(this);
    sock->deleteLater();
}

void TServer::departure(int number) {
    Player& record = m_players.player(number);
    qCInfo(lcServer).noquote() << "player" << number << record.name << "left";
    // Others are told only when the record was still marked connected, and nobody is told during
    // closeAll.
    if (!m_closing && record.connected) {
        m_players.broadcastExcept(number, Msg::playerDisconnected(number, record.name));
    }
    m_players.release(number);
    // Requests still queued from this number are dropped, so none of them is handled as coming
    // from the number's next holder.
    m_receivedList.discard(number);
    m_loginTimers[number - 1].stop();
    m_framers[number - 1] = Framer();
    m_readingPaused[number - 1] = false;
    m_chatBudget.reset(number);
    m_warnings.flush(number);
    // The bot timer is armed when the leaver held the current turn of a running game, except for
    // player 1 on a windowed host.
    const bool botFinishesTurn = m_kind == HostKind::Dedicated || number != 1;
    if (!m_closing && m_engine.game().playing && number == m_engine.game().currentSeat &&
        botFinishesTurn) {
        m_engine.armBotTimer();
    }
}

void TServer::dispatchRequest(const QueuedMessage& message) {
    // Requests that carry their sender's number first; each is honoured only from that sender.
    using Handler = void (TServer::*)(const CheckedRequest&);
    // Built once; each of these handlers receives a request only after fromSender has matched the
    // claimed number to the connection.
    static const QHash<QString, Handler> senderChecked{
        {Cmd::loginInfo, &TServer::receivedLoginInfo},
        {Cmd::kickHim, &TServer::kickHim},
        {Cmd::chat, &TServer::chat},
        {Cmd::action, &TServer::action},
        {Cmd::playASound, &TServer::playASound},
        {Cmd::rollDice, &TServer::rollDice},
        {Cmd::movePiece, &TServer::movePiece},
        {Cmd::endTurn, &TServer::endTurn},
        {Cmd::undo, &TServer::undo},
    };
    if (message.departure) {
        departure(message.source);
        return;
    }
    // Handling one request frees a place in this number's queue, so reading may resume here.
    resumeReading(message.source);
    const Command command = splitCommand(message.text);
    // Until it has logged in, a connection has no say in anything.
    if (!m_players.player(message.source).loggedIn && command.word != Cmd::loginInfo) {
        // logField cuts and escapes the word of a connection that has not logged in before it
        // reaches the log.
        warn(message.source, QStringLiteral("ignored %1 from player %2, who has not logged in")
                                 .arg(logField(command.word))
                                 .arg(message.source));
        return;
    }
    FieldReader fields(command.payload, m_onError);
    // conversionError gets only the bad text through m_onError, so the sender is kept here and
    // reset to 0 once dispatch ends.
    m_dispatchSource = message.source;
    if (command.word == Cmd::startGame) {
        // A game start carries no sender field; the connection's number alone decides who may
        // start one.
        if (message.source == 1) {
            startGame(fields);
        } else {
            warn(message.source, QStringLiteral("ignored a game start from player %1; only "
                                                "player 1 starts games")
                                     .arg(message.source));
        }
    } else if (command.word == Cmd::justWatch) {
        justWatch(message.source, fields);
    } else if (const Handler handler = senderChecked.value(command.word)) {
        if (const std::optional<QString> senderField =
                fromSender(message.source, command.word, fields)) {
            (this->*handler)({message.source, *senderField, fields});
        }
    }
    m_dispatchSource = 0;
}

// The request's first field when it is the number of the connection it came on. Deliberately
// stricter than taking the claimed number at its word, which would let any client act for
// another.
std::optional<QString> TServer::fromSender(int source, const QString& word, FieldReader& fields) {
    const QString field = fields.text();
    bool ok = false;
    // Base 10 only: on connection 2, "2" and "02" both pass and are relayed as sent, while "0x2"
    // fails and is reported as a conversion error.
    const int claimed = field.toInt(&ok, 10);
    if (!ok) {
        m_onError(field);
        return std::nullopt;
    }
    // A number that parses but is not the connection's own is warned about and the request
    // dropped, without a conversion error.
    if (claimed != source) {
        warn(source, QStringLiteral("ignored %1 from player %2 claiming to be player %3")
                         .arg(word)
                         .arg(source)
                         .arg(claimed));
        return std::nullopt;
    }
    return field;
}

void TServer::conversionError(const QString& text) {
    warn(m_dispatchSource, QStringLiteral("dropped a request from player %1 - %2")
                               .arg(m_dispatchSource)
                               .arg(conversionErrorText(logField(text))));
}

void TServer::warn(int number, const QString& text) {
    // Every host warning goes through the per-number limiter, so one connection's flood of bad
    // requests can't flood the log.
    m_warnings.warn(number, text);
}

// Player 1 holds the host's rights; the starter's name is cleaned like a login name.
void TServer::startGame(FieldReader& fields) {
    // Fields are read in order, so this order is the wire order: starter, the score to play to,
    // then a third text field.
    const QString starter = cleanPlayerName(fields.text());
    const int playToScore = fields.numberOr(defaultPlayToScore);
    const QString third = fields.text();
    m_engine.startGame(starter, playToScore, third);
}

void TServer::justWatch(int source, FieldReader& fields) {
    const std::optional<int> seat = fields.number();
    const QString flag = fields.rest();
    // A missing number or one that is not a seat is dropped silently.
    if (!seat || !validSeat(*seat)) {
        return;
    }
    // Only the host's player 1 and the seat's own player may switch a seat to the bot or back.
    if (source != 1 && source != *seat) {
        warn(
            source,
            QStringLiteral("ignored just-watch for seat %1 from player %2").arg(*seat).arg(source));
        return;
    }
    // "2" gives the seat back to its player at any time, "1" hands it to the bot only during a
    // game, and any other flag does nothing.
    if (flag == QLatin1String("2")) {
        m_players.player(*seat).justWatching = false;
        m_players.broadcast(Msg::justWatching(*seat, 2));
    } else if (flag == QLatin1String("1") && m_engine.game().playing) {
        m_players.player(*seat).justWatching = true;
        m_players.broadcast(Msg::justWatching(*seat, 1));
        // When the seat handed over holds the turn, the bot timer is armed so the bot can take
        // that turn.
        if (*seat == m_engine.game().currentSeat) {
            m_engine.armBotTimer();
        }
    }
}

void TServer::receivedLoginInfo(const CheckedRequest& request) {
    const int number = request.sender;
    // The version comes first after the sender field; the rest of the payload is the name, cleaned
    // like every login name.
    const QString version = request.fields.text();
    const QString name = cleanPlayerName(request.fields.rest());
    Player& record = m_players.player(number);
    record.name = name;
    record.connected = true;
    record.loggedIn = true;
    // Stopping the timer here is what keeps loginDeadlinePassed from closing a player who has
    // answered.
    m_loginTimers[number - 1].stop();
    qCInfo(lcServer).noquote() << "player" << number << "logged in as" << logField(name)
                               << "with version" << logField(version);
    // The newcomer receives this broadcast too, then gets the list of everyone else on its own.
    m_players.broadcast(Msg::newPlayerInfo(number, name));

    QList<Msg::PlayerEntry> others;
    // The list leaves out the newcomer and includes connections that have not logged in, with
    // their empty names.
    for (int other = 1; other <= m_players.playerCount(); ++other) {
        const Player& otherRecord = m_players.player(other);
        if (other != number && otherRecord.connected) {
            others.append({other, otherRecord.name, otherRecord.justWatching});
        }
    }
    if (!others.isEmpty()) {
        m_players.sendToPlayer(number, Msg::existingPlayers(others));
    }
    // A version mismatch doesn't refuse the login: player 1 and the newcomer are each told, and
    // the connection stays open.
    if (version != QLatin1String(protocolVersion)) {
        m_players.sendToPlayer(1, Msg::haveWrongVersion(name));
        m_players.sendToPlayer(number, Msg::wrongVersion());
    }
    if (m_engine.game().playing) {
        // The engine's snapshot of a game in progress goes to the newcomer alone.
        m_players.sendToPlayer(number, Msg::loadStats(number, m_engine.snapshot()));
    }
}

void TServer::kickHim(const CheckedRequest& request) {
    const std::optional<int> target = request.fields.number();
    // Only player 1 may kick, and it may name any number from 1 to 9, its own included.
    if (!target || request.sender != 1 || !PlayerTable::validPlayer(*target)) {
        return;
    }
    qCInfo(lcServer).noquote() << "player 1 removes player" << *target;
    // Only the socket is closed here; the departure follows through the usual Close path.
    m_players.disconnectSock(*target);
}

bool TServer::withinBudget(const CheckedRequest& request) {
    // Cost is the text's UTF-8 bytes plus the sender field plus 16: "hi" sent from "2" costs 2 + 1
    // + 16 = 19 bytes.
    const qint64 bytes = request.fields.rest().toUtf8().size() + request.senderField.size() + 16;
    switch (m_chatBudget.spend(request.sender, bytes)) {
    case ChatBudget::Verdict::Relay:
        return true;
    case ChatBudget::Verdict::DropAndTell:
        warn(request.sender,
             QStringLiteral("player %1 is over the chat budget; dropping").arg(request.sender));
        m_players.sendToPlayer(request.sender, Msg::systemChat(QLatin1String(slowDownText)));
        return false;
    case ChatBudget::Verdict::Drop:
        return false;
    }
    // Reached by none of the three verdicts; it gives every path through the function a return
    // value.
    return false;
}

void TServer::chat(const CheckedRequest& request) {
    if (withinBudget(request)) {
        // The notice repeats the sender field as sent and takes the name from the host's record,
        // not from the request.
        m_players.broadcast(Msg::chatNotice(request.senderField,
                                            m_players.player(request.sender).name,
                                            cleanChatText(request.fields.rest())));
    }
}

void TServer::action(const CheckedRequest& request) {
    if (withinBudget(request)) {
        m_players.broadcast(Msg::actionNotice(request.senderField,
                                              m_players.player(request.sender).name,
                                              cleanChatText(request.fields.rest())));
    }
}

void TServer::playASound(const CheckedRequest& request) {
    if (withinBudget(request)) {
        // The sound text is relayed as received, without cleanChatText, unlike chat and actions.
        m_players.broadcast(Msg::playASoundNotice(request.sender, request.fields.rest()));
    }
}

void TServer::rollDice(const CheckedRequest& request) {
    // The engine is given the checked sender and decides whether that player may act; the same
    // holds for moves, ending turns and undo.
    m_engine.rollDice(request.sender);
}

void TServer::movePiece(const CheckedRequest& request) {
    const std::optional<int> row = request.fields.number();
    // Both the row and the zorble must be numbers; if either is missing, the move never reaches
    // the engine.
    if (!row) {
        return;
    }
    const std::optional<int> zorble = request.fields.number();
    if (!zorble) {
        return;
    }
    m_engine.movePiece(request.sender, *row, *zorble);
}

void TServer::endTurn(const CheckedRequest& request) {
    m_engine.endTurn(request.sender);
}

void TServer::undo(const CheckedRequest& request) {
    m_engine.undo(request.sender);
}
