// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "server/tserver.h"

#include "protocol/commandwords.h"
#include "protocol/messages.h"
#include "protocol/playername.h"
#include "protocol/version.h"
#include "server/serverlog.h"

#include <QHash>

#include <utility>

Q_LOGGING_CATEGORY(lcServer, "zorbles.server")

using namespace std::chrono_literals;

namespace {
// Deliberately 0 ms rather than a fixed 10 ms tick: one request per pass of the event loop keeps
// a burst in order without adding latency, and the queue sleeps while nothing waits.
constexpr auto dispatchInterval = 0ms;
} // namespace

TServer::TServer(HostKind kind, TurnEngine::BotSpeed botSpeed, std::unique_ptr<DiceSource> dice,
                 QObject* parent)
    : QObject(parent), m_kind(kind),
      m_dice(dice ? std::move(dice) : std::make_unique<SeededDice>()),
      m_engine(m_players, *m_dice, std::move(botSpeed)),
      m_onError([this](const QString& text) { conversionError(text); }),
      m_receivedList(dispatchInterval, [this](const QueuedMessage& m) { dispatchRequest(m); }) {
    connect(&m_listener, &TSock::OnAccept, this, &TServer::listenerAccept);
}

TServer::~TServer() {
    closeAll();
}

void TServer::startListening(const QString& port) {
    m_listener.setPortName(port);
    m_listener.setListen(true);
    qCInfo(lcServer).noquote() << "listening on port" << m_listener.localPort();
}

void TServer::closeAll() {
    m_closing = true;
    for (int number = 1; number <= m_players.playerCount(); ++number) {
        m_players.disconnectSock(number);
    }
    if (m_listener.Listen()) {
        m_listener.setListen(false);
    }
}

void TServer::listenerAccept() {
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
    sock->Tag = number;
    sock->setSendLimit(maxSendBacklog);
    m_framers[number - 1] = Framer();
    connect(sock, &TSock::OnRead, this, &TServer::connectionRead);
    connect(sock, &TSock::OnDisconnect, this, &TServer::connectionDisconnect);
    connect(sock, &TSock::OnInfo, this, &TServer::connectionInfo);
    qCInfo(lcServer).noquote() << "player" << number << "connected from" << sock->HostName();
    sock->Send(frame(Msg::sendLoginInfo(number)));
}

