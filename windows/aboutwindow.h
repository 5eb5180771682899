// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "windows/makerlink.h"

#include <QDialog>

// The about window: the logo, the maker's web address as a link, the credits and the version.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    // `openUrl` opens the link when it is clicked; the browser unless a test records it.
    explicit AboutWindow(QWidget* parent = nullptr, UrlOpener openUrl = openInBrowser);

private:
    UrlOpener m_openUrl;
};
