// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/ui/confirmation.h"

#include "windows/plaintext.h"

#include <QMessageBox>

QMessageBox* confirmThen(QWidget* parent, const QString& objectName, const QString& question,
                         std::function<void()> action) {
    // The title comes from the parent's top-level window, so parent must not be null.
    QMessageBox* box = plainMessageBox(QMessageBox::Question, parent->window()->windowTitle(),
                                       question, parent, QMessageBox::Yes | QMessageBox::No);
    box->setObjectName(objectName);
    // No is both the default and the escape button, so pressing Enter or Escape never runs the
    // action.
    box->setDefaultButton(QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The parent is the connection's context, so if the parent is destroyed before the box is
    // answered, the action is dropped.
    QObject::connect(box, &QMessageBox::finished, parent, [action = std::move(action)](int answer) {
        if (answer == QMessageBox::Yes) {
            action();
        }
    });
    // open() returns at once without a nested event loop, so the action runs later, from finished.
    box->open();
    return box;
}
