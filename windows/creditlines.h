// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QWidget>

// The credit lines of the help and about windows: the copyright with the year the window was
// created (label "label_year") and the authors.
class CreditLines : public QWidget {
    Q_OBJECT
public:
    explicit CreditLines(QWidget* parent = nullptr);
};
