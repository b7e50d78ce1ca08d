// A card name pattern as a style gives it: only a pattern the check accepts
// is ever used as a format, and then it names each rank of a suit with a
// name of its own, of a length bounded by the pattern's.
//
// Bytes: the pattern.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "game/scenes/village/CardTable.h"

namespace {

constexpr int32_t kRanks = 100;
// Two digits of width or precision, the sign and the base's prefix.
constexpr int kLongestConversion = 103;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TString pattern;
    pattern.Assign(reinterpret_cast<const char*>(data), static_cast<int>(size));
    if (!IsCardNamePattern(pattern))
        return 0;
    std::set<std::string> names;
    for (int32_t rank = 0; rank < kRanks; ++rank) {
        const TString name = CardNameOf(pattern, rank);
        if (name.Length() > int(std::strlen(pattern.CStr())) + kLongestConversion)
            std::abort();
        names.insert(name.CStr());
    }
    if (names.size() != size_t(kRanks))
        std::abort();
    return 0;
}
