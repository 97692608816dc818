/*
 * Gives a group of controls an accessible object of role Grouping, which lists the group's live
 * controls as its children and the window as its parent. Assistive technology therefore sees the
 * group between the window and those controls. The constructor adds the class row. Controls are
 * held by QPointer, so a destroyed control drops out of every list that the accessible object
 * builds.
 */
#include "ui/widgets/controlgroup.h"

// lib
#include "ui/widgets/accessiblefactory.h"

// Qt
#include <QAccessible>
#include <QAccessibleObject>
#include <QWidget>

namespace ui {

namespace {

class ControlGroupAccessible : public QAccessibleObject
{
public:
    explicit ControlGroupAccessible(ControlGroup *group)
        : QAccessibleObject(group)
    {
    }

    // The constructor makes the window the group's QObject parent, so the window's interface is
    // this object's parent.
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(group()->window()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> controls = group()->controls();
        // An index outside the live controls, for example 3 when only 2 remain, gives null.
        return index >= 0 && index < controls.size() ? QAccessible::queryAccessibleInterface(controls[index]) : nullptr;
    }

    int childCount() const override { return static_cast<int>(group()->controls().size()); }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        // Returns -1 when the child is not a widget of this group, since indexOf finds no match.
        return static_cast<int>(group()->controls().indexOf(qobject_cast<QWidget *>(child->object())));
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (QWidget *control : group()->controls()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
            if (iface && iface->rect().contains(x, y))
                return iface;
        }
        return nullptr;
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? group()->spokenName() : QString();
    }

    QRect rect() const override
    {
        // The union of the controls' rectangles; with no live control it stays an empty rectangle.
        QRect all;
        for (QWidget *control : group()->controls()) {
            if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control))
                all |= iface->rect();
        }
        return all;
    }

    QAccessible::Role role() const override { return QAccessible::Grouping; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        const QWidget *window = group()->window();
        // The group has nothing of its own to show, so its visibility follows its window.
        state.invisible = !window || !window->isVisible();
        return state;
    }

private:
    ControlGroup *group() const { return static_cast<ControlGroup *>(object()); }
};

} // namespace

ControlGroup::ControlGroup(const QString &spokenName, QWidget &window)
    : QObject(&window)
    , m_spokenName(spokenName)
{
    AddAccessibleClass<ControlGroup, ControlGroupAccessible>();
}

void ControlGroup::add(QWidget *control)
{
    m_controls.append(control);
}

QList<QWidget *> ControlGroup::controls() const
{
    QList<QWidget *> controls;
    // Skips controls already destroyed, so the index that child and indexOfChild use counts only
    // the live ones.
    for (const QPointer<QWidget> &control : m_controls)
        if (control)
            controls.append(control);
    return controls;
}

QWidget *ControlGroup::window() const
{
    // The constructor sets the window as parent.
    return static_cast<QWidget *>(parent());
}

} // namespace ui
