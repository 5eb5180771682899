// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QtGlobal>

// The TCP port a host listens on and a client connects to when nobody chooses another.
inline constexpr quint16 defaultPort = 7772;
