// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "net/connection.h"
#include "net/framer.h"

#include <QByteArray>
#include <QStringList>

// A connection that keeps what it was sent, one entry per Send, as message text with the
// terminator checked and removed.
class RecordingConnection : public Connection {
public:
    bool Send(const QByteArray& bytes) override
    {
        if (!bytes.endsWith(messageterminator) || bytes.count(messageterminator) != 1) {
            malformed = true;
        }
        sent << decodewiretext(bytes.chopped(1));
        return true;
    }
    bool Close() override
    {
        ++closes;
        return true;
    }
    QStringList take()
    {
        QStringList taken = sent;
        sent.clear();
        return taken;
    }

    QStringList sent;
    int closes = 0;
    bool malformed = false;
};
