/*
 * Gives a widget window an accessible interface with the Window role, whose child list folds
 * grouped controls into their group. ShowAsWindow registers MakeWindowAccessible as the window's
 * factory. childCount, child and indexOfChild each rebuild the list through children(), so the
 * three agree with each other.
 */
#include "ui/shared/windowaccessible.h"

// lib
#include "ui/widgets/accessiblefactory.h"

// Qt
#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace ui {

namespace {

class WindowAccessible : public QAccessibleWidget
{
public:
    explicit WindowAccessible(QWidget *window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
    }

    int childCount() const override { return static_cast<int>(children().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QAccessibleInterface *> all = children();
        // An index outside the list gives null.
        return index >= 0 && index < all.size() ? all[index] : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // A grouped control is not itself in the list, so asking for its index gives -1.
        return static_cast<int>(children().indexOf(const_cast<QAccessibleInterface *>(child)));
    }

private:
    // The widgets' children in Qt's order, each control of a group replaced
    // by its group where the group's first control lies.
    QList<QAccessibleInterface *> children() const
    {
        QList<QAccessibleInterface *> list;
        const int count = QAccessibleWidget::childCount();
        list.reserve(count);
        for (int i = 0; i < count; ++i) {
            QAccessibleInterface *child = QAccessibleWidget::child(i);
            if (!child)
                continue;
            QAccessibleInterface *parent = child->parent();
            // A child whose accessible parent is another object stands in as that parent: controls
            // 3 and 4 of one group both give the group.
            if (parent && parent->object() != object())
                child = parent;
            // Only the first control of a group adds it.
            if (!list.contains(child))
                list.append(child);
        }
        return list;
    }
};

QAccessibleInterface *MakeWindowAccessible(QObject *window)
{
    return new WindowAccessible(static_cast<QWidget *>(window));
}

} // namespace

void ShowAsWindow(QWidget &window)
{
    AddAccessibleObject(window, MakeWindowAccessible);
}

} // namespace ui
