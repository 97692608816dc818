/*
 * Non-editable combo box that emits aboutToShowPopup just before its list opens.
 */
#include "ui/driveselector.h"

namespace ui {

DriveSelector::DriveSelector(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
}

void DriveSelector::showPopup()
{
    emit aboutToShowPopup();
    QComboBox::showPopup();
}

} // namespace ui
