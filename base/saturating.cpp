// saturating - however long the game runs, a count or a score stops at the end of its range.
#include "base/saturating.h"

#include <climits>

int saturatedSum(int a, long long b) {
    const long long sum = a + b;  // |b| stays far below 2^62 wherever it is called
    if (sum > INT_MAX)
        return INT_MAX;
    if (sum < INT_MIN)
        return INT_MIN;
    return static_cast<int>(sum);
}

int saturatedTruncation(double value) {
    if (value >= 2147483647.0)
        return INT_MAX;
    if (value <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(value);
}
