// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/startplan.h"

#include "protocol/playername.h"

StartPlan StartPlan::fromParameters(const QStringList& parameters) {
    StartPlan plan;
    if (parameters.isEmpty()) {
        plan.mode = Mode::Solo;
        plan.playerName = QStringLiteral("You");
        plan.hostAddress = QStringLiteral("127.0.0.1");
        plan.loadingLine = QStringLiteral("Loading Solo Game..Please wait.");
        return plan;
    }
    plan.loadingLine = QStringLiteral("Loading Multi-player Game.. Please Wait.");
    if (parameters.size() < 3) {
        plan.mode = Mode::Idle;
        return plan;
    }
    plan.playerName = cleanPlayerName(parameters.at(0));
    plan.hostAddress = parameters.at(1);
    // Only the exact lowercase word "true" hosts; "True" or "1" joins.
    plan.mode = parameters.at(2) == QLatin1String("true") ? Mode::Host : Mode::Join;
    plan.openLobbyLink = true;
    return plan;
}
