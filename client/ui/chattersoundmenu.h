// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QMenu>

// The chatter-sound menu (popup_sounds): "<Cancel>", then the twenty chatter sounds by title.
class ChatterSoundMenu : public QMenu {
    Q_OBJECT
public:
    explicit ChatterSoundMenu(QWidget* parent = nullptr);

signals:
    // A chatter sound 1 to 20 was chosen; "<Cancel>" chooses nothing.
    void chosen(int number);
};