void TServer::refuseFull() {
    TSock* extra = nullptr;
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
    if (!PlayerTable::validPlayer(number) || m_players.player(number).connection != sock) {
        return;
    }
    Framer& framer = m_framers[number - 1];
    const QStringList messages = framer.append(sock->Receive());
    if (framer.overflowed()) {
        qCWarning(lcServer).noquote()
            << "player" << number << "sent more than 64 KiB without a terminator; closing";
        sock->Close();
        return;
    }
    for (const QString& message : messages) {
        if (m_receivedList.waiting(number) >= maxQueuedPerConnection) {
            qCWarning(lcServer).noquote() << "player" << number << "has more than"
                                          << maxQueuedPerConnection << "requests waiting; closing";
            sock->Close();
            return;
        }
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
    if (kind == TSocketInfo::Error) {
        qCInfo(lcServer).noquote() << "player" << sock->Tag << text;
    }
    if (kind != TSocketInfo::Close) {
        return;
    }
    const int number = sock->Tag;
    if (PlayerTable::validPlayer(number) && m_players.player(number).connection == sock) {
        departure(number);
    }
    sock->disconnect(this);
    sock->deleteLater();
}

void TServer::departure(int number) {
    Player& record = m_players.player(number);
    qCInfo(lcServer).noquote() << "player" << number << record.name << "left";
    if (!m_closing && record.connected) {
        m_players.broadcastExcept(number, Msg::playerDisconnected(number, record.name));
    }
    m_players.release(number);
    m_receivedList.discard(number);
    const bool botFinishesTurn = m_kind == HostKind::Dedicated || number != 1;
    if (!m_closing && m_engine.game().playing && number == m_engine.game().currentSeat &&
        botFinishesTurn) {
        m_engine.armBotTimer();
    }
}

void TServer::dispatchRequest(const QueuedMessage& message) {
    // Requests that carry their sender's number first; each is honoured only from that sender.
    using Handler = void (TServer::*)(const CheckedRequest&);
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
    const Command command = splitCommand(message.text);
    FieldReader fields(command.payload, m_onError);
    m_dispatchSource = message.source;
    if (command.word == Cmd::startGame) {
        startGame(fields);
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
    const int claimed = field.toInt(&ok, 10);
    if (!ok) {
        m_onError(field);
        return std::nullopt;
    }
    if (claimed != source) {
        qCWarning(lcServer).noquote()
            << "ignored" << word << "from player" << source << "claiming to be player" << claimed;
        return std::nullopt;
    }
    return field;
}

void TServer::conversionError(const QString& text) {
    qCWarning(lcServer).noquote() << "dropped a request from player" << m_dispatchSource << "-"
                                  << conversionErrorText(text);
}

// Accepted from any connection: the start window is offered only to the host's player.
void TServer::startGame(FieldReader& fields) {
    const QString starter = fields.text();
    const int playToScore = fields.numberOr(defaultPlayToScore);
    const QString third = fields.text();
    m_engine.startGame(starter, playToScore, third);
}

void TServer::justWatch(int source, FieldReader& fields) {
    const std::optional<int> seat = fields.number();
    const QString flag = fields.rest();
    if (!seat || !validSeat(*seat)) {
        return;
    }
    // Only the host's player 1 and the seat's own player may switch a seat to the bot or back.
    if (source != 1 && source != *seat) {
        qCWarning(lcServer).noquote()
            << "ignored just-watch for seat" << *seat << "from player" << source;
        return;
    }
    if (flag == QLatin1String("2")) {
        m_players.player(*seat).justWatching = false;
        m_players.broadcast(Msg::justWatching(*seat, 2));
    } else if (flag == QLatin1String("1") && m_engine.game().playing) {
        m_players.player(*seat).justWatching = true;
        m_players.broadcast(Msg::justWatching(*seat, 1));
        if (*seat == m_engine.game().currentSeat) {
            m_engine.armBotTimer();
        }
    }
}

void TServer::receivedLoginInfo(const CheckedRequest& request) {
    const int number = request.sender;
    const QString version = request.fields.text();
    const QString name = cleanPlayerName(request.fields.rest());
    Player& record = m_players.player(number);
    record.name = name;
    record.connected = true;
    qCInfo(lcServer).noquote() << "player" << number << "logged in as" << name << "with version"
                               << version;
    m_players.broadcast(Msg::newPlayerInfo(number, name));

    QList<Msg::PlayerEntry> others;
    for (int other = 1; other <= m_players.playerCount(); ++other) {
        const Player& otherRecord = m_players.player(other);
        if (other != number && otherRecord.connected) {
            others.append({other, otherRecord.name, otherRecord.justWatching});
        }
    }
    if (!others.isEmpty()) {
        m_players.sendToPlayer(number, Msg::existingPlayers(others));
    }
    if (version != QLatin1String(protocolVersion)) {
        m_players.sendToPlayer(1, Msg::haveWrongVersion(name));
        m_players.sendToPlayer(number, Msg::wrongVersion());
    }
    if (m_engine.game().playing) {
        m_players.sendToPlayer(number, Msg::loadStats(number, m_engine.snapshot()));
    }
}

void TServer::kickHim(const CheckedRequest& request) {
    const std::optional<int> target = request.fields.number();
    if (!target || request.sender != 1 || !PlayerTable::validPlayer(*target)) {
        return;
    }
    qCInfo(lcServer).noquote() << "player 1 removes player" << *target;
    m_players.disconnectSock(*target);
}

void TServer::chat(const CheckedRequest& request) {
    m_players.broadcast(Msg::chatNotice(request.senderField, m_players.player(request.sender).name,
                                        request.fields.rest()));
}

void TServer::action(const CheckedRequest& request) {
    m_players.broadcast(Msg::actionNotice(
        request.senderField, m_players.player(request.sender).name, request.fields.rest()));
}

void TServer::playASound(const CheckedRequest& request) {
    m_players.broadcast(Msg::playASoundNotice(request.sender, request.fields.rest()));
}

void TServer::rollDice(const CheckedRequest& request) {
    m_engine.rollDice(request.sender);
}

void TServer::movePiece(const CheckedRequest& request) {
    const std::optional<int> row = request.fields.number();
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
