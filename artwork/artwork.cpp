#include "artwork/artwork.h"

// Qt
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QResource>

// Std
#include <utility>

namespace ui {

QImage RenderSvg(const QString &file, QSize size, qreal ratio)
{
    if (size.isEmpty())
        return {};
    // Qt's "svg" image plugin, loaded here the first time, and only by this
    // reader: no other reader is tried, so a file that is no SVG (or a
    // system without the plugin) gives a null image.
    QImageReader reader(file, "svg");
    reader.setAutoDetectImageFormat(false);
    reader.setScaledSize(size * ratio);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    image = std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    return image;
}

QPixmap RenderPicture(const QString &file, QSize size)
{
    const qreal ratio = qGuiApp->devicePixelRatio();
    if (ratio == 1.0) {
        const QByteArray pixels =
            QResource(QString(file).replace(QLatin1String(".svg"), QLatin1String(".argb"))).uncompressedData();
        // Stored uncompressed, so the pixels are read where the resource
        // lies rather than copied first.
        const QImage image(reinterpret_cast<const uchar *>(pixels.constData()), size.width(), size.height(),
                           QImage::Format_ARGB32_Premultiplied);
        if (pixels.size() == image.sizeInBytes())
            return QPixmap::fromImage(image);
    }
    return QPixmap::fromImage(RenderSvg(file, size, ratio));
}

// Drawn here rather than looked up in the desktop's icon theme, whose lookup
// is a large part of a window's start-up.
QIcon FolderIcon(bool open)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x8A, 0x6D, 0x1F), 1));

    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6.5, 3.5);
    back.lineTo(8, 5);
    back.lineTo(14.5, 5);
    back.lineTo(14.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    painter.setBrush(QColor(0xE0, 0xB4, 0x48));
    painter.drawPath(back);

    // An open folder tips its front flap forward.
    QPolygonF front;
    if (open)
        front << QPointF(4, 7.5) << QPointF(15.5, 7.5) << QPointF(13, 13.5) << QPointF(1.5, 13.5);
    else
        front << QPointF(1.5, 6.5) << QPointF(14.5, 6.5) << QPointF(14.5, 13.5) << QPointF(1.5, 13.5);
    painter.setBrush(QColor(0xF6, 0xD6, 0x70));
    painter.drawPolygon(front);
    return QIcon(pixmap);
}

} // namespace ui
