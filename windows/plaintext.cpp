// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "windows/plaintext.h"

#include <QLabel>

void showLabelsAsPlainText(QWidget* window) {
    // The search covers children at every depth, but only labels that exist when this is called; a
    // label added later keeps its own format.
    for (QLabel* label : window->findChildren<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
    }
}

QMessageBox* plainMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                             QWidget* parent, QMessageBox::StandardButtons buttons) {
    // The box is built with an empty text, and the text is set only after the format is plain, so
    // it is never read as markup.
    auto* box = new QMessageBox(icon, title, QString(), buttons, parent);
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    // Because the box deletes itself when it closes, the caller must not keep the pointer once it
    // has closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}
