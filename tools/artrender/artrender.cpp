// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
//
// Renders the game's SVG pictures with Qt's own SVG renderer, the one the game uses, so that a
// preview shows exactly what a player sees. Built and run by scripts/render-art.sh, and built by
// CMake to render the program's icon at the sizes a desktop asks for.
//
//   art-render render OUTDIR SCALE FILE.svg...  each picture at its own size times SCALE, as
//                                               OUTDIR/<name>.png; fails on any problem
//   art-render compose ARTDIR SCALE OUT.png     the board on the window background with pieces,
//                                               dice, buttons and labels placed where the game
//                                               puts them, to check the board's geometry
//   art-render text SIZE X BASELINE TEXT        prints TEXT in Liberation Sans Bold of pixel
//                                               size SIZE as SVG path data, its ink centred on
//                                               X and standing on BASELINE. The pictures'
//                                               lettering is drawn as such outlines: Qt 6.4's
//                                               SVG renderer reads a font-family list as one
//                                               unknown name, and outlines look the same on
//                                               every machine whatever fonts it has
//
// A picture fails when Qt cannot read it, when Qt warns while reading or drawing it (a feature
// it does not support), when its width/height differ from its viewBox, or when it draws nothing.

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <cmath>
#include <cstdio>

namespace {

int svgWarnings = 0;

void countWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg) {
        ++svgWarnings;
    }
    std::fprintf(stderr, "  qt: %s%s%s\n", context.category ? context.category : "",
                 context.category ? ": " : "", qPrintable(message));
}

// The picture at `scale`, the way Artwork::pixmap draws it; an empty image on failure, with the
// reason in `error`.
QImage renderPicture(const QString& file, qreal scale, QString* error) {
    const int warningsBefore = svgWarnings;
    QSvgRenderer renderer(file);
    if (!renderer.isValid()) {
        *error = QStringLiteral("Qt cannot read it");
        return {};
    }
    const QSize size = renderer.defaultSize();
    const QRectF viewBox = renderer.viewBoxF();
    if (size.isEmpty() || viewBox.topLeft() != QPointF(0, 0) || viewBox.size() != QSizeF(size)) {
        *error = QStringLiteral("width/height %1x%2 differ from the viewBox %3 %4 %5 %6")
                     .arg(size.width())
                     .arg(size.height())
                     .arg(viewBox.x())
                     .arg(viewBox.y())
                     .arg(viewBox.width())
                     .arg(viewBox.height());
        return {};
    }
    QImage image(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    }
    if (svgWarnings != warningsBefore) {
        *error = QStringLiteral("Qt warned while reading or drawing it");
        return {};
    }
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; ++y) {
        for (int x = 0; x < image.width() && !drawn; ++x) {
            drawn = qAlpha(image.pixel(x, y)) != 0;
        }
    }
    if (!drawn) {
        *error = QStringLiteral("it draws nothing");
        return {};
    }
    image.setDevicePixelRatio(scale);
    return image;
}

