// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QMessageBox>

class QString;
class QWidget;

// Text that comes from peers, from a host or from a file is shown exactly as it is. A label or
// box left to guess the format lays out anything that looks like markup: it loads the files its
// images name, sizes itself by them and offers its links.

// Shows every label of `window` as plain text; for windows whose labels all show plain text.
void showLabelsAsPlainText(QWidget* window);

// A box that shows `text` as plain text, so it opens no link, and deletes itself when it closes;
// the caller shows it.
QMessageBox* plainMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                             QWidget* parent,
                             QMessageBox::StandardButtons buttons = QMessageBox::Ok);
