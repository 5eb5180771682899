// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QString>

// Text from a peer as the host's log may show it: at most 80 characters (longer text ends in
// "..."), with every control character written as an escape (\n, \x1b, \u009b), so a peer can
// neither flood the log nor forge a line of its own in it.
QString logField(const QString& text);
