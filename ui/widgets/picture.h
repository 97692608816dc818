#pragma once

// Qt
#include <QLabel>

namespace ui {

// A fixed picture: a label showing its pixmap at the top-left corner of its
// contents, read by screen readers as a label with a picture.
//
// It paints the exposed region one rectangle at a time. Where other controls
// lie on a picture the region has holes, and Qt would otherwise blend the
// whole picture span by span, handing a large one to its global thread pool
// in slices: threads started and waited for on the window's first paint,
// for work one processor does faster alone.
class Picture : public QLabel
{
    Q_OBJECT

public:
    explicit Picture(const QPixmap &pixmap, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ui
