// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "tally/tallycodec.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Any bytes as a tally container: decoding ends in the data or in an error, never in a crash,
// an access out of bounds or memory sized by the file's own claims; decoding from a stream, as
// files are read, ends the same way; what decodes encodes and decodes again to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray container(reinterpret_cast<const char*>(data), qsizetype(size));
    const TallyCodec::DecodeResult result = TallyCodec::decode(container);
    QBuffer in;
    in.setData(container);
    in.open(QIODevice::ReadOnly);
    QByteArray streamed;
    QBuffer out(&streamed);
    out.open(QIODevice::WriteOnly);
    const QString streamError = TallyCodec::decode(in, out, {}, {});
    if (streamError != result.error || (result.ok() && streamed != result.data)) {
        std::abort();
    }
    if (result.ok()) {
        const TallyCodec::DecodeResult again = TallyCodec::decode(TallyCodec::encode(result.data));
        if (!again.ok() || again.data != result.data) {
            std::abort();
        }
    }
    return 0;
}
