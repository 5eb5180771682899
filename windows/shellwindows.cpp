// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "windows/shellwindows.h"

#include "windows/tiledbackground.h"

QDialog* makeShellWindow(const QString& objectName, const QString& caption, const QSize& size,
                         QWidget* parent) {
    // The window is created hidden and belongs to its parent, so Qt deletes it together with the
    // parent.
    auto* window = new QDialog(parent);
    window->setObjectName(objectName);
    window->setWindowTitle(caption);
    // The size is fixed, so a feature that fills the window later has to fit its content within
    // it.
    window->setFixedSize(size);
    tileBackground(window);
    return window;
}
