// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "net/socketerrors.h"

#include <array>

namespace {

// Each row ties one Qt socket error to its Windows Sockets number and symbolic name, so both
// lookups below read the same table and a row added here serves both directions.
struct ErrorEntry {
    QAbstractSocket::SocketError error;
    int number;
    const char* name;
};

// The numbers are distinct, so the first row that wsaErrorName matches is the only one; a Qt error
// with no row here makes wsaErrorNumber answer -1.
constexpr std::array<ErrorEntry, 12> errorTable{{
    {QAbstractSocket::ConnectionRefusedError, 10061, "WSAECONNREFUSED"},
    {QAbstractSocket::RemoteHostClosedError, 10054, "WSAECONNRESET"},
    {QAbstractSocket::AddressInUseError, 10048, "WSAEADDRINUSE"},
    {QAbstractSocket::SocketTimeoutError, 10060, "WSAETIMEDOUT"},
    {QAbstractSocket::HostNotFoundError, 11001, "WSAHOST_NOT_FOUND"},
    {QAbstractSocket::NetworkError, 10050, "WSAENETDOWN"},
    {QAbstractSocket::SocketAccessError, 10013, "WSAEACCES"},
    {QAbstractSocket::SocketResourceError, 10055, "WSAENOBUFS"},
    {QAbstractSocket::SocketAddressNotAvailableError, 10049, "WSAEADDRNOTAVAIL"},
    {QAbstractSocket::UnsupportedSocketOperationError, 10045, "WSAEOPNOTSUPP"},
    {QAbstractSocket::DatagramTooLargeError, 10040, "WSAEMSGSIZE"},
    {QAbstractSocket::TemporaryError, 10035, "WSAEWOULDBLOCK"},
}};

} // namespace

int wsaErrorNumber(QAbstractSocket::SocketError error) {
    for (const ErrorEntry& entry : errorTable) {
        if (entry.error == error)
            return entry.number;
    }
    return -1;
}

QString wsaErrorName(int number) {
    for (const ErrorEntry& entry : errorTable) {
        if (entry.number == number)
            return QString::fromLatin1(entry.name);
    }
    return QString();
}

// The name comes from the table, with a fixed fallback: 10061 gives "Error #10061
// (WSAECONNREFUSED)", and the -1 of an unmapped Qt error gives "Error #-1 (UNKNOWN ERROR)".
QString errorInfoText(int number) {
    QString name = wsaErrorName(number);
    if (name.isEmpty())
        name = QStringLiteral("UNKNOWN ERROR");
    return QStringLiteral("Error #%1 (%2)").arg(number).arg(name);
}
