// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "widgets/plaintooltip.h"

#include <QTextDocument>
#include <QWidget>

void setPlainToolTip(QWidget* widget, const QString& text) {
    // An empty text sets a null tooltip, which removes it, instead of passing an empty string
    // through the conversion.
    widget->setToolTip(text.isEmpty() ? QString() : Qt::convertFromPlainText(text));
}
