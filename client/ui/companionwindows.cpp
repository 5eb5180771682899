// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/ui/companionwindows.h"

#include <QWidget>

void showCompanion(QWidget* window) {
    if (window) {
        window->show();
        // raise and activateWindow bring a window that is already shown to the front, which show
        // alone would not do.
        window->raise();
        window->activateWindow();
    }
}
