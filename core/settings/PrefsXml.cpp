/*
 * Converts the XML form of the preferences into record lists in memory. With a cipher, the parsed
 * file is only a wrapper: its inner text is deciphered, checked against the stored value and
 * parsed as a second document. Without one, the parsed file is walked as it is. Each accepted
 * "install" element then fills the list of its lower-cased key, and what passes a limit is counted
 * and logged as one total.
 */
#include "core/settings/PrefsXml.h"

#include "core/files/FileNameMap.h"
#include "core/base/Log.h"
#include "core/settings/PrefCipher.h"
#include "core/settings/XmlNode.h"

#include <cstdlib>

namespace {

// The deciphered document of an enciphered file, into real; false when it
// does not check out.
bool ReadEncipheredDocument(TStringCipher& cipher, const TXmlNode& file, TXmlNode& real)
{
    const TXmlNode* data1 = file.FindChild("data1");
    const TXmlNode* data2 = file.FindChild("data2");
    if (!data1 || !data2)
        return false;
    const TString text = DecryptString(cipher, data1->GetAttribute("data"));
    // Written as a signed or an unsigned 32-bit decimal; both name the same bits.
    const TString checkText = data2->GetAttribute("data");
    char* end = nullptr;
    // Read in 64 bits, "-1" and "4294967295" both become 0xFFFFFFFF in the cast. A text without
    // digits is refused by its end pointer, since its 0 would match the check value of an empty
    // document.
    const long long check = std::strtoll(checkText.CStr(), &end, 10);
    if (end == checkText.CStr() || uint32_t(check) != PrefsXmlCheckValue(text.CStr(), size_t(text.Length())))
        return false;
    real.Parse(text.CStr(), size_t(text.Length()));
    return true;
}

// One "install" element's records; gives the entries dropped.
int ImportInstall(TXmlNode& install, TPrefsRecordList& list)
{
    int dropped = 0;
    TString name;
    TXmlNode* child = nullptr;
    install.ResetChildIterator();
    // A child's position is its record number, whatever its name. One past the limit counts as a
    // single entry dropped, however many attributes it has.
    for (size_t r = 0; install.GetNextChild(name, child); ++r) {
        if (r > size_t(kPrefsMaxRecordIndex)) {
            ++dropped;
            continue;
        }
        // The list only grows: a second element with the same key merges into the records of the
        // first, and a child without attributes still keeps its number.
        if (list.size() <= r)
            list.resize(r + 1);
        TString key, value;
        child->ResetAttributeIterator();
        while (child->GetNextAttribute(key, value)) {
            if (IsStorablePref(size_t(key.Length()), size_t(value.Length())))
                list[r][key] = MakePrefsValue(value);
            else
                ++dropped;
        }
    }
    return dropped;
}

}  // namespace

uint32_t PrefsXmlCheckValue(const char* text, size_t length)
{
    uint32_t h = 0;
    // "ab" gives 0x61 ^ 0x6200 = 0x6261. A byte of 0x80 or more also flips all bits above its own:
    // 0x80 alone gives 0xFFFFFF80, so widening it unsigned would refuse files with such text.
    for (size_t i = 0; i < length; ++i)
        h ^= uint32_t(int32_t(int8_t(text[i]))) << (8 * (i % 4));
    return h;
}

TPrefsXmlImportResult ImportPrefsXml(TStringCipher* cipher, const uint8_t* data, size_t size, TPrefsLists& lists)
{
    TPrefsXmlImportResult result;
    TXmlNode file;
    file.Parse(reinterpret_cast<const char*>(data), size);
    TXmlNode deciphered;
    TXmlNode* real = &file;
    if (cipher) {
        if (!ReadEncipheredDocument(*cipher, file, deciphered))
            return result;
        real = &deciphered;
    }

    TString name;
    TXmlNode* install = nullptr;
    real->ResetChildIterator();
    while (real->GetNextChild(name, install)) {
        if (name != TString("install"))
            continue;
        const TString key = LowerCased(install->GetAttribute("qzinstallkey"));
        if (!IsStorableInstallKey(size_t(key.Length()))) {
            ++result.dropped;
            continue;
        }
        // Tested before the flag is set, so the first key that passes the limit is kept; a refused
        // element before it does not count.
        if (!result.imported)
            result.firstInstallKey = key;
        result.imported = true;
        result.dropped += ImportInstall(*install, lists[key]);
    }
    if (result.dropped > 0)
        TraceLog("Preferences: %d entries of the older preference file exceed the file limits and were dropped",
                 result.dropped);
    return result;
}
