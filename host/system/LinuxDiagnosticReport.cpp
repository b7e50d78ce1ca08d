/*
 * Builds an XML text about the machine from what the system and SDL report at the time of the
 * call. The entry functions gather name and value pairs and leave out what they could not read.
 * Section then wraps the pairs in nested elements, and Document joins the sections under one root,
 * so a machine that tells nothing still gives a well-formed, empty report.
 */
#include "host/system/LinuxDiagnosticReport.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>
#include <utility>
#include <vector>

namespace {

using TEntries = std::vector<std::pair<const char*, std::string>>;

// Works on one input character at a time, so the ampersand of an entity just written is not
// escaped again. Element names do not pass through here and must be valid as they stand.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// "key : value" lines of a /proc file: the first value of the key, and
// how many lines hold it.
std::string ProcValue(const char* file, const std::string& key, int* count = nullptr)
{
    std::ifstream in(file);
    std::string line, value;
    while (std::getline(in, line)) {
        size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = line.substr(0, colon);
        // The padding between key and colon is cut off. For a name of blanks only,
        // find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole name is erased.
        name.erase(name.find_last_not_of(" \t") + 1);
        if (name != key)
            continue;
        // Counting goes on after the value is found, which is why the loop reads the file to its
        // end.
        if (count)
            ++*count;
        if (value.empty()) {
            size_t start = line.find_first_not_of(" \t", colon + 1);
            if (start != std::string::npos)
                value = line.substr(start);
        }
    }
    return value;
}

// A /proc/meminfo amount ("16384000 kB") in MB; -1 when missing.
long long MemInfoMegabytes(const char* key)
{
    std::string value = ProcValue("/proc/meminfo", key);
    if (value.empty())
        return -1;
    // strtoll stops at the blank before the unit: "16384000 kB" gives 16384000 / 1024 = 16000.
    return std::strtoll(value.c_str(), nullptr, 10) / 1024;
}

TEntries SystemEntries()
{
    TEntries entries;
    utsname names{};
    if (uname(&names) == 0) {
        entries.emplace_back("MachineName", names.nodename);
        entries.emplace_back("OperatingSystem",
                             std::string(names.sysname) + " " + names.release + " (" + names.machine + ")");
    }
    long long swapTotal = MemInfoMegabytes("SwapTotal"), swapFree = MemInfoMegabytes("SwapFree");
    // Both amounts are needed, since the used part is their difference. A machine without swap has
    // 0 for both and is still listed.
    if (swapTotal >= 0 && swapFree >= 0) {
        entries.emplace_back("PageFile", std::to_string(swapTotal - swapFree) + "MB used, " + std::to_string(swapFree) +
                                             "MB available");
    }
    int processors = 0;
    std::string model = ProcValue("/proc/cpuinfo", "model name", &processors);
    if (!model.empty())
        entries.emplace_back("Processor", model + " (" + std::to_string(processors) + " CPUs)");
    long long memory = MemInfoMegabytes("MemTotal");
    if (memory >= 0)
        entries.emplace_back("Memory", std::to_string(memory) + "MB RAM");
    return entries;
}

TEntries DisplayEntries()
{
    TEntries entries;
    if (const char* driver = SDL_GetCurrentVideoDriver())
        entries.emplace_back("CardName", driver);
    SDL_DisplayMode mode{};
    // The desktop mode can be asked for only while SDL's video part is running; display 0 stands
    // for the whole machine.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        entries.emplace_back("CurrentMode", std::to_string(mode.w) + " x " + std::to_string(mode.h) + " (" +
                                                std::to_string(SDL_BITSPERPIXEL(mode.format)) + " bit) (" +
                                                std::to_string(mode.refresh_rate) + "Hz)");
    }
    return entries;
}

TEntries SoundEntries()
{
    TEntries entries;
    if (const char* driver = SDL_GetCurrentAudioDriver())
        entries.emplace_back("Description", driver);
    return entries;
}

// The elements nested as given around the entries; nothing when there are none.
std::string Section(const std::vector<const char*>& path, const TEntries& entries)
{
    if (entries.empty())
        return "";
    std::string text, closing;
    std::string indent = "  ";
    for (const char* element : path) {
        text += indent + "<" + element + ">\n";
        // Each closing tag goes in front of the earlier ones, so the innermost element closes
        // first.
        closing = indent + "</" + element + ">\n" + closing;
        indent += "  ";
    }
    for (const auto& [name, value] : entries)
        text += indent + "<" + name + ">" + Escaped(value) + "</" + name + ">\n";
    return text + closing;
}

}  // namespace

std::string TLinuxDiagnosticReport::Document()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DxDiag>\n" + Section({"SystemInformation"}, SystemEntries()) +
           Section({"DisplayDevices", "DisplayDevice"}, DisplayEntries()) +
           Section({"DirectSound", "SoundDevices", "SoundDevice"}, SoundEntries()) + "</DxDiag>\n";
}
