// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QByteArrayView>

// One piece of the tally file: the input is cut into pieces of this many bytes, and a block never
// decodes to more.
inline constexpr qsizetype tallyPieceSize = 32768;
// The room a block coder's output buffer needs: a piece, the block's flag, and slack that lets
// the coders write whole words past the end of what they produce.
inline constexpr qsizetype tallyBlockBufferSize = tallyPieceSize + 64;

// Codes one piece (at most tallyPieceSize bytes) as a block into `out`, which has
// tallyBlockBufferSize bytes: compressed (first byte 0x40) when that is not longer than the
// piece, otherwise stored (0x80 and the piece unchanged). Answers the block's length.
qsizetype encodeTallyBlock(QByteArrayView piece, char* out);

// Decodes one block into `out`, which has tallyBlockBufferSize bytes, and answers the piece's
// length. The block is untrusted: a truncated item, a copy reaching before the start of the
// block's output, or output beyond tallyPieceSize answer -1.
qsizetype decodeTallyBlock(QByteArrayView block, char* out);
