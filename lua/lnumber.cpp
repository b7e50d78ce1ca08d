#include "lua/lnumber.h"

#include <cstdlib>
#include <string>

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

const char* luai_parsedecimal(const char* s, double* result)
{
    while (isSpace(*s))
        s++;
    const char* start = s;
    const char* p = s;
    if (*p == '+' || *p == '-')
        p++;
    int digits = 0;
    while (isDigit(*p))
        p++, digits++;
    if (*p == '.') {
        p++;
        while (isDigit(*p))
            p++, digits++;
    }
    if (digits == 0)
        return nullptr;
    if (*p == 'e' || *p == 'E') {
        const char* e = p + 1;
        if (*e == '+' || *e == '-')
            e++;
        if (isDigit(*e)) {
            while (isDigit(*e))
                e++;
            p = e;
        }
    }
    // The text is now known to be plain decimal, so the C library converts it
    // with correct rounding and no locale or hexadecimal surprises.
    const std::string text(start, p);
    *result = std::strtod(text.c_str(), nullptr);
    return p;
}
