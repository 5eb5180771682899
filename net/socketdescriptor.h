// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QtGlobal>

// Work on the descriptor of a connected TCP socket that Qt's socket classes do not offer.

// Keep-alive probing: an idle connection is probed after keepAliveIdleSeconds, then every
// keepAliveIntervalSeconds, and counts as dead once keepAliveProbes probes went unanswered, so a
// peer whose cable was pulled is noticed within a minute instead of the system's two hours.
inline constexpr int keepAliveIdleSeconds = 30;
inline constexpr int keepAliveIntervalSeconds = 10;
inline constexpr int keepAliveProbes = 3;

// Turns on keep-alive with the times above and turns off the holding back of small segments
// while earlier ones are unacknowledged, so every notice leaves as soon as it is written.
// Answers whether every option was taken.
bool tuneConnection(qintptr descriptor);

// Hands the system as many of `size` bytes as its send buffer takes without waiting. Answers
// how many it took (0 when the buffer is full), or -1 when the connection failed before it took
// any; a failed connection raises no SIGPIPE.
qint64 sendWithoutWaiting(qintptr descriptor, const char* data, qint64 size);
