// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "server/tserver.h"

#include "net/fieldreader.h"
#include "net/messages.h"
#include "net/playername.h"
#include "server/serverlog.h"

#include <utility>

Q_LOGGING_CATEGORY(lcServer, "zorbles.server")

using namespace std::chrono_literals;

namespace {
// The queue takes one request per pass of the event loop while requests wait, and sleeps
// otherwise.
constexpr auto socktimerinterval = 0ms;
} // namespace

TServer::TServer(HostKind kind, TurnEngine::BotSpeed botspeed, std::unique_ptr<DiceSource> dice,
                 QObject* parent)
    : QObject(parent), m_kind(kind),
      m_dice(dice ? std::move(dice) : std::make_unique<SeededDice>()),
      m_onerror([this](const QString& text) { conversionerror(text); }),
      engine(players, *m_dice, std::move(botspeed), m_onerror),
      receivedlist(socktimerinterval, [this](const QueuedMessage& m) { socktimerTimer(m); }) {
    connect(&Sock1, &TSock::OnAccept, this, &TServer::Sock1Accept);
}

TServer::~TServer() {
    closeall();
}

void TServer::startlistening(const QString& port) {
    Sock1.setPortName(port);
    Sock1.setListen(true);
    qCInfo(lcServer).noquote() << "listening on port" << Sock1.localPort();
}

void TServer::closeall() {
    m_closing = true;
    for (int number = 1; number <= players.playercount; ++number) {
        players.disconnectsock(number);
    }
    if (Sock1.Listen()) {
        Sock1.setListen(false);
    }
}

void TServer::Sock1Accept() {
    const int number = players.takefreenumber();
    if (number == 0) {
        refusefull();
        return;
    }
    TSock* sock = nullptr;
    if (!Sock1.Accept(sock)) {
        return;
    }
    tplayer& record = players.player(number);
    record.connection = sock;
    record.connected = true;
    sock->Tag = number;
    sock->setSendLimit(maxsendbacklog);
    m_framers[number - 1] = Framer();
    connect(sock, &TSock::OnRead, this, &TServer::Sock1Read);
    connect(sock, &TSock::OnDisconnect, this, &TServer::tempsockDisconnect);
    connect(sock, &TSock::OnInfo, this, &TServer::tempsockInfo);
    qCInfo(lcServer).noquote() << "player" << number << "connected from" << sock->HostName();
    sock->Send(frame(msg::sendlogininfo(number)));
}

void TServer::refusefull() {
    TSock* extra = nullptr;
    if (!Sock1.Accept(extra)) {
        return;
    }
    qCInfo(lcServer).noquote() << "refused a connection from" << extra->HostName()
                               << "- the game is full";
    extra->Send(frame(msg::full()));
    delete extra;
}

void TServer::Sock1Read(TSock* sock) {
    const int number = sock->Tag;
    if (!PlayerTable::validplayer(number) || players.player(number).connection != sock) {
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
        if (receivedlist.waiting(number) >= maxqueuedperconnection) {
            qCWarning(lcServer).noquote() << "player" << number << "has more than"
                                          << maxqueuedperconnection << "requests waiting; closing";
            sock->Close();
            return;
        }
        receivedlist.enqueue({number, message});
    }
}

void TServer::tempsockDisconnect(TSock* sock) {
    const int number = sock->Tag;
    if (PlayerTable::validplayer(number) && players.player(number).connected) {
        sock->Close();
    }
}

void TServer::tempsockInfo(TSock* sock, TSocketInfo kind, const QString& text) {
    if (kind == TSocketInfo::Error) {
        qCInfo(lcServer).noquote() << "player" << sock->Tag << text;
    }
    if (text != QLatin1String("Socket Closed")) {
        return;
    }
    const int number = sock->Tag;
    if (PlayerTable::validplayer(number) && players.player(number).connection == sock) {
        departure(number);
    }
    sock->disconnect(this);
    sock->deleteLater();
}

void TServer::departure(int number) {
    tplayer& record = players.player(number);
    qCInfo(lcServer).noquote() << "player" << number << record.name << "left";
    if (!m_closing && record.connected) {
        players.broadcastexcept(number, msg::playerdisconnected(number, record.name));
    }
    players.release(number);
    receivedlist.discard(number);
    const bool botfinishesturn = m_kind == HostKind::dedicated || number != 1;
    if (!m_closing && engine.game().playing && number == engine.game().currentseat &&
        botfinishesturn) {
        engine.armcomputertimer();
    }
}

