// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

// One running game per desktop session. The first instance holds a local socket whose name is
// derived from "77nrov" and lives in the user's runtime folder (XDG_RUNTIME_DIR, else the
// temporary folder), so each session, and each test with its own folders, has its own. A later
// start connects to it, asks the first instance to bring its window forward, and exits. A socket
// left behind by a crashed instance accepts no connection and is replaced.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString name = defaultName(), QObject* parent = nullptr);

    // Claims the name; false when another instance runs (it has been asked to come forward).
    bool claim();

    // Gives the name up, so that an instance started next claims it.
    void release() { m_server.close(); }

    static QString defaultName();

signals:
    // Another start asked this instance to restore and raise its window.
    void activationRequested();

private:
    QString m_name;
    QLocalServer m_server;
};
