// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QColor>
#include <QPalette>

// The colour a chat colour value stands for on this desktop. Values 0x80000000..0x80000018 are
// the desktop's system colours (clScrollBar .. clInfoBk) and are taken from `palette`; any other
// value is read as 0x00BBGGRR, ignoring its high byte.
QColor toQColor(quint32 colour, const QPalette& palette);
// A colour as a chat colour value, 0x00BBGGRR.
quint32 fromQColor(const QColor& colour);
