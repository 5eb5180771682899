// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "client/clientsession.h"
#include "client/startplan.h"

#include <QHostAddress>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class ChatLog;
class ClientState;
class QWidget;

// How the window comes to its game and how it hears that the game is gone. It starts what the
// command line asked for: a solo game (its host on the loopback address only, on the port asked
// for or any free one), hosting (on every address, with the port to give friends in the chat), or
// joining. Every box it shows opens without blocking, so a stop signal ends the window whatever
// is open. A join that cannot connect says why and offers Retry, "Host or Join a Game..." and
// "Play Solo"; a connection that ends, unless the window ended the game itself, says whether the
// host ended the game or the connection broke, and offers "Play Solo" or "Close".
class ConnectionController : public QObject {
    Q_OBJECT
public:
    // Starts this instance's host on a port ("0": any free one) at an address and answers the port
    // bound; throws ESockException when it cannot.
    using HostStarter = std::function<quint16(const QString& port, const QHostAddress& address)>;

    ConnectionController(QWidget& window, ClientSession& session, ClientState& state, ChatLog& chat,
                         StartPlan plan, QString port, QObject* parent = nullptr);

    // Without a starter this window cannot host.
    void setHostStarter(HostStarter startHost) { m_startHost = std::move(startHost); }
    // The window's first show: start what the plan says.
    void start();
    // The window ends its game itself (the player left, a stop signal, a full game): the end of
    // the connection that follows needs no box.
    void windowEnds() { m_windowEnds = true; }

    // The text of the system line that tells a host what to give his friends: the port, and this
    // computer's addresses that other computers may reach, when any are known.
    static QString hostingLine(quint16 port, const QList<QHostAddress>& addresses);

signals:
    // This window hosts the game now.
    void hosting();
    void playSoloRequested();
    void hostOrJoinRequested();
    // The player closed the box about the game's end: the program ends.
    void endRequested();

private:
    bool host();
    bool join();
    void openFailed(const QString& reason);
    void connectionClosed(ClientSession::Ending ending);
    QMessageBox* box(const QString& objectName, const QString& text,
                     QMessageBox::StandardButtons buttons = QMessageBox::NoButton);

    QWidget& m_window;
    ClientSession& m_session;
    ClientState& m_state;
    ChatLog& m_chat;
    StartPlan m_plan;
    QString m_port;
    // Where this window's own client connects: the host it joins, or its own host.
    QString m_address;
    QString m_connectPort;
    HostStarter m_startHost;
    bool m_windowEnds = false;
    QPointer<QMessageBox> m_failureBox;
};
