// WrapValue and MinValue against worked values, the guards included.
#include "motion/Cycles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Cycles, WrapValueAndMinValue)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct {
        double Value, Period, Expected;
    } wraps[] = {
        {4, 4, 0},       {-4, 4, 4},      {5.5, 4, 1.5},   {-1, 4, 3},     {0, 4, 0},
        {3.5, 4, 3.5},   {-8, 4, 4},      {9, 1, 0},       {-0.25, 1, 0.75},
        // Guards: no period, or a value that is not finite, comes back unchanged.
        {10, 0, 10},     {10, -4, 10},    {-3, 0, -3},     {inf, 4, inf},  {-inf, 4, -inf},
    };
    for (const auto& w : wraps) {
        SCOPED_TRACE(testing::Message() << "WrapValue(" << w.Value << ", " << w.Period << ")");
        EXPECT_DOUBLE_EQ(WrapValue(w.Value, w.Period), w.Expected);
    }
    EXPECT_TRUE(std::isnan(WrapValue(std::nan(""), 4.0)));
    EXPECT_DOUBLE_EQ(WrapValue(5.0, std::nan("")), 5.0);
    // So far out that one step changes nothing: still ends, inside the period.
    const double far = WrapValue(1e300, 4.0);
    EXPECT_GE(far, 0.0);
    EXPECT_LT(far, 4.0);

    EXPECT_EQ(MinValue(2.0, 2.0), 2.0);
    EXPECT_EQ(MinValue(3.0, 1.0), 1.0);
    EXPECT_EQ(MinValue(1.0, 3.0), 1.0);
    EXPECT_EQ(MinValue(-5.0, 0.0), -5.0);
}
