// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "windows/aboutwindow.h"

#include "resources/artwork.h"
#include "windows/creditlines.h"
#include "widgets/tiledbackground.h"
#include "windows/windowfont.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One size both fixes the widget and is asked of Artwork::pixmap, so the drawn logo and its widget
// match.
constexpr QSize logoSize(130, 40);

// The logo as a picture; it is drawn again at the screen's pixel ratio if the window moves.
class Logo : public QWidget {
public:
    explicit Logo(QWidget* parent) : QWidget(parent) { setFixedSize(logoSize); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawPixmap(0, 0,
                           Artwork::pixmap(QStringLiteral("logo"), logoSize, devicePixelRatioF()));
    }
};

} // namespace

AboutWindow::AboutWindow(QWidget* parent, UrlOpener openUrl)
    : QDialog(parent), m_openUrl(std::move(openUrl)) {
    setObjectName(QStringLiteral("Tabout"));
    setWindowTitle(QStringLiteral("Zorbles - About"));
    setFixedSize(304, 174);
    // The background filter paints the wood in this dialog's paint event, before any child draws
    // over it.
    tileBackground(this);
    setFont(windowFont());

    // A flat button drawn as a link: it opens the address with a click or with the keyboard.
    auto* link = new QPushButton(makerAddress(), this);
    link->setObjectName(QStringLiteral("link_maker"));
    link->setFlat(true);
    // Without this the link would become the default button while it has focus, and Return would
    // open the address instead of pressing Done.
    link->setAutoDefault(false);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; color: #FFF4C8; text-decoration: underline; }"));
    // The dialog is the connection's context, so the call to m_openUrl ends with the dialog;
    // makerUrl() is read at each click.
    connect(link, &QPushButton::clicked, this, [this] { m_openUrl(makerUrl()); });

    // The version macro must expand to a string literal, joined to the prefix at compile time.
    auto* version = new QLabel(QStringLiteral("Version " ZORBLES_DISPLAY_VERSION), this);
    version->setObjectName(QStringLiteral("label_version"));

    auto* done = new QPushButton(QStringLiteral("Done"), this);
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(3);
    layout->addWidget(new Logo(this), 0, Qt::AlignHCenter);
    layout->addSpacing(4);
    layout->addWidget(link, 0, Qt::AlignHCenter);
    layout->addWidget(new CreditLines(this));
    layout->addWidget(version, 0, Qt::AlignHCenter);
    // The stretch takes the spare height of the fixed 304x174 window, so Done stays at the bottom
    // margin.
    layout->addStretch();
    layout->addWidget(done, 0, Qt::AlignHCenter);
}
