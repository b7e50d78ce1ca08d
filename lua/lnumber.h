// Number conversions with defined results on every host.
//
// Scripts rely on the x86 truncating conversions: a NaN or a value out of the
// target's range gives the "integer indefinite" value (the smallest integer of
// that width) instead of undefined behaviour.
#pragma once

#include <cstdint>

inline int32_t luai_toint32(double d)
{
    if (d > -2147483649.0 && d < 2147483648.0)
        return static_cast<int32_t>(d);
    return INT32_MIN;
}

inline int64_t luai_toint64(double d)
{
    if (d >= -9223372036854775808.0 && d < 9223372036854775808.0)
        return static_cast<int64_t>(d);
    return INT64_MIN;
}

// Truncated to 64 bits, then the low 32 bits read as unsigned.
inline uint32_t luai_tolow32(double d) { return static_cast<uint32_t>(luai_toint64(d)); }

// Decimal-only number syntax: optional sign, digits, optional point and digits,
// optional exponent. No hexadecimal, no "inf" or "nan", no locale. Returns the
// end of the number, or nullptr when no number starts at s (leading white space
// is skipped, as the C library does).
const char* luai_parsedecimal(const char* s, double* result);
