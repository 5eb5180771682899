// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/ui/tokenstrip.h"

#include "client/ui/boardgeometry.h"
#include "resources/artwork.h"

#include <QAccessibleWidget>
#include <QPainter>

#include <algorithm>

namespace {

// More tokens than fit beside the name label are not drawn; no real game reaches this.
constexpr int maxTokensShown = 19;

// A strip reads as a line of text ("Ann: 2 points"), not as an empty pane.
QAccessibleInterface* accessibleAsText(const QString& className, QObject* object) {
    if (className == QLatin1String("TokenStrip") && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
    }
    return nullptr;
}

} // namespace

TokenStrip::TokenStrip(const QString& art, const QPoint& topLeft, QWidget* parent)
    : QWidget(parent), m_art(art) {
    static const bool factoryInstalled = (QAccessible::installFactory(accessibleAsText), true);
    Q_UNUSED(factoryInstalled);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(QRect(topLeft, QSize(0, BoardGeometry::tokenSize)));
}

void TokenStrip::setScore(int score) {
    if (std::max(score, 0) == m_score) {
        return;
    }
    m_score = std::max(score, 0);
    resize(BoardGeometry::tokenSize * std::min(m_score, maxTokensShown), BoardGeometry::tokenSize);
    update();
}

void TokenStrip::setArt(const QString& art) {
    m_art = art;
    update();
}

void TokenStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QSize token(BoardGeometry::tokenSize, BoardGeometry::tokenSize);
    const QPixmap picture = Artwork::pixmap(m_art, token, devicePixelRatioF());
    for (int k = 0; k < std::min(m_score, maxTokensShown); ++k) {
        painter.drawPixmap(BoardGeometry::tokenSize * k, 0, picture);
    }
}
