#pragma once

// Qt
#include <QList>
#include <QObject>

class QPushButton;
class QWidget;

namespace editor {
class SetupTable;
}

namespace ui {

// Puts a mark on the setup buttons of setups recorded since the dump was last
// loaded, received or saved: a dark corner painted over the button's top
// right, which leaves the caption as it is, with a tool tip and an accessible
// description in words for screen readers. The marks follow the table.
class SetupButtonMarks : public QObject
{
    Q_OBJECT

public:
    SetupButtonMarks(const QList<QPushButton *> &buttons, const editor::SetupTable &table, QObject *parent = nullptr);

    // The text a marked button carries as tool tip and accessible description.
    static const QString &UnsavedText();

private:
    void showMarks();

    QList<QPushButton *> m_buttons;
    QList<QWidget *> m_corners;
    const editor::SetupTable &m_table;
};

} // namespace ui
