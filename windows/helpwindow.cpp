// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "windows/helpwindow.h"

#include "widgets/tiledbackground.h"
#include "windows/creditlines.h"
#include "windows/windowfont.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Each entry links a side button's caption to a memo number and to the base name of its page file
// in the resources.
struct HelpPage {
    int number;
    const char* caption;
    const char* file;
};

// The page buttons from top to bottom, each with the number of the memo it shows: the Options
// page is memo 7 although its button stands fifth.
constexpr HelpPage pages[] = {
    {1, "Overview", "overview"}, {2, "Connecting", "connecting"}, {3, "Game Play", "gameplay"},
    {4, "Scoring", "scoring"},   {7, "Options", "options"},       {5, "Documentation", "history"},
    {6, "License", "license"},
};

// The two widths add up to the window's width: 137 + 384 = 521.
constexpr int sidePanelWidth = 137;
constexpr int pageAreaWidth = 384;

QString pageText(const char* file) {
    QFile page(QStringLiteral(":/help/%1.html").arg(QLatin1String(file)));
    return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Thelp"));
    setWindowTitle(QStringLiteral("Zorbles - Help File"));
    setFixedSize(sidePanelWidth + pageAreaWidth, 422);
    tileBackground(this);
    setFont(windowFont());

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeSidePanel());
    layout->addWidget(makePageArea());
    // The window opens on the first entry of the table, the Overview memo, which has number 1.
    showPage(pages[0].number, QLatin1String(pages[0].caption));
}

QWidget* HelpWindow::makeSidePanel() {
    auto* panel = new QWidget(this);
    panel->setFixedWidth(sidePanelWidth);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(4);
    // Buttons follow the table's order, so Options, memo 7, stands fifth.
    for (const HelpPage& page : pages) {
        auto* button = new QPushButton(QLatin1String(page.caption), panel);
        // Auto-default is off, so a page button that has focus does not take Return; Return still
        // goes to Done, the default button, and hides the window.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this,
                [this, page] { showPage(page.number, QLatin1String(page.caption)); });
        column->addWidget(button);
    }
    column->addSpacing(12);
    auto* about = new QPushButton(QStringLiteral("About"), panel);
    about->setAutoDefault(false);
    connect(about, &QPushButton::clicked, this, &HelpWindow::aboutRequested);
    column->addWidget(about);
    // The stretch pushes the credits and Done to the bottom of the panel.
    column->addStretch();
    column->addWidget(new CreditLines(panel));
    column->addSpacing(8);
    auto* done = new QPushButton(QStringLiteral("Done"), panel);
    done->setDefault(true);
    // The window is hidden, not destroyed, so the page last chosen is still shown when it reopens.
    connect(done, &QPushButton::clicked, this, &QWidget::hide);
    column->addWidget(done);
    return panel;
}

QWidget* HelpWindow::makePageArea() {
    auto* area = new QWidget(this);
    area->setFixedWidth(pageAreaWidth);
    m_caption = new QLabel(area);
    m_caption->setObjectName(QStringLiteral("label_caption"));
    QFont captionFont = m_caption->font();
    captionFont.setBold(true);
    captionFont.setPixelSize(18);
    m_caption->setFont(captionFont);

    m_pages = new QStackedWidget(area);
    for (const HelpPage& page : pages) {
        auto* memo = new QTextBrowser(m_pages);
        memo->setObjectName(QStringLiteral("memo%1").arg(page.number));
        memo->setAccessibleName(QLatin1String(page.caption));
        // With the scroll bar always shown, the text width stays the same whether or not a page is
        // long enough to scroll.
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Links open in the desktop browser instead of replacing the page inside the memo.
        memo->setOpenExternalLinks(true);
        memo->document()->setDocumentMargin(5);
        memo->setHtml(pageText(page.file));
        m_pages->addWidget(memo);
        // Each number from 1 to 7 appears once in the table, so each of the seven slots gets
        // exactly one memo; for example, Options (7) lands in slot 6.
        m_memos[page.number - 1] = memo;
    }

    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 8, 10, 10);
    column->setSpacing(6);
    column->addWidget(m_caption);
    column->addWidget(m_pages);
    return area;
}

void HelpWindow::showPage(int number, const QString& caption) {
    // The lookup goes by memo number, not by stack position; for example, Documentation (5)
    // selects m_memos[4].
    m_pages->setCurrentWidget(m_memos[number - 1]);
    m_caption->setText(caption);
}
