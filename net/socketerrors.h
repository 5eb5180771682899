// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QAbstractSocket>
#include <QString>

// Socket errors are reported with the Windows Sockets numbers and names that players and
// older logs know, whatever platform the game runs on.

// The Windows Sockets error number for a Qt socket error; -1 when there is no equivalent.
int wsaErrorNumber(QAbstractSocket::SocketError error);

// The symbolic name of a Windows Sockets error number, such as "WSAECONNREFUSED"; empty when the
// number has no name here.
QString wsaErrorName(int number);

// The text of an Error info: "Error #10061 (WSAECONNREFUSED)", or "Error #N (UNKNOWN ERROR)" when
// the number has no name.
QString errorInfoText(int number);
