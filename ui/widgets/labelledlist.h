#pragma once

// Qt
#include <QListWidget>

namespace ui {

// A list of items that a screen reader names by the label whose buddy it
// is, as it names every other control. Qt 6.4's own accessible object for
// item views knows no label, and Orca shows a list in braille by its label
// alone; so this list has its own, with an object for each item.
class LabelledList : public QListWidget
{
    Q_OBJECT

public:
    explicit LabelledList(QWidget *parent = nullptr);
};

} // namespace ui
