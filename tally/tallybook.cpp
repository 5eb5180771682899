// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "tally/tallybook.h"

#include "tally/tallycodec.h"

#include "files/datafile.h"

#include <QDir>

namespace {

// The container of the largest text read: its header, and each 32768-byte piece stored as it
// is behind three bytes.
constexpr qint64 maxContainerBytes =
    8 + TallyBook::maxTextBytes + 3 * (TallyBook::maxTextBytes / 32768 + 1);

} // namespace

TallyBook::TallyBook(const QString& folder)
    : m_path(QDir(folder).filePath(QLatin1String(fileName))) {}

QString TallyBook::load() {
    m_table = TallyTable();
    // One byte past the largest container tells a file too large to be a tally.
    const DataFile::ReadResult file = DataFile::read(m_path, maxContainerBytes + 1);
    if (file.found == DataFile::ReadResult::Found::Nothing) {
        return {};
    }
    const QString name = QDir::toNativeSeparators(m_path);
    if (file.found == DataFile::ReadResult::Found::Unreadable) {
        return TallyCodec::openInputError(name);
    }
    const QByteArray& container = file.bytes;
    if (container.size() > maxContainerBytes) {
        return name + QStringLiteral(" : this file is too large to be a tally.");
    }
    const TallyCodec::DecodeResult decoded = TallyCodec::decode(container, name, maxTextBytes);
    if (!decoded.ok()) {
        return decoded.error;
    }
    std::optional<TallyTable> table = TallyTable::fromText(decoded.data);
    if (!table) {
        return name + QStringLiteral(" : this file holds no tally.");
    }
    m_table = std::move(*table);
    m_table.startRun();
    return {};
}

bool TallyBook::save() const {
    return DataFile::replace(m_path, TallyCodec::encode(m_table.toText()));
}
