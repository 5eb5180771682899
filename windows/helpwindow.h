// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QStackedWidget;
class QTextBrowser;

// The help: a side panel of page buttons, the about button, the credits and "Done", beside the
// page area that shows one page of text under its heading. The page last shown stays shown
// while the window is hidden.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int pageCount = 7;

    explicit HelpWindow(QWidget* parent = nullptr);

signals:
    void aboutRequested();

private:
    QWidget* makeSidePanel();
    QWidget* makePageArea();
    // Brings page `number` (1..7, the memo of that number) to the front under `caption`.
    void showPage(int number, const QString& caption);

    QLabel* m_caption = nullptr;
    QStackedWidget* m_pages = nullptr;
    std::array<QTextBrowser*, pageCount> m_memos{};
};
