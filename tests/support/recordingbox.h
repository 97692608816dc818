#pragma once

// lib
#include "dump/messagebox.h"

// Std
#include <string>
#include <vector>

namespace testsupport {

// Stands in for the modal box: remembers every text instead of waiting.
class RecordingBox : public dump::MessageBox
{
public:
    void show(const std::string &text) override { shown.push_back(text); }

    std::vector<std::string> shown;
};

} // namespace testsupport
