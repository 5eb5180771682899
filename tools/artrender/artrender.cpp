// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
//
// Renders the game's SVG pictures with Qt's own SVG renderer, the one the game uses, so that a
// preview shows exactly what a player sees. Built and run by scripts/render-art.sh, and built by
// CMake to render the program's icon at the sizes a desktop asks for.
//
//   art-render render OUTDIR SCALE FILE.svg...  each picture at its own size times SCALE, as
//                                               OUTDIR/<name>.png; fails on any problem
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
                         "       art-render text SIZE X BASELINE TEXT\n");
    return 2;
}
