#include "ui/widgets/refreshinglist.h"

namespace ui {

RefreshingList::RefreshingList(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
}

void RefreshingList::showPopup()
{
    emit aboutToShowPopup();
    popupUpToDate();
    QComboBox::showPopup();
}

} // namespace ui
