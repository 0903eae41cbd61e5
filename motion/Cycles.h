#pragma once
// Two number helpers of the scenes' cycles and ramps: a value brought back into its period,
// stepped the way the scenes were tuned on, and the smaller of two values.

// value brought into [0, period) (a negative whole multiple gives period itself). A period of
// 0 or less, or a value that is not finite, returns the value unchanged.
double WrapValue(double value, double period);
// a if a <= b, otherwise b.
double MinValue(double a, double b);
