// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/ui/chattersoundmenu.h"

#include "protocol/messages.h"

#include "sounds/soundboard.h"

// "<Cancel>" gets an object name but no slot, so picking it only closes the menu and emits no
// chosen signal.
ChatterSoundMenu::ChatterSoundMenu(QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("popup_sounds"));
    addAction(QStringLiteral("<Cancel>"))->setObjectName(QStringLiteral("Cancel1"));
    // Sounds are numbered from 1 to Msg::chatterSoundCount, so each item sits below "<Cancel>" in
    // number order and carries the same number that SoundBoard used for its title.
    for (int number = 1; number <= Msg::chatterSoundCount; ++number) {
        const QString title = SoundBoard::chatterTitle(number);
        QAction* item = addAction(title);
        item->setObjectName(QStringLiteral("wave%1").arg(number));
        item->setToolTip(title);
        // Each lambda captures its own copy of number, so every item emits the number it was built
        // with.
        connect(item, &QAction::triggered, this, [this, number] { emit chosen(number); });
    }
    setToolTipsVisible(true);
}
