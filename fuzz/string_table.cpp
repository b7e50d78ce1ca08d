// Reads arbitrary bytes as a string file and expands labels. The first line
// names the labels to expand and the arguments (blank-separated); the rest is
// the file, plain or in the ZXML container.
#include "core/settings/Config.h"
#include "core/settings/StringTable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = input.find('\n');
    const std::string head = lineEnd == std::string::npos ? input : input.substr(0, lineEnd);
    const std::string file = lineEnd == std::string::npos ? std::string() : input.substr(lineEnd + 1);

    std::vector<TString> words;
    for (size_t at = 0; at < head.size();) {
        const size_t blank = head.find(' ', at);
        const size_t end = blank == std::string::npos ? head.size() : blank;
        words.emplace_back(head.data() + at, int(end - at));
        at = end + 1;
    }
    while (words.size() < 6)
        words.emplace_back("");

    TStringTable table;
    table.ReadText(file.data(), file.size());
    SetConfig("stringtest", (size & 1) ? "1" : "0");
    for (const TString& label : words)
        table.GetString(label, words[0], words[1], words[2], words[3], words[4]);
    std::vector<TString> labels;
    table.GetFlashLabels(labels);
    ClearConfig();
    return 0;
}
