// contentcheck ASSET_ROOT [SOURCES]: checks the built asset tree (see
// ContentChecker.h) and, given the content sources, their scenes for
// unlisted twins of listed items (TwinDecoys.h), for cards that picture
// things their scene never held (CardPictures.h) and for list pictures
// that cannot be told apart or read (ListLikeness.h); prints each fault as
// "file:line: what" and ends with status 1 when there is any.
#include <cstdio>

#include "tools/contentcheck/CardPictures.h"
#include "tools/contentcheck/ContentChecker.h"
#include "tools/contentcheck/ListLikeness.h"
#include "tools/contentcheck/TwinDecoys.h"

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s ASSET_ROOT [SOURCES]\n", argv[0]);
        return 2;
    }
    TContentChecker checker;
    checker.Check(argv[1]);
    std::vector<std::string> complaints = checker.Complaints();
    if (argc == 3) {
        const std::vector<std::string> twins = TwinDecoyComplaints(argv[2]);
        complaints.insert(complaints.end(), twins.begin(), twins.end());
        const std::vector<std::string> cards = CardPictureComplaints(argv[2]);
        complaints.insert(complaints.end(), cards.begin(), cards.end());
        const std::vector<std::string> alike = ListLikenessComplaints(argv[1], argv[2]);
        complaints.insert(complaints.end(), alike.begin(), alike.end());
    }
    for (const std::string& complaint : complaints)
        std::fprintf(stderr, "%s\n", complaint.c_str());
    std::printf("contentcheck: %zu scripts, %zu names checked in %s: %zu faults\n", checker.ScriptCount(),
                checker.ReferenceCount(), argv[1], complaints.size());
    return complaints.empty() ? 0 : 1;
}
