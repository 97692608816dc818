#pragma once

// Qt
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace ui {

// Controls that belong together, seen by assistive technology as one named
// group (an AT-SPI panel) between them and their window, so that a screen
// reader says the group's name as the focus enters it. On screen nothing
// changes: the controls stay children of their window, in their places and
// in the window's Tab order. A control joins by naming the group as its
// accessible parent (SetupButton); the window lists the group in their
// stead (ShowAsWindow).
class ControlGroup : public QObject
{
    Q_OBJECT

public:
    ControlGroup(const QString &spokenName, QWidget &window);

    void add(QWidget *control);
    QList<QWidget *> controls() const;
    QWidget *window() const;
    QString spokenName() const { return m_spokenName; }

private:
    QString m_spokenName;
    QList<QPointer<QWidget>> m_controls;
};

} // namespace ui
