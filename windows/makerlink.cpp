// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "windows/makerlink.h"

#include <QDesktopServices>

QString makerAddress() {
    return QStringLiteral("zorbles.example.org");
}

QUrl makerUrl() {
    return QUrl(QStringLiteral("http://") + makerAddress());
}

void openInBrowser(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

void openMakerAddress() {
    openInBrowser(makerUrl());
}
