/*
 * A non-editable combo box that signals just before it opens, so connected slots refill its
 * entries first.
 */
#include "ui/refreshinglist.h"

namespace ui {

RefreshingList::RefreshingList(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
}

void RefreshingList::showPopup()
{
    emit aboutToShowPopup();
    QComboBox::showPopup();
}

} // namespace ui
