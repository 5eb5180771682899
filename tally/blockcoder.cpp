// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "tally/blockcoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

constexpr uchar compressedFlag = 0x40;
constexpr uchar storedFlag = 0x80;
constexpr int itemsPerControlWord = 16;
constexpr qsizetype maxRun = 4095;
constexpr qsizetype minRun = 16;
constexpr qsizetype minCopy = 3;
constexpr qsizetype maxCopy = 18;
constexpr qsizetype maxDistance = 4095;
constexpr int hashBits = 12;
constexpr quint16 noPosition = 0xFFFF; // pieces are 32768 bytes, so no real position is this

quint32 hashOf(quint32 b0, quint32 b1, quint32 b2) {
    const quint32 h = ((((b0 << 4) ^ b1) << 4) ^ b2) * 40543u;
    return (h >> 4) & ((1u << hashBits) - 1);
}

quint32 hashAt(const uchar* in, qsizetype p, qsizetype end) {
    if (p + 2 < end)
        return hashOf(in[p], in[p + 1], in[p + 2]);
    // The last two positions of a piece hash whatever follows as 0; they can never start a copy.
    return hashOf(in[p], p + 1 < end ? in[p + 1] : 0, 0);
}

quint64 loadWord(const uchar* bytes) {
    quint64 word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The first three bytes of a word as loaded from memory.
constexpr quint64 firstThree =
    std::endian::native == std::endian::little ? 0xFFFFFFull : 0xFFFFFFull << 40;

// How many of the first `limit` bytes at `a` and `b` agree, compared a word at a time.
qsizetype matchLength(const uchar* a, const uchar* b, qsizetype limit) {
    qsizetype m = 0;
    for (; m + 8 <= limit; m += 8) {
        if (const quint64 difference = loadWord(a + m) ^ loadWord(b + m)) {
            const int bits = std::endian::native == std::endian::little
                                 ? std::countr_zero(difference)
                                 : std::countl_zero(difference);
            return m + bits / 8;
        }
    }
    while (m < limit && a[m] == b[m])
        ++m;
    return m;
}

// How many bytes from `p` on repeat its byte, up to the longest run a block can say.
qsizetype runLength(const uchar* in, qsizetype p, qsizetype end) {
    // Most positions start no run, and the first comparison says so.
    if (p + 1 == end || in[p + 1] != in[p])
        return 1;
    const qsizetype limit = std::min(end, p + maxRun);
    qsizetype r = 2;
    while (p + r < limit && in[p + r] == in[p])
        ++r;
    return r;
}

// The coded block being written into a caller's buffer: items follow their control word, whose
// two bytes are reserved ahead of them and filled in once the word is complete.
class BlockWriter {
public:
    // The block is given up once it grows past `limit` bytes: the piece is then stored as it is.
    BlockWriter(uchar* out, qsizetype limit) : m_start(out), m_out(out), m_limit(out + limit) {
        *m_out++ = compressedFlag;
        reserveControlWord();
    }

    bool overLimit() const { return m_out > m_limit; }

    void literal(uchar byte) {
        nextItem(false);
        *m_out++ = byte;
    }
    void copy(qsizetype distance, qsizetype length) {
        nextItem(true);
        appendWord(quint16(distance * 16 + (length - minCopy)));
    }
    void run(qsizetype length, uchar byte) {
        nextItem(true);
        *m_out++ = 0;
        appendWord(quint16(length - minRun));
        *m_out++ = byte;
    }

    qsizetype finish() {
        storeControlWord();
        return m_out - m_start;
    }

private:
    void reserveControlWord() {
        m_control = m_out;
        m_out += 2;
        m_bits = 0;
        m_items = 0;
    }
    // The first item's bit is the word's highest; a word left unfilled has its bits moved up.
    void storeControlWord() {
        const quint32 word = quint32(m_bits) << (itemsPerControlWord - m_items);
        m_control[0] = uchar(word >> 8);
        m_control[1] = uchar(word & 0xFF);
    }
    void nextItem(bool copyOrRun) {
        if (m_items == itemsPerControlWord) {
            storeControlWord();
            reserveControlWord();
        }
        m_bits = quint16(m_bits << 1 | (copyOrRun ? 1 : 0));
        ++m_items;
    }
    void appendWord(quint16 word) {
        m_out[0] = uchar(word >> 8);
        m_out[1] = uchar(word & 0xFF);
        m_out += 2;
    }

    uchar* m_start;
    uchar* m_out;
    uchar* m_limit;
    uchar* m_control = nullptr;
    quint16 m_bits = 0;
    int m_items = 0;
};

qsizetype storedBlock(const uchar* piece, qsizetype size, uchar* out) {
    out[0] = storedFlag;
    // An empty piece may have no address at all, which copying must not be given.
    if (size > 0)
        std::memcpy(out + 1, piece, size_t(size));
    return size + 1;
}

// Copies `length` bytes from `distance` bytes back; the source may overlap the bytes being
// written, so short distances go byte by byte. Longer ones move whole words and may write up
// to 23 bytes past the copy, which the buffer's slack takes and later items overwrite.
void copyBack(uchar* op, qsizetype distance, qsizetype length) {
    if (distance >= maxCopy) {
        std::memcpy(op, op - distance, maxCopy);
    } else if (distance >= 8) {
        for (qsizetype k = 0; k < length; k += 8)
            std::memcpy(op + k, op + k - distance, 8);
    } else {
        for (qsizetype k = 0; k < length; ++k)
            op[k] = op[k - distance];
    }
}

} // namespace

