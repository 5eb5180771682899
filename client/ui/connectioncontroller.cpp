// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/ui/connectioncontroller.h"

#include "chat/chatlog.h"
#include "client/clientstate.h"
#include "client/ui/eventlog.h"
#include "net/sockexception.h"
#include "windows/plaintext.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// The address this window's own client uses after hosting. The host listens on the loopback
// address in a solo game and on every address otherwise, so loopback reaches it in both cases.
const QString loopback = QStringLiteral("127.0.0.1");

// This computer's addresses that another computer may reach, IPv4 first, as the system lists
// them; nothing is asked of the network.
QList<QHostAddress> reachableAddresses() {
    QList<QHostAddress> found;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        const bool linkLocal = address.isLinkLocal();
        // Loopback, link-local, multicast and null addresses are dropped, since the hosting line
        // should list only what another computer can use.
        if (!address.isLoopback() && !linkLocal && !address.isMulticast() && !address.isNull()) {
            found << address;
        }
    }
    // The comparator only puts IPv4 before non-IPv4, and stable_sort keeps the system's order
    // within each group: an IPv6 address followed by IPv4 addresses A and B comes out as A, B,
    // then the IPv6 address.
    std::stable_sort(found.begin(), found.end(), [](const QHostAddress& a, const QHostAddress& b) {
        return a.protocol() == QAbstractSocket::IPv4Protocol &&
               b.protocol() != QAbstractSocket::IPv4Protocol;
    });
    return found;
}

} // namespace

ConnectionController::ConnectionController(QWidget& window, ClientSession& session,
                                           ClientState& state, ChatLog& chat, StartPlan plan,
                                           QString port, QObject* parent)
    : QObject(parent), m_window(window), m_session(session), m_state(state), m_chat(chat),
      m_plan(std::move(plan)), m_port(std::move(port)) {
    // The session reports both later: openFailed after an open that did not connect,
    // connectionClosed when an open link ends.
    connect(&m_session, &ClientSession::openFailed, this, &ConnectionController::openFailed);
    connect(&m_session, &ClientSession::connectionClosed, this,
            &ConnectionController::connectionClosed);
}

QString ConnectionController::hostingLine(quint16 port, const QList<QHostAddress>& addresses) {
    QString line =
        QStringLiteral("Hosting on port %1; players join this computer's address").arg(port);
    QStringList shown;
    for (const QHostAddress& address : addresses) {
        shown << address.toString();
    }
    // With no reachable address the line stops after "address", with no colon. With port 4000 and
    // two addresses it ends ": first, second".
    return shown.isEmpty() ? line : line + QStringLiteral(": ") + shown.join(QStringLiteral(", "));
}

void ConnectionController::start() {
    // The loading line goes to chat before anything is tried, so it comes before any hosting line
    // or error box.
    m_chat.addSystemLine(m_plan.loadingLine);
    switch (m_plan.mode) {
    case StartPlan::Mode::Solo:
        // A solo game opens only its own game connection, never the lobby link.
        host();
        return;
    case StartPlan::Mode::Host:
        if (host()) {
            // The lobby link opens only after hosting succeeded; joining below follows the same
            // rule.
            m_session.openLobbyLink();
        }
        return;
    case StartPlan::Mode::Join:
        if (join()) {
            m_session.openLobbyLink();
        }
        return;
    case StartPlan::Mode::Idle:
        return;
    }
}

// A solo game is a game against the bot: its host takes connections from this computer only, and
// when the port is taken (by a host already running here, say), any free port does.
bool ConnectionController::host() {
    // With no starter, hosting fails without a box or any change of state, and start's Host branch
    // skips the lobby link.
    if (!m_startHost) {
        return false;
    }
    const bool solo = m_plan.mode == StartPlan::Mode::Solo;
    const QHostAddress address(solo ? QHostAddress::LocalHost : QHostAddress::Any);
    quint16 bound = 0;
    try {
        // The inner catch retries only in a solo game, with "0" for any free port. A second
        // failure in solo, or any first failure otherwise, reaches the outer catch. For example, a
        // solo game whose port is taken binds whatever free port the starter reports.
        try {
            bound = m_startHost(m_port, address);
        } catch (const ESockException&) {
            if (!solo) {
                throw;
            }
            bound = m_startHost(QStringLiteral("0"), address);
        }
    } catch (const ESockException& error) {
        // The error box opens without blocking, and returning false makes start skip the lobby
        // link.
        box(QStringLiteral("startErrorBox"), QString::fromLocal8Bit(error.what()), QMessageBox::Ok)
            ->open();
        return false;
    }
    // The host flag is set only once a port has been bound.
    m_state.setHost(true);
    if (!solo) {
        // A solo host accepts only this computer, so it has no address worth giving out.
        m_chat.addSystemLine(hostingLine(bound, reachableAddresses()));
    }
    m_address = loopback;
    // The client connects to the port actually bound, which in a solo game may differ from m_port.
    m_connectPort = QString::number(bound);
    m_session.open(m_address, m_connectPort);
    emit hosting();
    return true;
}

