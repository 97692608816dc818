#pragma once

// Qt
#include <QRect>
#include <QString>

class QPushButton;
class QWidget;

namespace ui {

// A push button of the windows' fixed layouts: named, placed, and deaf to a
// bare Enter, which in these windows belongs to the control with the focus.
// Its spoken words are the caller's.
void PlaceCommandButton(QPushButton &button, const QString &name, const QRect &pixels);
QPushButton *MakeCommandButton(const QString &name, const QString &caption, const QRect &pixels, QWidget *parent);

} // namespace ui
