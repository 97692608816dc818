#pragma once

// lib
#include "ui/shared/accessiblewords.h"

// Qt
#include <QRect>
#include <QString>

// Std
#include <optional>

class QPushButton;
class QWidget;

namespace ui {

// What sets one command button apart from the others. The defaults suit a
// button a layout places, spoken as the words table has its name, with no
// tool tip.
struct ButtonOptions
{
    enum class ToolTip { None, Description };

    // Its place in a window of fixed layout; a null rectangle leaves it to a
    // layout.
    QRect pixels = QRect();
    // Words of its own, for a button of an array ("Setup 3").
    std::optional<SpokenWords> words = std::nullopt;
    // The rows of controls under the pads show the description as a tip too.
    ToolTip toolTip = ToolTip::None;
};

// A push button of the windows: named, spoken, placed, and deaf to a bare
// Enter, which in these windows belongs to the control with the focus.
QPushButton *MakeCommandButton(const QString &name, const QString &caption, QWidget *parent,
                               const ButtonOptions &options = {});
// The same for a button made as a kind of its own (a setup button, a colour
// button), its parent already set.
void SetUpCommandButton(QPushButton &button, const QString &name, const ButtonOptions &options = {});

} // namespace ui
