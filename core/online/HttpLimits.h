#pragma once
#include <cstddef>
#include <cstdint>

// The bounds every HTTP request runs within, so that neither a dead server
// nor a huge answer can hold or exhaust the program.
struct THttpLimits {
    uint32_t connectTimeoutMs = 15000;
    // A request fails once no byte has moved for this long.
    uint32_t stallLimitMs = 30000;
    // An answer kept in memory fails (status 2) once it would grow past this.
    size_t maxAnswerBytes = size_t(16) << 20;
};
