// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

class QString;
class QWidget;

// Gives `widget` a tooltip that shows `text` exactly as it is. Qt guesses the format of a tooltip
// and lays out anything that looks like markup, loading the files its images name; text from a
// file or a peer is therefore escaped first.
void setPlainToolTip(QWidget* widget, const QString& text);
