// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "windows/creditlines.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CreditLines::CreditLines(QWidget* parent) : QWidget(parent) {
    // QDate::currentDate reads the local clock once, here, so the year never changes while the
    // widget lives.
    auto* year = new QLabel(QString::number(QDate::currentDate().year()), this);
    year->setObjectName(QStringLiteral("label_year"));

    // Made without a parent and owned by the outer layout once added; the stretches on both sides
    // centre the two labels as one group, 4 pixels apart.
    auto* copyright = new QHBoxLayout;
    copyright->setSpacing(4);
    copyright->addStretch();
    copyright->addWidget(new QLabel(QStringLiteral("Copyright \u00A9"), this));
    copyright->addWidget(year);
    copyright->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addLayout(copyright);
    layout->addWidget(new QLabel(QStringLiteral("Zorbles developers"), this), 0, Qt::AlignHCenter);
}
