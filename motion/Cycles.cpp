// WrapValue by repeated subtraction, so that a cycle carries the rounding of each step, and
// MinValue.
#include "motion/Cycles.h"

#include <cmath>

double WrapValue(double value, double period)
{
    // Repeated subtraction, not fmod: the scenes' cycles carry the rounding of each step.
    // A period of 0 or less, or a value that is not finite, would never terminate.
    if (!(period > 0.0) || !std::isfinite(value) || !std::isfinite(period))
        return value;
    // So far out that a step no longer changes the value: the loop could never end.
    if (value - period == value || value + period == value)
        return std::fmod(value, period) + (value < 0.0 ? period : 0.0);
    if (value >= period) {
        while (value >= period)
            value -= period;
    } else if (value < 0.0) {
        while (!(value > 0.0))
            value += period;
    }
    return value;
}

double MinValue(double a, double b)
{
    return a <= b ? a : b;
}
