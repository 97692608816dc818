#pragma once

// lib
#include "dump/messagebox.h"

namespace ui {

// The conversion code's box on screen: the text, one OK button, no icon, the
// program's name as caption; modal, so the caller waits until it is closed.
class ModalMessageBox : public dump::MessageBox
{
public:
    void show(const std::string &text) override;
};

} // namespace ui
