#pragma once

#include <string>

namespace dump {

// The one box the conversion code may raise. The window layer fills it with a
// real modal box; tests fill it with a recorder. Keeping it abstract is what
// lets dump/ and editor/ run with no window system at all.
class MessageBox
{
public:
    virtual ~MessageBox() = default;

    // Shows the text and returns only once the user has closed the box.
    virtual void show(const std::string &text) = 0;
};

} // namespace dump
