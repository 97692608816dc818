/*
 * Shows a setup button to assistive technology as a radio button whose accessible parent is its
 * ControlGroup, checked while the button is down. The constructor calls AddAccessibleClass for
 * this pairing, makes the button checkable and adds it to the group.
 */
#include "ui/widgets/setupbutton.h"

// lib
#include "ui/widgets/accessiblefactory.h"
#include "ui/widgets/controlgroup.h"

// Qt
#include <QAccessible>
#include <QAccessibleWidget>

namespace ui {

namespace {

class SetupButtonAccessible : public QAccessibleWidget
{
public:
    explicit SetupButtonAccessible(SetupButton *button)
        : QAccessibleWidget(button, QAccessible::RadioButton)
    {
    }

    QAccessibleInterface *parent() const override
    {
        // m_group is a QPointer, so once the group is destroyed this is null and the widget's own
        // parent is used.
        if (ControlGroup *group = button()->group())
            return QAccessible::queryAccessibleInterface(group);
        return QAccessibleWidget::parent();
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        state.pressed = button()->isDown();
        return state;
    }

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString &action) override
    {
        // A disabled button is not clicked here; the press goes on to QAccessibleWidget.
        if (action == pressAction() && button()->isEnabled())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    SetupButton *button() const { return static_cast<SetupButton *>(widget()); }
};

} // namespace

SetupButton::SetupButton(const QString &caption, ControlGroup &group, QWidget *parent)
    : QPushButton(caption, parent)
    , m_group(&group)
{
    AddAccessibleClass<SetupButton, SetupButtonAccessible>();
    setCheckable(true);
    // Added only after it has been made checkable.
    group.add(this);
}

} // namespace ui
