// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QDialog>

// A window of the game whose content arrives with its own feature: it exists from the start with
// its name, caption and size, hidden until it is asked for.
QDialog* makeShellWindow(const QString& objectName, const QString& caption, const QSize& size,
                         QWidget* parent);
