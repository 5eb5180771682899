// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "tally/blockcoder.h"

#include <QByteArray>
#include <QIODevice>

#include <memory>

// Where the codec's bytes come from and go to. A source hands out the next `count` bytes (false
// when fewer are left); a sink hands out room for one block's worth and then keeps the
// first `count` bytes of it. Memory is read in place and written straight into the result, so
// coding a buffer copies nothing twice; devices go through a scratch buffer.

class MemorySource {
public:
    explicit MemorySource(QByteArrayView data) : m_data(data) {}

    bool take(qint64 count, QByteArrayView& bytes) {
        if (count > m_data.size() - m_position)
            return false;
        bytes = m_data.sliced(m_position, count);
        m_position += count;
        return true;
    }

private:
    QByteArrayView m_data;
    qsizetype m_position = 0;
};

class DeviceSource {
public:
    explicit DeviceSource(QIODevice& device) : m_device(device) {}

    bool take(qint64 count, QByteArrayView& bytes) {
        bytes = QByteArrayView(m_scratch.get(), count);
        return m_device.read(m_scratch.get(), count) == count;
    }

private:
    QIODevice& m_device;
    // A block's length can say up to 0xFFFF bytes, and a block is read whole before it is judged.
    std::unique_ptr<char[]> m_scratch = std::make_unique<char[]>(0xFFFF);
};

// Each room holds a block with its two-byte length in front, or a decoded piece, with slack.
inline constexpr qsizetype containerRoomSize = 2 + tallyBlockBufferSize;

class MemorySink {
public:
    explicit MemorySink(QByteArray& out) : m_out(out) {}

    // Growing a byte array reserves geometrically, and shrinking keeps its capacity, so the room
    // is handed out again and again without a copy each time.
    char* room() {
        m_kept = m_out.size();
        m_out.resize(m_kept + containerRoomSize);
        return m_out.data() + m_kept;
    }
    bool keep(qsizetype count) {
        m_out.resize(m_kept + count);
        return true;
    }

private:
    QByteArray& m_out;
    qsizetype m_kept = 0;
};

class DeviceSink {
public:
    explicit DeviceSink(QIODevice& device) : m_device(device) {}

    char* room() { return m_scratch.get(); }
    bool keep(qsizetype count) { return m_device.write(m_scratch.get(), count) == count; }

private:
    QIODevice& m_device;
    std::unique_ptr<char[]> m_scratch = std::make_unique<char[]>(containerRoomSize);
};
