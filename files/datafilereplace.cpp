// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "files/datafile.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Tries this many names before giving up on finding a free one for the new file.
constexpr int temporaryNameTries = 100;

// Creates a new file beside `target` that did not exist before (a link of that name is not
// followed), readable and writable as the umask allows; its name goes to `name`. -1 on failure.
int createBeside(const QByteArray& target, QByteArray& name) {
    for (int attempt = 0; attempt < temporaryNameTries; ++attempt) {
        name = target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        int descriptor = -1;
        do {
            descriptor = ::open(name.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        } while (descriptor < 0 && errno == EINTR);
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
    }
    return -1;
}

bool writeAll(int descriptor, QByteArrayView bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count =
            ::write(descriptor, bytes.data() + written, size_t(bytes.size() - written));
        if (count < 0 && errno != EINTR) {
            return false;
        }
        written += count > 0 ? count : 0;
    }
    return true;
}

// Writes, flushes to disk and closes the new file, giving it the permissions of the `existing`
// file it is to replace, when there is one; false when any of it fails. The descriptor is closed
// either way.
bool finishFile(int descriptor, QByteArrayView bytes, const struct stat* existing) {
    const bool written = writeAll(descriptor, bytes) &&
                         (!existing || ::fchmod(descriptor, existing->st_mode & 07777) == 0) &&
                         ::fsync(descriptor) == 0;
    return ::close(descriptor) == 0 && written;
}

} // namespace

bool DataFile::replace(const QString& path, QByteArrayView bytes) {
    const QByteArray target = QFile::encodeName(path);
    struct stat info {};
    // lstat, not stat: a link is what gets replaced, so its target's kind and mode do not count.
    const bool regular = ::lstat(target.constData(), &info) == 0 && S_ISREG(info.st_mode);
    // A regular file its owner made read-only is kept, as the player meant it to be.
    if (regular && ::access(target.constData(), W_OK) != 0) {
        return false;
    }
    QByteArray temporary;
    const int descriptor = createBeside(target, temporary);
    if (descriptor < 0) {
        return false;
    }
    // rename() replaces the name itself: a link there is swapped for the new file, and the path
    // names either the old content or the whole new one at every moment.
    if (!finishFile(descriptor, bytes, regular ? &info : nullptr) ||
        ::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}
