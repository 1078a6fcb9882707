// numbers - the one reader of the numbers that the command line and a recording hold: plain decimal,
// strict, each within a range.
#pragma once

#include <cstddef>

enum NumberReading {
    numberRead,        // the value is set
    numberMalformed,   // not a number: a sign other than a lone minus, a space, 0x, an exponent, ...
    numberPadded,      // a leading zero ("02") or "-0": a number is written only one way
    numberOutOfRange,  // a number, outside low..high
};

// A whole number: "0", or digits not beginning with 0, after an optional minus (not "-0"). Every
// value of a 64-bit integer is read without overflow; larger ones are out of range.
NumberReading readWholeNumber(const char* text, size_t length, long long low, long long high, long long& value);

// A number with an optional fraction: a whole part as above without a sign, then optionally a point
// and digits ("0.5", "2", "1000.0"; not ".5", "5.", "1e3").
NumberReading readDecimalNumber(const char* text, size_t length, double low, double high, double& value);
