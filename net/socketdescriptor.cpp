// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "net/socketdescriptor.h"

#include <cerrno>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace {

// The int's address and size go to setsockopt, and the result is true only when the call returns
// 0.
bool setIntOption(int descriptor, int level, int name, int value) {
    return setsockopt(descriptor, level, name, &value, sizeof value) == 0;
}

} // namespace

bool tuneConnection(qintptr descriptor) {
    const int fd = static_cast<int>(descriptor);
    // Every option is attempted even when an earlier one failed.
    bool ok = setIntOption(fd, SOL_SOCKET, SO_KEEPALIVE, 1);
    // Each call stands left of the &&, so it runs before `ok` is tested, and the result is false
    // if any one option fails.
    ok = setIntOption(fd, IPPROTO_TCP, TCP_KEEPIDLE, keepAliveIdleSeconds) && ok;
    ok = setIntOption(fd, IPPROTO_TCP, TCP_KEEPINTVL, keepAliveIntervalSeconds) && ok;
    ok = setIntOption(fd, IPPROTO_TCP, TCP_KEEPCNT, keepAliveProbes) && ok;
    // TCP_NODELAY turns off Nagle's algorithm so small messages are sent without waiting to be
    // batched.
    ok = setIntOption(fd, IPPROTO_TCP, TCP_NODELAY, 1) && ok;
    return ok;
}

qint64 sendWithoutWaiting(qintptr descriptor, const char* data, qint64 size) {
    const int fd = static_cast<int>(descriptor);
    qint64 taken = 0;
    while (taken < size) {
        // MSG_DONTWAIT makes each send return at once instead of blocking, and MSG_NOSIGNAL makes
        // a closed peer give an error instead of raising SIGPIPE.
        const ssize_t sent = ::send(fd, data + taken, static_cast<size_t>(size - taken),
                                    MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent > 0) {
            taken += sent;
            continue;
        }
        if (sent == 0)
            break;
        if (errno == EINTR)
            continue;
        // A full send buffer ends the loop with the count taken so far, which may be 0; the unsent
        // rest is left to the caller.
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            break;
        // Bytes already taken stay taken; the failure shows again on the next write.
        return taken > 0 ? taken : -1;
    }
    // Example: 100 bytes with room for 60 return 60, while an error before any byte is taken
    // returns -1.
    return taken;
}
