#pragma once

class QWidget;

namespace ui {

// Shows one of the program's own windows to assistive technology as a
// window (to Orca an AT-SPI frame) named by its spoken words. Qt takes a
// plain QWidget window for a client area, which Orca calls a filler and does
// not treat as a window. Call from the window's constructor.
//
// A control whose accessible parent is a group rather than the window (a
// ControlGroup) is listed among the window's children through that group.
void ShowAsWindow(QWidget &window);

} // namespace ui
