// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QString>

#include <functional>

class QMessageBox;
class QWidget;

// Asks a yes-or-no question before an action that cannot be taken back, in a box that does not
// block the game (notices go on arriving while it is open); `action` runs on Yes only. The box's
// object name lets tests answer it. Any name in `question` shows as plain text. The box is
// answered, so that its owner can close it when the question no longer holds (rejecting it runs
// nothing); it deletes itself when it closes.
QMessageBox* confirmThen(QWidget* parent, const QString& objectName, const QString& question,
                         std::function<void()> action);
