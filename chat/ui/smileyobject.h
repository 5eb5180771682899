// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "chat/chatlog.h"

#include <QObject>
#include <QPixmap>
#include <QTextCharFormat>
#include <QTextObjectInterface>

#include <array>

class QTextDocument;

// Draws the chat's smileys as text objects of their own type. An image of the document would be
// looked up by its name, a URL, every time its line is shaped, painted or measured, which made a
// line of a few hundred smileys cost a window tens of milliseconds; an object of this type has a
// fixed size and draws one of the pictures held here.
class SmileyObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    static constexpr int objectType = QTextFormat::UserObject + 1;
    // The smiley's picture, 0..17, is kept in this property of its format.
    static constexpr int imageProperty = QTextFormat::UserProperty + 2;
    static constexpr QSize size{17, 16};

    explicit SmileyObject(QObject* parent = nullptr);

    // Makes `document` draw its smileys through this object.
    void install(QTextDocument* document);
    // Renders the pictures for a screen of `devicePixelRatio`.
    void setDevicePixelRatio(qreal devicePixelRatio);
    qreal devicePixelRatio() const { return m_ratio; }

    // The format of the object character that shows smiley `image`.
    static QTextCharFormat format(int image);

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

private:
    std::array<QPixmap, ChatLog::smileyCount> m_pictures;
    qreal m_ratio = 0;
};
