// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "tally/blockcoder.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr char compressedFlag = 0x40;
constexpr char storedFlag = char(0x80);
constexpr int itemsPerControlWord = 16;
constexpr qsizetype maxRun = 4095;
constexpr qsizetype minRun = 16;
constexpr qsizetype minCopy = 3;
constexpr qsizetype maxCopy = 18;
constexpr qsizetype maxDistance = 4095;
constexpr int hashBits = 12;
constexpr quint16 noPosition = 0xFFFF; // pieces are 32768 bytes, so no real position is this

quint32 hashAt(const uchar* in, qsizetype p, qsizetype end) {
    // The last two positions of a piece hash whatever follows as 0; they can never start a copy.
    const quint32 b0 = in[p];
    const quint32 b1 = p + 1 < end ? in[p + 1] : 0;
    const quint32 b2 = p + 2 < end ? in[p + 2] : 0;
    const quint32 h = ((((b0 << 4) ^ b1) << 4) ^ b2) * 40543u;
    return (h >> 4) & ((1u << hashBits) - 1);
}

// The coded block being built: items are appended after their control word, whose two bytes are
// reserved ahead of them and filled in once the word is complete.
class BlockWriter {
public:
    explicit BlockWriter(qsizetype capacity) {
        m_out.reserve(capacity);
        m_out.append(compressedFlag);
        reserveControlWord();
    }

    qsizetype size() const { return m_out.size(); }

    void literal(uchar byte) {
        nextItem(false);
        m_out.append(char(byte));
    }
    void copy(qsizetype distance, qsizetype length) {
        nextItem(true);
        appendWord(quint16(distance * 16 + (length - minCopy)));
    }
    void run(qsizetype length, uchar byte) {
        nextItem(true);
        m_out.append('\0');
        appendWord(quint16(length - minRun));
        m_out.append(char(byte));
    }

    QByteArray finish() {
        storeControlWord();
        return m_out;
    }

private:
    void reserveControlWord() {
        m_controlAt = m_out.size();
        m_out.append(2, '\0');
        m_control = 0;
        m_items = 0;
    }
    void storeControlWord() {
        m_out[m_controlAt] = char(m_control >> 8);
        m_out[m_controlAt + 1] = char(m_control & 0xFF);
    }
    void nextItem(bool copyOrRun) {
        if (m_items == itemsPerControlWord) {
            storeControlWord();
            reserveControlWord();
        }
        if (copyOrRun)
            m_control |= quint16(1u << (itemsPerControlWord - 1 - m_items));
        ++m_items;
    }
    void appendWord(quint16 word) {
        m_out.append(char(word >> 8));
        m_out.append(char(word & 0xFF));
    }

    QByteArray m_out;
    qsizetype m_controlAt = 0;
    quint16 m_control = 0;
    int m_items = 0;
};

QByteArray storedBlock(QByteArrayView piece) {
    QByteArray block;
    block.reserve(piece.size() + 1);
    block.append(storedFlag);
    block.append(piece.data(), piece.size());
    return block;
}

} // namespace

QByteArray encodeTallyBlock(QByteArrayView piece) {
    const auto* in = reinterpret_cast<const uchar*>(piece.data());
    const qsizetype end = std::min(piece.size(), tallyPieceSize);
    std::array<quint16, 1 << hashBits> table;
    table.fill(noPosition);
    BlockWriter out(end + 16);

    qsizetype p = 0;
    while (p < end && out.size() <= end) {
        const qsizetype runLimit = std::min(end, p + maxRun);
        qsizetype r = 1;
        while (p + r < runLimit && in[p + r] == in[p])
            ++r;
        if (r >= minRun) {
            out.run(r, in[p]);
            p += r;
            continue;
        }

        const quint32 h = hashAt(in, p, end);
        const quint16 q = table[h];
        table[h] = quint16(p);
        if (q != noPosition && p - q <= maxDistance) {
            const qsizetype limit = std::min(maxCopy, end - p);
            qsizetype m = 0;
            while (m < limit && in[q + m] == in[p + m])
                ++m;
            if (m >= minCopy) {
                out.copy(p - q, m);
                p += m;
                continue;
            }
        }
        out.literal(in[p]);
        ++p;
    }

    if (out.size() > end)
        return storedBlock(piece.first(end));
    return out.finish();
}

std::optional<QByteArray> decodeTallyBlock(QByteArrayView block) {
    if (block.size() < 2)
        return QByteArray();
    if (block[0] == storedFlag) {
        if (block.size() - 1 > tallyPieceSize)
            return std::nullopt;
        return block.sliced(1).toByteArray();
    }

    const auto* in = reinterpret_cast<const uchar*>(block.data());
    const qsizetype end = block.size();
    QByteArray out;
    out.reserve(std::min(tallyPieceSize, end * 16));
    qsizetype pos = 1;
    quint16 control = 0;
    int items = itemsPerControlWord;
    while (pos < end) {
        if (items == itemsPerControlWord) {
            if (end - pos < 2)
                return std::nullopt;
            control = quint16(in[pos] << 8 | in[pos + 1]);
            pos += 2;
            items = 0;
            if (pos == end)
                break;
        }
        const bool literal = (control & 0x8000) == 0;
        control = quint16(control << 1);
        ++items;

        if (literal) {
            if (out.size() + 1 > tallyPieceSize)
                return std::nullopt;
            out.append(char(in[pos++]));
            continue;
        }
        if (end - pos < 2)
            return std::nullopt;
        const qsizetype distance = qsizetype(in[pos]) * 16 + (in[pos + 1] >> 4);
        if (distance == 0) {
            if (end - pos < 4)
                return std::nullopt;
            const qsizetype length = (qsizetype(in[pos + 1]) * 256 + in[pos + 2]) + minRun;
            if (out.size() + length > tallyPieceSize)
                return std::nullopt;
            out.append(length, char(in[pos + 3]));
            pos += 4;
            continue;
        }
        const qsizetype length = (in[pos + 1] & 15) + minCopy;
        pos += 2;
        if (distance > out.size() || out.size() + length > tallyPieceSize)
            return std::nullopt;
        // Byte by byte: the source may overlap the bytes being written.
        for (qsizetype k = 0; k < length; ++k)
            out.append(out.at(out.size() - distance));
    }
    return out;
}
