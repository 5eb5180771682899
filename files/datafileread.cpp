// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "files/datafile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Found = DataFile::ReadResult::Found;

// Closes the descriptor it was given when it goes out of scope.
class OpenDescriptor {
public:
    explicit OpenDescriptor(int descriptor) : m_descriptor(descriptor) {}
    ~OpenDescriptor() { ::close(m_descriptor); }
    OpenDescriptor(const OpenDescriptor&) = delete;
    OpenDescriptor& operator=(const OpenDescriptor&) = delete;

    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

// Why a path could not be opened: a regular file there is unreadable, anything else is nothing.
Found foundWhenNotOpened(const QByteArray& name) {
    struct stat info {};
    return ::stat(name.constData(), &info) == 0 && S_ISREG(info.st_mode) ? Found::Unreadable
                                                                         : Found::Nothing;
}

// Reads from a regular file until its end or `maxBytes`; false on a read error.
bool readUpTo(int descriptor, qint64 expected, qint64 maxBytes, QByteArray& bytes) {
    constexpr qint64 chunk = 64 * 1024;
    bytes.reserve(qsizetype(std::min(maxBytes, std::max<qint64>(expected, 0) + 1)));
    while (bytes.size() < maxBytes) {
        const qsizetype kept = bytes.size();
        const qsizetype wanted = qsizetype(std::min(maxBytes - kept, chunk));
        bytes.resize(kept + wanted);
        const ssize_t got = ::read(descriptor, bytes.data() + kept, size_t(wanted));
        bytes.resize(kept + std::max<qsizetype>(got, 0));
        if (got == 0) {
            return true;
        }
        if (got < 0 && errno != EINTR) {
            return false;
        }
    }
    return true;
}

} // namespace

DataFile::ReadResult DataFile::read(const QString& path, qint64 maxBytes) {
    const QByteArray name = QFile::encodeName(path);
    int descriptor = -1;
    do {
        // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
        descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        return {foundWhenNotOpened(name), {}};
    }
    const OpenDescriptor file(descriptor);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        return {Found::Unreadable, {}};
    }
    // A device answers size 0 and may never end; a folder or a pipe holds no file's bytes.
    if (!S_ISREG(info.st_mode)) {
        return {Found::Nothing, {}};
    }
    ReadResult result{Found::Bytes, {}};
    if (!readUpTo(file.get(), info.st_size, maxBytes, result.bytes)) {
        return {Found::Unreadable, {}};
    }
    return result;
}
