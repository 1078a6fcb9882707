// saturating - sums and conversions that stop at the ends of the int range instead of overflowing.
#pragma once

// a + b, held within INT_MIN to INT_MAX.
int saturatedSum(int a, long long b);

// value truncated toward zero, held within INT_MIN to INT_MAX.
int saturatedTruncation(double value);