qsizetype encodeTallyBlock(QByteArrayView piece, char* outBuffer) {
    const auto* in = reinterpret_cast<const uchar*>(piece.data());
    auto* out = reinterpret_cast<uchar*>(outBuffer);
    const qsizetype end = std::min(piece.size(), tallyPieceSize);
    std::array<quint16, 1 << hashBits> table;
    table.fill(noPosition);
    BlockWriter writer(out, end);

    qsizetype p = 0;
    while (p < end && !writer.overLimit()) {
        const qsizetype r = runLength(in, p, end);
        if (r >= minRun) {
            writer.run(r, in[p]);
            p += r;
            continue;
        }

        const quint32 h = hashAt(in, p, end);
        const qsizetype q = table[h];
        table[h] = quint16(p);
        // An empty slot holds noPosition, which lies ahead of every position and so is never
        // near. Whether a position was seen nearby is a coin toss on data that does not repeat,
        // so it is folded into the first bytes' comparison by arithmetic, leaving one branch
        // that is rarely taken.
        const bool near = size_t(p - q) <= size_t(maxDistance);
        bool worthComparing = near;
        if (p + qsizetype(sizeof(quint64)) <= end) {
            const quint64 nearMask = quint64(0) - quint64(near);
            const qsizetype candidate = qsizetype(quint64(q) & nearMask);
            const quint64 difference =
                (loadWord(in + candidate) ^ loadWord(in + p)) | (firstThree & ~nearMask);
            worthComparing = (difference & firstThree) == 0;
        }
        if (worthComparing) {
            const qsizetype m = matchLength(in + q, in + p, std::min(maxCopy, end - p));
            if (m >= minCopy) {
                writer.copy(p - q, m);
                p += m;
                continue;
            }
        }
        writer.literal(in[p]);
        ++p;
    }

    if (writer.overLimit())
        return storedBlock(in, end, out);
    return writer.finish();
}

qsizetype decodeTallyBlock(QByteArrayView block, char* outBuffer) {
    const auto* in = reinterpret_cast<const uchar*>(block.data());
    auto* const out = reinterpret_cast<uchar*>(outBuffer);
    const qsizetype end = block.size();
    if (end < 2)
        return 0;
    if (in[0] == storedFlag) {
        if (end - 1 > tallyPieceSize)
            return -1;
        std::memcpy(out, in + 1, size_t(end - 1));
        return end - 1;
    }

    uchar* op = out;
    uchar* const opEnd = out + tallyPieceSize;
    qsizetype pos = 1;
    while (pos < end) {
        if (end - pos < 2)
            return -1;
        quint32 control = quint32(in[pos]) << 8 | in[pos + 1];
        pos += 2;
        // Sixteen literals in a row, as in text that does not repeat itself, move at once.
        if (control == 0 && end - pos >= itemsPerControlWord && opEnd - op >= itemsPerControlWord) {
            std::memcpy(op, in + pos, itemsPerControlWord);
            op += itemsPerControlWord;
            pos += itemsPerControlWord;
            continue;
        }
        for (int item = 0; item < itemsPerControlWord && pos < end; ++item, control <<= 1) {
            if ((control & 0x8000) == 0) {
                if (op == opEnd)
                    return -1;
                *op++ = in[pos++];
                continue;
            }
            if (end - pos < 2)
                return -1;
            const qsizetype distance = qsizetype(in[pos]) * 16 + (in[pos + 1] >> 4);
            if (distance == 0) {
                if (end - pos < 4)
                    return -1;
                const qsizetype length = qsizetype(in[pos + 1]) * 256 + in[pos + 2] + minRun;
                if (opEnd - op < length)
                    return -1;
                std::memset(op, in[pos + 3], size_t(length));
                op += length;
                pos += 4;
                continue;
            }
            const qsizetype length = (in[pos + 1] & 15) + minCopy;
            pos += 2;
            if (distance > op - out || opEnd - op < length)
                return -1;
            copyBack(op, distance, length);
            op += length;
        }
    }
    return op - out;
}
