#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// Conversions of the text arithmetic's floats to whole quarter pixels and
// pixels. Sizes, pads and tab positions come from markup, so anything may
// reach them: values beyond the 32-bit range saturate and NaN gives 0
// instead of an undefined conversion.

inline int32_t TruncateToInt(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0f)
        return INT32_MAX;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    return int32_t(value);
}

// Halves go away from zero.
inline int32_t RoundToInt(float value) { return TruncateToInt(std::round(value)); }

inline int32_t SaturateToInt(int64_t value) { return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }
