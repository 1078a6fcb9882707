// numbers - digits checked one by one before any conversion, so that nothing else is taken for a number.
#include "base/numbers.h"

#include <climits>
#include <cstdlib>
#include <string>

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The end of the digits from `from`; the same place when there are none.
size_t digitsEnd(const char* text, size_t length, size_t from) {
    while (from < length && isDigit(text[from]))
        ++from;
    return from;
}

// The digits of a whole part: at least one, and no leading 0 unless the 0 stands alone.
NumberReading checkWholeDigits(const char* text, size_t first, size_t end) {
    if (end == first)
        return numberMalformed;
    return text[first] == '0' && end - first > 1 ? numberPadded : numberRead;
}

}  // namespace

NumberReading readWholeNumber(const char* text, size_t length, long long low, long long high, long long& value) {
    const bool negative = length > 0 && text[0] == '-';
    const size_t first = negative ? 1 : 0;
    const size_t end = digitsEnd(text, length, first);
    if (end != length)
        return numberMalformed;
    const NumberReading digits = checkWholeDigits(text, first, end);
    if (digits != numberRead)
        return digits;
    if (negative && text[first] == '0')
        return numberPadded;
    // The magnitude, up to one past the largest long long's (that of the smallest); beyond is out of range.
    const unsigned long long limit = static_cast<unsigned long long>(LLONG_MAX) + 1;
    unsigned long long magnitude = 0;
    for (size_t i = first; i < end; ++i) {
        const unsigned digit = static_cast<unsigned>(text[i] - '0');
        if (magnitude > (limit - digit) / 10)
            return numberOutOfRange;
        magnitude = magnitude * 10 + digit;
    }
    if (!negative && magnitude == limit)
        return numberOutOfRange;
    const long long v = negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
    if (v < low || v > high)
        return numberOutOfRange;
    value = v;
    return numberRead;
}

NumberReading readDecimalNumber(const char* text, size_t length, double low, double high, double& value) {
    const size_t wholeEnd = digitsEnd(text, length, 0);
    const NumberReading digits = checkWholeDigits(text, 0, wholeEnd);
    if (digits != numberRead)
        return digits;
    size_t end = wholeEnd;
    if (end < length && text[end] == '.') {
        end = digitsEnd(text, length, end + 1);
        if (end == wholeEnd + 1)
            return numberMalformed;
    }
    if (end != length)
        return numberMalformed;
    // Digits and at most one point: strtod reads exactly these, and nothing it would add (signs, hex).
    const double v = std::strtod(std::string(text, length).c_str(), nullptr);
    if (!(v >= low && v <= high))
        return numberOutOfRange;
    value = v;
    return numberRead;
}
