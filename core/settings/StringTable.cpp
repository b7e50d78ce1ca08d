/*
 * Reads localised texts from spreadsheet XML and expands them on request. Load and ReadFile fetch
 * a file's bytes; ReadText unpacks them if needed and finds rows and cells by plain substring
 * search, not with the XML reader. Entities are decoded once, while reading, but percent escapes
 * are expanded at every GetString, with the arguments and the "stringtest" setting of that moment.
 * An inserted label's text is not expanded again, so labels that name each other cannot loop.
 */
#include "core/settings/StringTable.h"

#include "core/settings/Config.h"
#include "core/files/File.h"
#include "core/base/Log.h"
#include "core/settings/XmlContainer.h"
#include "core/settings/XmlEscape.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

const char kMissing[] = "#####";

// One cell: "<Data" ... ">" text "<", searched from `from`; the "<Data" must
// lie before `rowEnd`. Gives the position just behind the text, or npos.
size_t FindCell(std::string_view text, size_t from, size_t rowEnd, std::string& cell)
{
    const size_t data = text.find("<Data", from);
    if (data == std::string_view::npos || data >= rowEnd)
        return std::string_view::npos;
    const size_t open = text.find('>', data);
    if (open == std::string_view::npos)
        return std::string_view::npos;
    // The text ends at the next tag of any kind. In "<Data></Data>" that tag starts at open + 1,
    // which gives an empty cell, not a failure.
    const size_t close = text.find('<', open + 1);
    if (close == std::string_view::npos)
        return std::string_view::npos;
    cell.assign(text.substr(open + 1, close - open - 1));
    // Decoded only after the cell is cut out; otherwise an "&lt;" in the text would become a "<"
    // and end the cell early. Decoding never lengthens the text, so it can be done in place.
    cell.resize(UnescapeXmlBytes(cell.data(), int(cell.size())));
    return close;
}

// Tells an argument number from a label between two percents: "1" is a number, "1A" and the empty
// word are not.
bool IsDigits(std::string_view word)
{
    for (char c : word) {
        if (c < '0' || c > '9')
            return false;
    }
    return !word.empty();
}

}  // namespace

bool TStringTable::Load(const TString& fileName)
{
    // Emptied before the file is tried, so a failed Load leaves an empty table, whereas a failed
    // ReadFile keeps the labels read before.
    mStrings.clear();
    return ReadFile(fileName);
}

bool TStringTable::ReadFile(const TString& fileName)
{
    TFile file;
    if (!file.Open(fileName, 0))
        return false;
    const uint32_t length = file.Length();
    // Tested before the buffer is allocated, so the file's length cannot demand more memory than
    // an unpacked container may.
    if (length > kMaxZxmlUnpackedSize) {
        TraceLog("String file %s is too large (%u bytes)", fileName.CStr(), length);
        return false;
    }
    std::string bytes(length, '\0');
    bytes.resize(file.Read(bytes.data(), length));
    return ReadText(bytes.data(), bytes.size());
}

bool TStringTable::ReadText(const char* data, size_t size)
{
    // Declared outside the branch because the view below points into it until the last row is
    // read.
    std::string unpacked;
    if (IsZxmlContainer(data, size)) {
        // Unpacking comes before the first row is stored, so a damaged container leaves the table
        // as it was.
        if (!UnpackZxml(data, size, unpacked))
            return false;
        data = unpacked.data();
        size = unpacked.size();
    }
    const std::string_view text(data, size);
    std::string label, value;
    for (size_t row = text.find("<Row"); row != std::string_view::npos;) {
        const size_t next = text.find("<Row", row + 4);
        // The next row's start limits both cell searches. A row with just the label cell "OK"
        // therefore stores "OK" with an empty text and does not take the next row's label for it;
        // a row without cells stores nothing.
        const size_t rowEnd = next == std::string_view::npos ? text.size() : next;
        const size_t afterLabel = FindCell(text, row, rowEnd, label);
        if (afterLabel != std::string_view::npos) {
            if (FindCell(text, afterLabel, rowEnd, value) == std::string_view::npos)
                value.clear();
            // Assignment replaces an existing text, so the last row of a label wins within one
            // file as well as across files.
            mStrings[TString(label.data(), int(label.size()))] = TString(value.data(), int(value.size()));
        }
        row = next;
    }
    return true;
}

