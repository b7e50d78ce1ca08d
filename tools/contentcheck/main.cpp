// contentcheck ASSET_ROOT: checks the built asset tree (see
// ContentChecker.h); prints each fault as "file:line: what" and ends with
// status 1 when there is any.
#include <cstdio>

#include "tools/contentcheck/ContentChecker.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ASSET_ROOT\n", argv[0]);
        return 2;
    }
    TContentChecker checker;
    const bool sound = checker.Check(argv[1]);
    for (const std::string& complaint : checker.Complaints())
        std::fprintf(stderr, "%s\n", complaint.c_str());
    std::printf("contentcheck: %zu scripts, %zu names checked in %s: %zu faults\n", checker.ScriptCount(),
                checker.ReferenceCount(), argv[1], checker.Complaints().size());
    return sound ? 0 : 1;
}
