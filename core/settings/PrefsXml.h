#pragma once
#include "core/settings/PrefsFile.h"

#include <cstddef>
#include <cstdint>

struct TStringCipher;

// The older XML form of "prefs.dat", read once and converted to the chunk
// form. It begins with "<>". With a key set, its "data1" element holds the
// real document enciphered in Base64 and "data2" its check value; without
// one, the file is the real document. The real document holds one "install"
// element per install key, each child of which is one record (the common
// record first) whose attributes are its keys and values.

// h ^= byte << 8 * (i mod 4) over the text, each byte widened as a signed
// 8-bit value, as the files were written.
uint32_t PrefsXmlCheckValue(const char* text, size_t length);

struct TPrefsXmlImportResult {
    // At least one "install" element was read.
    bool imported = false;
    // The "qzinstallkey" of the first "install" element, lower-cased.
    TString firstInstallKey;
    // Install keys, records, keys and values left out for passing the limits.
    int dropped = 0;
};

// Adds the records of an older file to lists; cipher is null when no key is
// set. A document whose check value fails, or that lacks "data1" or "data2",
// adds nothing. Records, keys and values beyond the chunk form's limits are
// dropped, so that the converted file can be read back.
TPrefsXmlImportResult ImportPrefsXml(TStringCipher* cipher, const uint8_t* data, size_t size, TPrefsLists& lists);