void TServer::socktimerTimer(const QueuedMessage& message) {
    // Requests that carry their sender's number first; each is honoured only from that sender.
    using Handler = void (*)(TServer&, const QString&);
    static const QHash<QString, Handler> fromsenderonly{
        {QStringLiteral("CMD_logininfo"),
         [](TServer& s, const QString& p) { s.receivedlogininfo(p); }},
        {QStringLiteral("CMD_kickhim"), [](TServer& s, const QString& p) { s.kickhim(p); }},
        {QStringLiteral("CMD_chat"), [](TServer& s, const QString& p) { s.chat(p); }},
        {QStringLiteral("CMD_action"), [](TServer& s, const QString& p) { s.action(p); }},
        {QStringLiteral("CMD_playasound"), [](TServer& s, const QString& p) { s.playasound(p); }},
        {QStringLiteral("CMD_rolldice"),
         [](TServer& s, const QString& p) { s.engine.rolldice(p); }},
        {QStringLiteral("CMD_movepiece"),
         [](TServer& s, const QString& p) { s.engine.movepiece(p); }},
        {QStringLiteral("CMD_endturn"), [](TServer& s, const QString& p) { s.engine.endturn(p); }},
        {QStringLiteral("CMD_undo"), [](TServer& s, const QString& p) { s.engine.undo(p); }},
    };
    const Command command = splitcommand(message.text);
    m_dispatchsource = message.source;
    if (command.word == QLatin1String("CMD_startgame")) {
        engine.startgame(command.payload);
    } else if (command.word == QLatin1String("CMD_justwatch")) {
        justwatch(message.source, command.payload);
    } else if (const Handler handler = fromsenderonly.value(command.word);
               handler && fromsender(message.source, command.word, command.payload)) {
        handler(*this, command.payload);
    }
    m_dispatchsource = 0;
}

// True when the request's first field is the number of the connection it came on.
bool TServer::fromsender(int source, const QString& word, const QString& payload) {
    FieldReader fields(payload, m_onerror);
    const std::optional<int> claimed = fields.number();
    if (!claimed) {
        return false;
    }
    if (*claimed != source) {
        qCWarning(lcServer).noquote()
            << "ignored" << word << "from player" << source << "claiming to be player" << *claimed;
        return false;
    }
    return true;
}

void TServer::conversionerror(const QString& text) {
    qCWarning(lcServer).noquote() << "dropped a request from player" << m_dispatchsource << "-"
                                  << conversionerrortext(text);
}

void TServer::receivedlogininfo(const QString& payload) {
    FieldReader fields(payload, {});
    const int number = fields.number().value_or(0);
    const QString version = fields.text();
    const QString name = cleanplayername(fields.rest());
    tplayer& record = players.player(number);
    record.name = name;
    record.connected = true;
    qCInfo(lcServer).noquote() << "player" << number << "logged in as" << name << "with version"
                               << version;
    players.broadcast(msg::newplayerinfo(number, name));

    QList<msg::PlayerEntry> others;
    for (int other = 1; other <= players.playercount; ++other) {
        const tplayer& otherrecord = players.player(other);
        if (other != number && otherrecord.connected) {
            others.append({other, otherrecord.name, otherrecord.justwatching});
        }
    }
    if (!others.isEmpty()) {
        players.sendtoplayer(number, msg::existingplayers(others));
    }
    if (version != QLatin1String(TServer::version)) {
        players.sendtoplayer(1, msg::havewrongversion(name));
        players.sendtoplayer(number, msg::wrongversion());
    }
    if (engine.game().playing) {
        players.sendtoplayer(number, msg::loadstats(number, engine.snapshot()));
    }
}

void TServer::kickhim(const QString& payload) {
    FieldReader fields(payload, m_onerror);
    const std::optional<int> requester = fields.number();
    const std::optional<int> target = requester ? fields.number() : std::nullopt;
    if (!target || *requester != 1 || !PlayerTable::validplayer(*target)) {
        return;
    }
    qCInfo(lcServer).noquote() << "player 1 removes player" << *target;
    players.disconnectsock(*target);
}

void TServer::justwatch(int source, const QString& payload) {
    FieldReader fields(payload, m_onerror);
    const std::optional<int> seat = fields.number();
    const QString flag = fields.rest();
    if (!seat || !validseat(*seat)) {
        return;
    }
    // Only the host's player 1 and the seat's own player may switch a seat to the bot or back.
    if (source != 1 && source != *seat) {
        qCWarning(lcServer).noquote()
            << "ignored just-watch for seat" << *seat << "from player" << source;
        return;
    }
    if (flag == QLatin1String("2")) {
        players.player(*seat).justwatching = false;
        players.broadcast(msg::justwatching(*seat, 2));
    } else if (flag == QLatin1String("1") && engine.game().playing) {
        players.player(*seat).justwatching = true;
        players.broadcast(msg::justwatching(*seat, 1));
        if (*seat == engine.game().currentseat) {
            engine.armcomputertimer();
        }
    }
}

void TServer::chat(const QString& payload) {
    FieldReader fields(payload, {});
    const QString sender = fields.text();
    players.broadcast(
        msg::chatnotice(sender, players.player(m_dispatchsource).name, fields.rest()));
}

void TServer::action(const QString& payload) {
    FieldReader fields(payload, {});
    const QString sender = fields.text();
    players.broadcast(
        msg::actionnotice(sender, players.player(m_dispatchsource).name, fields.rest()));
}

void TServer::playasound(const QString& payload) {
    FieldReader fields(payload, {});
    const int sender = fields.number().value_or(0);
    players.broadcast(msg::playasoundnotice(sender, fields.rest()));
}