const TString* TStringTable::Lookup(const TString& label) const
{
    const auto found = mStrings.find(label);
    // The pointer leads into the map. It stays valid while other labels are added, but not once
    // the table is cleared.
    return found == mStrings.end() ? nullptr : &found->second;
}

TString TStringTable::GetString(const TString& label, const TString& arg1, const TString& arg2, const TString& arg3,
                                const TString& arg4, const TString& arg5) const
{
    const TString* entry = Lookup(label);
    if (!entry) {
        TraceLog(" ##### : Missing string for label '%s'", label.CStr());
        return kMissing;
    }
    const TString* args[] = {&arg1, &arg2, &arg3, &arg4, &arg5};
    const std::string_view text(entry->CStr(), entry->Length());
    std::string result;
    // A faulty escape sets this flag and the loop runs on; the partial result is thrown away at
    // the end.
    bool failed = false;

    // The text of another label, inserted as it is, or the failure flag.
    auto insertLabel = [&](std::string_view name) {
        const TString* other = Lookup(TString(name.data(), int(name.size())));
        if (other)
            result.append(other->CStr(), other->Length());
        else
            failed = true;
    };

    for (size_t at = 0; at < text.size();) {
        if (text[at] != '%') {
            result += text[at++];
            continue;
        }
        const size_t close = text.find('%', at + 1);
        std::string_view word;
        size_t next;
        if (close == std::string_view::npos) {
            TraceLog("Non-matched percent (%%) escape found in string %s, '%s'", label.CStr(), entry->CStr());
            word = text.substr(at + 1);
            next = at + 1;
        } else {
            word = text.substr(at + 1, close - at - 1);
            next = close + 1;
        }
        // In "%%" the closing percent follows at once, so the word is empty and stands for a
        // single percent.
        if (word.empty()) {
            result += '%';
        } else if (IsDigits(word)) {
            int n = 0;
            for (char digit : word)
                n = std::min(n * 10 + (digit - '0'), 1000);  // saturates: only 1..5 matter
            // "%0%" and "%6%" fail here; "%1%" reads args[0].
            if (n < 1 || n > 5) {
                failed = true;
            } else {
                const TString& arg = *args[n - 1];
                const std::string_view value(arg.CStr(), arg.Length());
                // An argument may itself be an escape: "%%" gives a percent and "%LABEL%" that
                // label's text, while anything else beginning with a percent fails. "50%" does not
                // begin with one and goes in as it is.
                if (value.empty() || value[0] != '%')
                    result.append(value);
                else if (value == "%%")
                    result += '%';
                else if (value.size() > 2 && value.back() == '%')
                    insertLabel(value.substr(1, value.size() - 2));
                else
                    failed = true;
            }
        } else {
            insertLabel(word);
        }
        at = next;
    }

    if (failed) {
        TraceLog(" ##### : Missing string for label '%s'", label.CStr());
        return kMissing;
    }
    // Done after the expansion, so arguments and inserted labels are masked too, while the missing
    // mark returned above stays readable. It works by bytes: a two-byte UTF-8 character becomes
    // "xx".
    if (IsEnabled("stringtest")) {
        for (char& c : result) {
            if (c != ' ')
                c = 'x';
        }
    }
    return TString(result.data(), int(result.size()));
}

void TStringTable::GetLabels(std::vector<TString>& labels) const
{
    for (const auto& [label, text] : mStrings)
        labels.push_back(label);
}

void TStringTable::GetFlashLabels(std::vector<TString>& labels) const
{
    bool found = false;
    for (const auto& [label, text] : mStrings) {
        if (label.Find("FLASH_") == 0) {
            labels.push_back(label);
            found = true;
        }
    }
    if (found)
        return;
    for (const auto& [label, text] : mStrings) {
        int first = 0, second = 0;
        // sscanf gives the number of fields converted, and one is enough: "flash07" is taken as
        // well as "flash07_12".
        if (std::sscanf(label.CStr(), "flash%2d_%2d", &first, &second) >= 1)
            labels.push_back(label);
    }
}
