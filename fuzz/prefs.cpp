// "prefs.dat" as the store reads it: the older XML form (enciphered and
// plain) when it begins with "<>", the chunk form otherwise. Whatever is
// read must be written back within the file's limits, saying its checksum
// and its length, and read back equal; that file with a byte changed, at
// places spread over it, must read as damaged.
#include <cstdlib>
#include <vector>

#include "core/settings/PrefCipher.h"
#include "core/settings/PrefsFile.h"
#include "core/settings/PrefsXml.h"

namespace {

// Places of a written file changed in turn.
constexpr size_t kChangedPlaces = 16;

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// Lists without records leave no trace in the file.
void DropEmptyLists(TPrefsLists& lists)
{
    for (auto it = lists.begin(); it != lists.end();)
        it = it->second.empty() ? lists.erase(it) : std::next(it);
}

void CheckRoundTrip(TStringCipher& cipher, TPrefsLists& lists)
{
    std::vector<uint8_t> file;
    Check(WritePrefsChunks(cipher, "fuzz", lists, file));
    TPrefsLists again;
    const TPrefsChunkReadResult read = ReadPrefsChunks(cipher, file.data(), file.size(), again);
    Check(read.accepted && read.lengthWritten && read.checksumWritten && !read.damaged &&
          read.firstListKey == TString("fuzz"));
    DropEmptyLists(lists);
    DropEmptyLists(again);
    Check(again == lists);
    for (size_t n = 0; n < kChangedPlaces; ++n) {
        const size_t at = file.size() * n / kChangedPlaces;
        file[at] ^= uint8_t(1 << (n % 8));
        TPrefsLists changed;
        Check(ReadPrefsChunks(cipher, file.data(), file.size(), changed).damaged);
        file[at] ^= uint8_t(1 << (n % 8));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TStringCipher cipher = [] {
        TStringCipher made;
        CreateStringCipher(made, "Tarnwick");
        return made;
    }();

    TPrefsLists lists;
    if (size >= 2 && data[0] == '<' && data[1] == '>') {
        ImportPrefsXml(&cipher, data, size, lists);
        CheckRoundTrip(cipher, lists);
        lists.clear();
        ImportPrefsXml(nullptr, data, size, lists);
    } else {
        ReadPrefsChunks(cipher, data, size, lists);
    }
    CheckRoundTrip(cipher, lists);
    return 0;
}
