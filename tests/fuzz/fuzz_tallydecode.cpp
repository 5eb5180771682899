// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "tally/tallycodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Any bytes as a tally container: decoding ends in the data or in an error, never in a crash,
// an access out of bounds or memory sized by the file's own claims; what decodes encodes and
// decodes again to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray container(reinterpret_cast<const char*>(data), qsizetype(size));
    const TallyCodec::DecodeResult result = TallyCodec::decode(container);
    if (result.ok()) {
        const TallyCodec::DecodeResult again = TallyCodec::decode(TallyCodec::encode(result.data));
        if (!again.ok() || again.data != result.data) {
            std::abort();
        }
    }
    return 0;
}
