// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "protocol/framer.h"

#include <QStringDecoder>

QByteArray frame(const QString& message) {
    QByteArray bytes = message.toUtf8();
    // One 0xFF byte after the UTF-8 text, which can never contain that byte, so the receiver's
    // split cannot fall inside a message.
    bytes.append(messageTerminator);
    return bytes;
}

QString decodeWireText(const QByteArray& bytes) {
    // Stateless decodes each message on its own, with nothing carried over from an earlier one.
    // ConvertInitialBom turns a leading byte-order mark into a character instead of skipping it.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    // One invalid byte sends the whole message through Latin-1, which maps every byte to one
    // character and so cannot fail.
    if (utf8.hasError()) {
        return QString::fromLatin1(bytes);
    }
    return text;
}

QStringList Framer::append(const QByteArray& bytes) {
    QStringList messages;
    // After an overflow, bytes are discarded unread, so a flooding peer costs no further memory.
    if (m_overflowed) {
        return messages;
    }
    m_pending.append(bytes);
    qsizetype start = 0;
    for (qsizetype end = m_pending.indexOf(messageTerminator); end >= 0;
         end = m_pending.indexOf(messageTerminator, start)) {
        // The scan stops at a terminated message over the limit. Because start stays before it,
        // the kept remainder exceeds maxMessageBytes and the check below marks the overflow.
        if (end - start > maxMessageBytes) {
            break;
        }
        messages << decodeWireText(m_pending.sliced(start, end - start));
        start = end + 1;
    }
    // Consumed messages are cut off in one step after the loop. The bytes of an unfinished message
    // stay for the next call.
    m_pending.remove(0, start);
    // For example, 65,537 bytes without a 0xFF set the flag and clear the buffer, but messages
    // completed earlier in the same call are still returned.
    if (m_pending.size() > maxMessageBytes) {
        m_overflowed = true;
        m_pending.clear();
    }
    return messages;
}
