#include "ui/widgets/picture.h"

// Qt
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace ui {

Picture::Picture(const QPixmap &pixmap, QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setPixmap(pixmap);
}

void Picture::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    drawFrame(&painter);
    QPixmap shown = pixmap();
    // Greyed as a disabled label greys its picture.
    if (!isEnabled()) {
        QStyleOption option;
        option.initFrom(this);
        shown = style()->generatedIconPixmap(QIcon::Disabled, shown, &option);
    }
    const QPoint corner = contentsRect().topLeft();
    for (const QRect &rect : event->region()) {
        // A region's rectangles never overlap, so each pixel is blended once;
        // clipped to a plain rectangle, Qt blends it in a single pass.
        painter.setClipRect(rect);
        painter.drawPixmap(corner, shown);
    }
}

} // namespace ui
