// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

class AboutWindow;
class DownloadWindow;
class GameStartWindow;
class HelpWindow;
class HostJoinDialog;
class PhraseEditor;
class QWidget;
class SpyListWindow;
class TallyListWindow;

// The windows beside the main window, made after it. Any of them may be missing (a test builds
// only the ones it looks at); what would open a missing window does nothing.
struct CompanionWindows {
    SpyListWindow* spyList = nullptr;
    DownloadWindow* download = nullptr;
    GameStartWindow* gameStart = nullptr;
    PhraseEditor* phrases = nullptr;
    HelpWindow* help = nullptr;
    AboutWindow* about = nullptr;
    TallyListWindow* tally = nullptr;
    HostJoinDialog* hostJoin = nullptr;
};

// Shows a companion window, or brings it forward when it already shows; nothing when it is
// missing.
void showCompanion(QWidget* window);
