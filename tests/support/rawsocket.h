// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

// A loopback TCP socket worked with plain system calls, never through an event loop: a test can
// connect, accept and read with it while the endpoint under test gets no pass of its event loop
// in between. Every wait is bounded by a time-out.
class RawSocket {
public:
    RawSocket() = default;
    explicit RawSocket(int descriptor) : m_fd(descriptor) {}
    RawSocket(RawSocket&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    RawSocket& operator=(RawSocket&& other) noexcept {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    ~RawSocket() {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    int descriptor() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }

    // Connects to 127.0.0.1:port. The system completes the handshake from the listener's backlog,
    // so this returns before the listener's owner has seen the connection.
    static RawSocket connectTo(quint16 port) {
        RawSocket socket(::socket(AF_INET, SOCK_STREAM, 0));
        const sockaddr_in address = loopback(port);
        if (::connect(socket.m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) !=
            0)
            return RawSocket();
        return socket;
    }

    // A listener on a loopback port the system picks.
    static RawSocket listenOnLoopback() {
        RawSocket socket(::socket(AF_INET, SOCK_STREAM, 0));
        const sockaddr_in address = loopback(0);
        if (::bind(socket.m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(socket.m_fd, 4) != 0)
            return RawSocket();
        return socket;
    }

    quint16 localPort() const {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        if (::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return 0;
        return ntohs(address.sin_port);
    }

    // Takes a connection off a listener; invalid when none came within the time.
    RawSocket accept(int timeoutMs) const {
        if (!waitReadable(timeoutMs))
            return RawSocket();
        return RawSocket(::accept(m_fd, nullptr, nullptr));
    }

    // Reads until `count` bytes have arrived, the peer closed or the time is up; answers what
    // arrived.
    QByteArray readExactly(qsizetype count, int timeoutMs) const {
        const QDeadlineTimer deadline(timeoutMs);
        QByteArray bytes;
        while (bytes.size() < count && waitReadable(int(deadline.remainingTime()))) {
            const QByteArray chunk = readAvailable(count - bytes.size());
            if (chunk.isEmpty())
                break;
            bytes += chunk;
        }
        return bytes;
    }

    // Hands bytes to the system; answers whether it took them all.
    bool write(const QByteArray& bytes) const {
        return ::send(m_fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    }

    // Up to `maxBytes` of what has arrived, without waiting.
    QByteArray readAvailable(qsizetype maxBytes) const {
        QByteArray chunk(maxBytes, Qt::Uninitialized);
        const ssize_t got = ::recv(m_fd, chunk.data(), size_t(maxBytes), MSG_DONTWAIT);
        chunk.resize(got > 0 ? got : 0);
        return chunk;
    }

    // Closes so that the peer receives a reset instead of an orderly close.
    void abortWithReset() {
        const linger abortive{1, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
        ::close(std::exchange(m_fd, -1));
    }

private:
    static sockaddr_in loopback(quint16 port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    bool waitReadable(int timeoutMs) const {
        pollfd entry{m_fd, POLLIN, 0};
        return ::poll(&entry, 1, timeoutMs) > 0;
    }

    int m_fd = -1;
};
