/*
 * Collects the host's reports in gHeard; ListenAtNames empties it before registering Hear.
 */
#include "tests/host/system/support/HeardAtNames.h"

std::vector<THeard> gHeard;

namespace {

void Hear(const std::string& path, const TFoundAtName& found) { gHeard.push_back({path, found.what, found.movedTo}); }

}  // namespace

void ListenAtNames()
{
    gHeard.clear();
    SetFoundAtNameReport(Hear);
}
