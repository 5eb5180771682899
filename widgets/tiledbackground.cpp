// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "widgets/tiledbackground.h"

#include "resources/artwork.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace {

const QColor woodColour(160, 120, 75);
constexpr QSize tileSize(128, 128);

// Paints the background in the window's paint event, before the window's own painting, so the
// window class needs no paint handler of its own.
class BackgroundTiler : public QObject {
public:
    explicit BackgroundTiler(QWidget* window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Paint) {
            QPainter painter(m_window);
            painter.fillRect(m_window->rect(), woodColour);
            painter.drawTiledPixmap(m_window->rect(),
                                    Artwork::pixmap(QStringLiteral("background"), tileSize,
                                                    m_window->devicePixelRatioF()));
        }
        return false;
    }

private:
    QWidget* m_window;
};

} // namespace

void tileBackground(QWidget* window) {
    window->installEventFilter(new BackgroundTiler(window));
}
