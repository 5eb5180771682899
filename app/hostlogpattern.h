// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QString>

// The message pattern of the dedicated host's log lines on stderr. The journal stamps every line
// it receives, so a line bound for it carries no time of its own; elsewhere (a terminal, a file)
// each line starts with the local time to the millisecond.
inline QString hostLogPattern(bool toJournal) {
    const QString line = QStringLiteral("%{if-warning}warning: %{endif}%{message}");
    return toJournal ? line : QStringLiteral("%{time yyyy-MM-dd hh:mm:ss.zzz} ") + line;
}
