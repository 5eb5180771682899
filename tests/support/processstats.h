// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QString>
#include <QtGlobal>

// What the system tells about a running process, for benchmarks and tests of whole programs.

// The process's user and system CPU time so far in clock ticks; -1 when it cannot be read.
qint64 cpuTicksOf(qint64 pid);
// The process's resident memory in KiB; -1 when it cannot be read.
qint64 residentKiBOf(qint64 pid);
// How many file descriptors the process has open (sockets, files, pipes); -1 when they cannot be
// listed.
int openDescriptorsOf(qint64 pid);
// A loopback port that nothing listens on at the moment.
QString freeLoopbackPort();