bool ConnectionController::join() {
    // Address and port are saved so that openFailed's message and its Retry button use the same
    // target.
    m_address = m_plan.hostAddress;
    m_connectPort = m_port;
    try {
        // Only a failure that open throws at once is caught here. A failure reported later arrives
        // through openFailed.
        m_session.open(m_address, m_connectPort);
    } catch (const ESockException& error) {
        box(QStringLiteral("startErrorBox"), QString::fromLocal8Bit(error.what()), QMessageBox::Ok)
            ->open();
        return false;
    }
    return true;
}

void ConnectionController::openFailed(const QString& reason) {
    // A box still open from an earlier failure is rejected first, so only one failure box shows.
    // m_failureBox is a QPointer, so it is null once that box has been destroyed.
    if (m_failureBox) {
        m_failureBox->reject();
    }
    m_failureBox = box(QStringLiteral("openFailedBox"),
                       QStringLiteral("Could not join the game at %1 on port %2: %3.")
                           .arg(m_address, m_connectPort, reason));
    QAbstractButton* retry =
        m_failureBox->addButton(QStringLiteral("Retry"), QMessageBox::AcceptRole);
    QAbstractButton* hostOrJoin =
        m_failureBox->addButton(QStringLiteral("Host or Join a Game..."), QMessageBox::ActionRole);
    QAbstractButton* solo =
        m_failureBox->addButton(QStringLiteral("Play Solo"), QMessageBox::ActionRole);
    // Retry has the accept role and is the default button, so Enter retries. setDefaultButton
    // needs a QPushButton, hence the cast.
    m_failureBox->setDefaultButton(qobject_cast<QPushButton*>(retry));
    connect(m_failureBox, &QMessageBox::buttonClicked, this, [=, this](QAbstractButton* clicked) {
        if (clicked == retry) {
            // Retry reuses the address and port saved by join or host.
            m_session.open(m_address, m_connectPort);
        } else if (clicked == hostOrJoin) {
            emit hostOrJoinRequested();
        } else if (clicked == solo) {
            emit playSoloRequested();
        }
    });
    m_failureBox->open();
}

void ConnectionController::connectionClosed(ClientSession::Ending ending) {
    // Once windowEnds was called, or one end box was shown, later closures show nothing.
    if (m_windowEnds) {
        return;
    }
    // The flag is set before the box is built, so a second closure while this box is open adds no
    // other box.
    m_windowEnds = true;
    const bool hostEnded = ending == ClientSession::Ending::HostEnded;
    QMessageBox* ended = box(QStringLiteral("gameEndedBox"),
                             hostEnded ? QStringLiteral("The host has ended the game.")
                                       : QStringLiteral("The connection to the host was lost."));
    // This replaces the Critical icon that box gives every message.
    ended->setIcon(hostEnded ? QMessageBox::Information : QMessageBox::Warning);
    QAbstractButton* solo = ended->addButton(QStringLiteral("Play Solo"), QMessageBox::AcceptRole);
    ended->addButton(QStringLiteral("Close"), QMessageBox::RejectRole);
    // finished fires on every close, including Escape and the Close button. Only a click on Play
    // Solo asks for a solo game; any other close ends the program.
    connect(ended, &QMessageBox::finished, this, [this, ended, solo] {
        if (ended->clickedButton() == solo) {
            emit playSoloRequested();
        } else {
            emit endRequested();
        }
    });
    ended->open();
}

// A box of the window's, shown as plain text and logged for whoever watches the window's events.
QMessageBox* ConnectionController::box(const QString& objectName, const QString& text,
                                       QMessageBox::StandardButtons buttons) {
    QMessageBox* shown =
        plainMessageBox(QMessageBox::Critical, m_window.windowTitle(), text, &m_window, buttons);
    shown->setObjectName(objectName);
    // The text goes to lcEvents, so anyone watching the window's events sees which box appeared.
    qCInfo(lcEvents).noquote() << "box:" << text;
    return shown;
}
