// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// One piece of the tally file: the input is cut into pieces of this many bytes, and a block never
// decodes to more.
inline constexpr qsizetype tallyPieceSize = 32768;

// Codes one piece (at most tallyPieceSize bytes) as a block: compressed (first byte 0x40) when
// that is not longer than the piece, otherwise stored (0x80 and the piece unchanged).
QByteArray encodeTallyBlock(QByteArrayView piece);

// Decodes one block. The block is untrusted: a truncated item, a copy reaching before the start
// of the block's output, or output beyond tallyPieceSize give nothing.
std::optional<QByteArray> decodeTallyBlock(QByteArrayView block);
