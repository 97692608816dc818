// Build tool: renders one SVG picture at its size on screen into raw
// premultiplied ARGB32 pixels, row after row, which the window copies at
// start instead of rendering the SVG every time.
//   velkaro_renderart IN.svg OUT.argb WIDTH HEIGHT

// lib
#include "artwork/artwork.h"

// Qt
#include <QFile>
#include <QGuiApplication>

// Std
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: velkaro_renderart IN.svg OUT.argb WIDTH HEIGHT\n");
        return 2;
    }
    const QSize size(args[3].toInt(), args[4].toInt());
    const QImage image = ui::RenderSvg(args[1], size);
    if (image.isNull()) {
        std::fprintf(stderr, "velkaro_renderart: cannot render %s\n", qPrintable(args[1]));
        return 1;
    }

    QFile out(args[2]);
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "velkaro_renderart: cannot write %s\n", qPrintable(args[2]));
        return 1;
    }
    for (int y = 0; y < size.height(); ++y)
        out.write(reinterpret_cast<const char *>(image.constScanLine(y)), qint64(size.width()) * 4);
    return out.size() == bytes && out.error() == QFileDevice::NoError ? 0 : 1;
}
