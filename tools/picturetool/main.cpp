// picturetool ROOT RULES [OUTPUT]
// Makes the derived pictures of a rule list (all of them, or the one rule
// whose output is OUTPUT) from pictures already in the built asset tree
// ROOT. Stops at the first bad rule, naming its file and line.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/common/SourceLine.h"
#include "tools/picturetool/PictureRules.h"

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: picturetool ROOT RULES [OUTPUT]\n");
        return 2;
    }
    std::vector<TSourceLine> rules;
    if (!ReadSourceFile(argv[2], rules))
        return 1;
    const PictureRules maker(argv[1]);
    bool found = false;
    for (const TSourceLine& rule : rules) {
        if (argc == 4 && PictureRules::OutputOf(rule) != argv[3])
            continue;
        found = true;
        if (!maker.Run(rule))
            return 1;
    }
    if (argc == 4 && !found) {
        std::fprintf(stderr, "%s: no rule makes %s\n", argv[2], argv[3]);
        return 1;
    }
    return 0;
}
