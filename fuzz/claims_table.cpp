// The reader of the texts' claims table over any bytes: no crash or
// over-read, a refused table names its fault, and every row it keeps has a
// label and a condition that evaluates in any state.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/assets/support/ClaimsTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<TClaim> claims;
    std::string error;
    if (!ParseClaimsTable(reinterpret_cast<const char*>(data), size, claims, error) && error.empty())
        std::abort();
    const TClaimState state{[](const std::string& key) { return key.size() % 2 ? "1" : "0"; },
                            [](const std::string& thing) { return thing.size() % 3 == 0; }};
    for (const TClaim& claim : claims) {
        if (claim.label.empty() || !claim.parsed)
            std::abort();
        claim.parsed->Holds(state);
    }
    return 0;
}
