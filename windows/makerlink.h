// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// How a web address is opened: the desktop's browser in the game, a recorder in tests.
using UrlOpener = std::function<void(const QUrl& url)>;

// The maker's web address as players read it, without a scheme.
QString makerAddress();
// The maker's web address as it is opened: "http://" followed by makerAddress().
QUrl makerUrl();

// Opens `url` in the desktop's default browser. A failure is silent: there is nothing a player
// could do about it from inside the game.
void openInBrowser(const QUrl& url);
// Opens the maker's web address in the browser (the about window's link, the main window's logo).
void openMakerAddress();
