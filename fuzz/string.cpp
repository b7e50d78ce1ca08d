// TString's parsing and editing entry points over arbitrary texts, checked
// against std::string where the behaviour is plain.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>

#include "core/base/String.h"

namespace {

void Check(bool ok)
{
    // Aborting, unlike assert, still reports a mismatch when NDEBUG is defined.
    if (!ok)
        std::abort();
}

// Texts stop at the first NUL, as TString's do.
std::string Text(FuzzedDataProvider& in, size_t maxLength)
{
    std::string s = in.ConsumeRandomLengthString(maxLength);
    // Without a NUL, find gives npos and substr keeps the whole string.
    return s.substr(0, s.find('\0'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    // The order of these reads decides how input bytes become values, so reordering them changes
    // what a saved input tests.
    std::string text = Text(in, 256);
    std::string pattern = Text(in, 16);
    std::string with = Text(in, 16);
    int flags = in.ConsumeIntegralInRange(0, 7);
    // The range runs past both ends of a text of at most 256 bytes.
    int start = in.ConsumeIntegralInRange(-2, 300);
    int count = in.ConsumeIntegralInRange(-2, 300);

    TString s(text.c_str());
    s.ToInt();
    s.ToFloat();
    s.FindFirstNotOf(pattern.c_str(), start);
    s.FindChar(pattern.empty() ? 'a' : pattern[0], flags, start);
    int found = s.Find(pattern.c_str(), flags, start);
    // Other flags or an outside start have no plain std::string equivalent, so those calls run
    // without a result check.
    if (flags == 0 && start >= 0 && size_t(start) < text.size()) {
        size_t expected = text.find(pattern, size_t(start));
        Check(found == (expected == std::string::npos ? -1 : int(expected)));
    }

    TString copy(s);
    copy.Replace(pattern.c_str(), with.c_str(), flags, start);
    Check(s.CStr() == text);  // the original is never touched through a copy
    if (flags == TString::AllOccurrences && start == 0 && !pattern.empty()) {
        std::string expected = text;
        // The search resumes after the inserted text: with "a" replaced by "aa", "aba" becomes
        // "aabaa" and the loop still ends.
        for (size_t at = expected.find(pattern); at != std::string::npos; at = expected.find(pattern, at + with.size()))
            expected.replace(at, pattern.size(), with);
        Check(copy.CStr() == expected);
    }

    TString sub = s.Substring(start, count);
    if (start >= 0 && size_t(start) < text.size() && count >= 0)
        Check(sub.CStr() == text.substr(size_t(start), size_t(count)));

    TString erased(s);
    erased.Erase(start, count);
    TString built(s);
    int end = built.WriteAt(start, with.data(), int(with.size()), in.ConsumeBool());
    // For a 5-byte text and 3 bytes written, start -2 must give -1, start -1 appends and gives 8,
    // and start 10, beyond the end, gives 13.
    Check(end == (start < -1 ? -1 : (start == -1 ? int(text.size()) : start) + int(with.size())));

    TString formatted = TString::Format("%s%d%s", text.c_str(), start, with.c_str());
    Check(formatted.CStr() == text + std::to_string(start) + with);
    return 0;
}
