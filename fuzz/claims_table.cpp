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
    const auto some = [](const std::string& name) { return name.size() % 3 == 0; };
    const TClaimState state{
        .key = [](const std::string& key) { return key.size() % 2 ? "1" : "0"; },
        .carried = some,
        .listDone = [](int32_t screen) { return screen % 2 == 0; },
        .entered = [](int32_t screen) { return screen % 3 == 0; },
        .inScene = [](int32_t screen, const std::string& thing) { return screen % 2 && thing.size() % 2; },
        .onTray = some,
        .onPan = some,
        .card = some};
    for (const TClaim& claim : claims) {
        if (claim.label.empty() || !claim.parsed)
            std::abort();
        claim.parsed->Holds(state);
    }
    return 0;
}
