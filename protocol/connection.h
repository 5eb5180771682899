// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

class QByteArray;

// Anything a player record can send to and close: on the host an accepted endpoint,
// in engine tests a recorder. Send hands over one whole message; Close ends the connection.
class Connection {
public:
    virtual ~Connection() = default;
    virtual bool Send(const QByteArray& bytes) = 0;
    virtual bool Close() = 0;
};
