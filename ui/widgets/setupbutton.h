#pragma once

// Qt
#include <QPointer>
#include <QPushButton>

namespace ui {

class ControlGroup;

// A setup button: a push button that stays down while its setup is shown.
// To assistive technology it is a radio button of its group, checked while
// down: one setup is shown at a time. It stays a push button on screen and in
// the Tab order, where every setup button is reached with Tab.
class SetupButton : public QPushButton
{
    Q_OBJECT

public:
    SetupButton(const QString &caption, ControlGroup &group, QWidget *parent);

    ControlGroup *group() const { return m_group; }

private:
    QPointer<ControlGroup> m_group;
};

} // namespace ui
