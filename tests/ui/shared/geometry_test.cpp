// The pads in the order a person reads them on the instrument, from the
// window's layout table.

// lib
#include "ui/shared/geometry.h"

// GTest
#include <gtest/gtest.h>

// Std
#include <string>
#include <string_view>

namespace {

TEST(PadReadingOrderTest, NamesPadsLeftToRightAsOnTheInstrument)
{
    const auto order = ui::geometry::PadsLeftToRight();
    std::string names;
    for (const std::string_view name : order)
        names += std::string(name) + ' ';
    // E1 lies left of T2, which lies left of C3; L1-L5 share a left edge and
    // read top to bottom.
    EXPECT_EQ(names, "E4 E3 E2 E1 T4 F3 T3 T2 R4 F1 R3 T1 R2 R1 F2 C4 C3 C2 C1 L1 L2 L3 L4 L5 ");
}

} // namespace