int renderAll(const QString& outDir, qreal scale, const QStringList& files) {
    QDir().mkpath(outDir);
    int failures = 0;
    for (const QString& file : files) {
        QString error;
        const QImage image = renderPicture(file, scale, &error);
        const QString out =
            outDir + QLatin1Char('/') + QFileInfo(file).completeBaseName() + QStringLiteral(".png");
        if (image.isNull() || !image.save(out)) {
            std::fprintf(
                stderr, "FAILED %s: %s\n", qPrintable(file),
                qPrintable(error.isEmpty() ? QStringLiteral("cannot write ") + out : error));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

// Draws one picture at a logical rectangle; counts a failure when it cannot be drawn.
struct Composer {
    QString artDir;
    qreal scale;
    QPainter* painter;
    int failures = 0;

    void draw(const QString& name, qreal x, qreal y) {
        QString error;
        const QImage image =
            renderPicture(artDir + QLatin1Char('/') + name + QStringLiteral(".svg"), scale, &error);
        if (image.isNull()) {
            std::fprintf(stderr, "FAILED %s: %s\n", qPrintable(name), qPrintable(error));
            ++failures;
            return;
        }
        painter->drawImage(QPointF(x, y), image);
    }
    // A piece or token given by its centre, as the game places it.
    void drawCentred(const QString& name, qreal cx, qreal cy, qreal size) {
        draw(name, cx - size / 2, cy - size / 2);
    }
};

int compose(const QString& artDir, qreal scale, const QString& out) {
    const QPointF boardAt(24, 24);
    const QSize canvas(755 + 48, 312 + 48 + 120);
    QImage image(int(canvas.width() * scale), int(canvas.height() * scale),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(QColor(160, 120, 75));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Composer c{artDir, scale, &painter};

    for (int y = 0; y < canvas.height(); y += 128) {
        for (int x = 0; x < canvas.width(); x += 128) {
            c.draw(QStringLiteral("background"), x, y);
        }
    }

    painter.save();
    painter.translate(boardAt);
    c.draw(QStringLiteral("board"), 0, 0);
    const int columns[10] = {39, 99, 159, 219, 279, 340, 400, 460, 520, 580};
    // Row 1 (top): 1..6 DOWN, 7 and 8 UP, 9 and 10 SAFE. Row 2 (bottom): all DOWN but 3 UP and
    // 5 SAFE.
    for (int i = 0; i < 10; ++i) {
        const int number = i + 1;
        const qreal top = number <= 6 ? 31 : number <= 8 ? 83 : 130;
        c.drawCentred(QStringLiteral("zorble_red"), columns[i], top, 44);
        const qreal bottom = number == 3 ? 229 : number == 5 ? 183 : 280;
        c.drawCentred(QStringLiteral("zorble_grey"), columns[i], bottom, 44);
    }
    c.draw(QStringLiteral("logo"), 613, 10);
    QFont label(QStringLiteral("Liberation Sans"));
    label.setBold(true);
    label.setPixelSize(12);
    painter.setFont(label);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(618, 54, 739 - 618, 16), Qt::AlignCenter,
                     QStringLiteral("Play To Score: 5"));
    painter.drawText(QRectF(621, 294, 743 - 621, 14), Qt::AlignCenter, QStringLiteral("Round 2"));
    c.draw(QStringLiteral("die5"), 652, 142);
    c.draw(QStringLiteral("die3"), 689, 149);
    c.draw(QStringLiteral("die2"), 627, 241);
    c.draw(QStringLiteral("die6"), 700, 258);
    c.draw(QStringLiteral("button_roll"), 629, 199);
    painter.restore();

    // Below the board, on the window background: what sits beside the players' names and the chat.
    painter.save();
    painter.translate(boardAt.x(), boardAt.y() + 312 + 16);
    label.setPixelSize(13);
    painter.setFont(label);
    painter.setPen(QColor(240, 236, 232));
    c.draw(QStringLiteral("turn"), 0, 2);
    painter.drawText(QPointF(54, 18), QStringLiteral("Player One"));
    c.drawCentred(QStringLiteral("token_red"), 150.5, 12.5, 21);
    c.drawCentred(QStringLiteral("token_red"), 174.5, 12.5, 21);
    c.draw(QStringLiteral("eyes"), 0, 38);
    painter.drawText(QPointF(54, 48), QStringLiteral("Player Two"));
    c.drawCentred(QStringLiteral("token_grey"), 150.5, 42.5, 21);
    c.draw(QStringLiteral("button_endturn"), 210, 2);
    c.draw(QStringLiteral("button_undo"), 318, 2);
    c.draw(QStringLiteral("button_start"), 210, 44);
    for (int i = 0; i < 9; ++i) {
        c.draw(QStringLiteral("phrase"), 400 + i * 29, 2);
    }
    c.draw(QStringLiteral("sounds"), 400, 26);
    c.draw(QStringLiteral("smilies"), 429, 26);
    for (int i = 10; i <= 27; ++i) {
        c.draw(QStringLiteral("smiley%1").arg(i), 400 + (i - 10) % 9 * 20, 52 + (i - 10) / 9 * 20);
    }
    painter.drawText(QPointF(0, 80), QStringLiteral("Labels on the window background"));
    painter.restore();
    painter.end();

    if (c.failures != 0) {
        return 1;
    }
    image.setDevicePixelRatio(1);
    if (!image.save(out)) {
        std::fprintf(stderr, "FAILED: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}

// The outline of `text` as SVG path data, in absolute coordinates with two decimals.
int printTextPath(qreal size, qreal centreX, qreal baseline, const QString& text) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(1000);
    font.setHintingPreference(QFont::PreferNoHinting);
    if (QFontInfo(font).family() != QLatin1String("Liberation Sans")) {
        std::fprintf(stderr, "Liberation Sans is not installed\n");
        return 1;
    }
    QPainterPath path;
    path.addText(0, 0, font, text);
    const qreal k = size / 1000;
    const QRectF ink = path.boundingRect();
    QTransform placed;
    placed.translate(centreX - (ink.center().x() * k), baseline);
    placed.scale(k, k);
    path = placed.map(path);
    const auto num = [](qreal v) {
        QString s = QString::number(std::round(v * 100) / 100, 'f', 2);
        while (s.endsWith(QLatin1Char('0'))) {
            s.chop(1);
        }
        if (s.endsWith(QLatin1Char('.'))) {
            s.chop(1);
        }
        return s == QLatin1String("-0") ? QStringLiteral("0") : s;
    };
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            if (!d.isEmpty()) {
                d += QStringLiteral("Z");
            }
            d += QStringLiteral("M%1 %2").arg(num(e.x), num(e.y));
        } else if (e.isLineTo()) {
            d += QStringLiteral("L%1 %2").arg(num(e.x), num(e.y));
        } else if (e.isCurveTo()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element to = path.elementAt(i + 2);
            d += QStringLiteral("C%1 %2 %3 %4 %5 %6")
                     .arg(num(e.x), num(e.y), num(c2.x), num(c2.y), num(to.x), num(to.y));
            i += 2;
        }
    }
    if (!d.isEmpty()) {
        d += QStringLiteral("Z");
    }
    const QRectF box = path.boundingRect();
    std::printf("%s\n", qPrintable(d));
    std::fprintf(stderr, "ink: x %.2f..%.2f, y %.2f..%.2f\n", box.left(), box.right(), box.top(),
                 box.bottom());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(countWarnings);
    const QStringList args = app.arguments();
    bool scaleOk = false;
    const qreal scale = args.size() > 3 ? args.at(3).toDouble(&scaleOk) : 0;
    if (args.size() >= 5 && args.at(1) == QLatin1String("render") && scaleOk && scale > 0) {
        return renderAll(args.at(2), scale, args.mid(4));
    }
    if (args.size() == 5 && args.at(1) == QLatin1String("compose") && scaleOk && scale > 0) {
        return compose(args.at(2), scale, args.at(4));
    }
    if (args.size() == 6 && args.at(1) == QLatin1String("text")) {
        bool ok[3] = {};
        const qreal size = args.at(2).toDouble(&ok[0]);
        const qreal x = args.at(3).toDouble(&ok[1]);
        const qreal baseline = args.at(4).toDouble(&ok[2]);
        if (ok[0] && ok[1] && ok[2] && size > 0) {
            return printTextPath(size, x, baseline, args.at(5));
        }
    }
    std::fprintf(stderr, "usage: art-render render OUTDIR SCALE FILE.svg...\n"
                         "       art-render compose ARTDIR SCALE OUT.png\n"
                         "       art-render text SIZE X BASELINE TEXT\n");
    return 2;
}
