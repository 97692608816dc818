#pragma once

// Qt
#include <QWidget>

namespace ui {

// The window of short instructions that the Help button opens. It has no code
// of its own; it lives until its close box is pressed.
class formhelp : public QWidget
{
    Q_OBJECT

public:
    explicit formhelp(QWidget *parent = nullptr);
};

} // namespace ui
