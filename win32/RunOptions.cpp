/*
 * Fills a TRunOptions from the raw command line by searching for each key anywhere in it, so the
 * order of the switches does not matter. Behind finds where a value starts, and ReadHex or
 * UpToBlank reads it from there.
 */
#include "win32/RunOptions.h"

namespace {

bool Has(const std::string& line, const char* key) { return line.find(key) != std::string::npos; }

// The text behind the first occurrence of the key, or nothing.
std::optional<size_t> Behind(const std::string& line, const std::string& key)
{
    size_t at = line.find(key);
    if (at == std::string::npos)
        return std::nullopt;
    return at + key.size();
}

// A start equal to the line's length is allowed and gives an empty string.
std::string UpToBlank(const std::string& line, size_t from)
{
    size_t end = line.find(' ', from);
    return line.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// Reads up to the first character that is not a hex digit: "0x1F " gives 1 * 16 + 15 = 31, and no
// digits give 0. Beyond eight digits only the low 32 bits remain.
uint32_t ReadHex(const std::string& line, size_t from)
{
    while (from < line.size() && (line[from] == ' ' || line[from] == '\t'))
        ++from;
    if (line.compare(from, 2, "0x") == 0 || line.compare(from, 2, "0X") == 0)
        from += 2;
    uint32_t value = 0;
    for (; from < line.size(); ++from) {
        char c = line[from];
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0)
            break;
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    return value;
}

}  // namespace

TRunOptions ReadRunOptions(const std::string& line)
{
    TRunOptions out;
    if (auto wnd = Behind(line, "-wnd=")) {
        out.embedded = true;
        out.parentSwitch = true;
        out.allowMultiple = true;
        out.parentWindow = ReadHex(line, *wnd);
    }
    if (Has(line, "--multiple"))
        out.allowMultiple = true;
    out.msn = Has(line, "-msn");
    out.zylom = Has(line, "-zylom");
    out.aol = Has(line, "-aol");
    if (Has(line, "--axtest")) {
        out.embeddedTest = true;
        out.embedded = true;
    }
    out.externalHost = Has(line, "-pq=");
    if (auto wd = Behind(line, "-wd=")) {
        // The size check covers a line that ends right after the key. Quotes let the path hold
        // blanks; without a closing quote the rest of the line is taken.
        if (*wd < line.size() && line[*wd] == '"') {
            size_t close = line.find('"', *wd + 1);
            out.workingDirectory =
                line.substr(*wd + 1, close == std::string::npos ? std::string::npos : close - *wd - 1);
        } else {
            out.workingDirectory = UpToBlank(line, *wd);
        }
    }
    if (auto host = Behind(line, "-host=")) {
        // Unlike "-wd=", this value may stand apart from its key; if only blanks follow,
        // hostProgram stays unset.
        size_t from = line.find_first_not_of(" \t", *host);
        if (from != std::string::npos)
            out.hostProgram = UpToBlank(line, from);
    }
    return out;
}
