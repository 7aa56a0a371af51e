/*
 * Checks that VT_ENUM gives an enumeration its names, parsing, a count and a test for defined
 * values, also where the values leave a gap.
 */
#include "engine/io/Enum.h"

#include <gtest/gtest.h>

namespace demo {
VT_ENUM(Quality, Low, Medium, High)
VT_ENUM(Gapped, First = 0, Third = 3, Fourth)
} // namespace demo

using namespace vt;

TEST(Enum, NamesValuesAndGaps)
{
    EXPECT_EQ(ToString(demo::Quality::Medium), "Medium");
    demo::Quality q{};
    EXPECT_TRUE(Parse("High", q));
    EXPECT_EQ(q, demo::Quality::High);
    EXPECT_FALSE(Parse("Ultra", q));
    EXPECT_EQ(EnumCount<demo::Quality>(), 3);
    EXPECT_EQ(int(demo::Gapped::Fourth), 4);
    EXPECT_EQ(ToString(demo::Gapped::Fourth), "Fourth");
    EXPECT_TRUE(IsDefined<demo::Gapped>(3));
    EXPECT_FALSE(IsDefined<demo::Gapped>(1));
    // A value without a name is written as its number.
    EXPECT_EQ(ToString(demo::Gapped(1)), "1");
}
