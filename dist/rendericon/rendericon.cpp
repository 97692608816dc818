// Renders an SVG to a square PNG: rendericon INPUT.svg SIZE OUTPUT.png

// lib
#include "artwork/artwork.h"

// Qt
#include <QGuiApplication>
#include <QImage>

// Std
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool sizeOk = false;
    const int size = args.size() == 4 ? args.at(2).toInt(&sizeOk) : 0;
    if (!sizeOk || size <= 0) {
        std::fprintf(stderr, "usage: rendericon INPUT.svg SIZE OUTPUT.png\n");
        return 2;
    }

    QImage image = ui::RenderSvg(args.at(1), QSize(size, size));
    if (image.isNull()) {
        std::fprintf(stderr, "cannot read SVG: %s\n", qPrintable(args.at(1)));
        return 1;
    }

    // Fixed metadata keeps the committed PNG identical from one render to the next.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    if (!image.save(args.at(3), "PNG")) {
        std::fprintf(stderr, "cannot write PNG: %s\n", qPrintable(args.at(3)));
        return 1;
    }
    return 0;
}
