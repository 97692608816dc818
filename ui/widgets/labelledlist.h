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

protected:
    // Tell assistive technology of the item by its row, the index of its
    // accessible object, and of the current item only while the list has
    // the focus.
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    // Tells of the current item as the focus comes, as a screen reader
    // says of a list: its name, then the item under the cursor.
    void focusInEvent(QFocusEvent *event) override;
};

} // namespace ui
