// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The shape of the protocol on the wire:
//
//   CMD_word "+" field "+" field ... 0xFF
//
// A message is a command word, "+"-separated fields and one terminator byte 0xFF; there are no
// line ends, no length prefix and no escaping. Text is UTF-8, which never contains the byte 0xFF,
// so the terminator cannot occur inside a message; bytes that are not valid UTF-8 (an older
// peer writing a single-byte character set) are read as Latin-1.

inline constexpr char messageTerminator = '\xFF';

// The bytes of one message: its UTF-8 text and the terminator.
QByteArray frame(const QString& message);

// The text of one received message, without its terminator.
QString decodeWireText(const QByteArray& bytes);

// Cuts one connection's byte stream into messages at the terminator. Bytes after the last
// terminator are kept until a later read completes them. A run of more than maxMessageBytes
// without a terminator marks the stream as overflowing: no honest peer sends one, and keeping
// it would let a peer exhaust the host's memory.
class Framer {
public:
    static constexpr qsizetype maxMessageBytes = 64 * 1024;

    // Appends received bytes and returns the messages they complete, in order. Once the stream
    // overflows, nothing more is returned and the pending bytes are dropped.
    QStringList append(const QByteArray& bytes);
    bool overflowed() const { return m_overflowed; }

private:
    QByteArray m_pending;
    bool m_overflowed = false;
};
