#include "win32/display/RunOptions.h"

#include "core/settings/SettingsCommandLine.h"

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

std::string UpToBlank(const std::string& line, size_t from)
{
    size_t end = line.find(' ', from);
    return line.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

}  // namespace

TRunOptions ReadRunOptions(const std::string& line)
{
    TRunOptions out;
    TString text(line.c_str());
    if (ReadParentWindow(text, out.parentWindow)) {
        out.embedded = true;
        out.parentSwitch = true;
        out.allowMultiple = true;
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
    TString workingDirectory = ReadWorkingDirectory(text);
    if (workingDirectory.Length() > 0)
        out.workingDirectory = workingDirectory.CStr();
    if (auto host = Behind(line, "-host=")) {
        size_t from = line.find_first_not_of(" \t", *host);
        if (from != std::string::npos)
            out.hostProgram = UpToBlank(line, from);
    }
    return out;
}
