/*
 * Names and places a push button, and turns off both its default and its auto-default so Enter
 * goes to the focused control; MakeCommandButton also gives the button its caption first.
 */
#include "ui/widgets/commandbutton.h"

// Qt
#include <QPushButton>

namespace ui {

void PlaceCommandButton(QPushButton &button, const QString &name, const QRect &pixels)
{
    button.setObjectName(name);
    button.setGeometry(pixels);
    button.setAutoDefault(false);
    button.setDefault(false);
}

QPushButton *MakeCommandButton(const QString &name, const QString &caption, const QRect &pixels, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    PlaceCommandButton(*button, name, pixels);
    return button;
}

} // namespace ui
