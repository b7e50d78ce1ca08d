#pragma once
#include "core/base/String.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

struct TStringCipher;

// A stored value: its text followed by the terminating NUL. Read back as the
// text up to its first NUL.
using TPrefsValue = std::vector<uint8_t>;
// Keys to values.
using TPrefsRecord = std::map<TString, TPrefsValue>;
// Record 0 is the common record, record i + 1 belongs to player i.
using TPrefsRecordList = std::vector<TPrefsRecord>;
// Install keys to their record lists.
using TPrefsLists = std::map<TString, TPrefsRecordList>;

// Limits of "prefs.dat". The reader rejects what passes them, so the writer
// refuses to produce it: anything written must come back at the next load.
constexpr uint32_t kPrefsMaxChunkPayload = 4194304;
constexpr int kPrefsMaxRecordIndex = 1024;  // a list holds at most 1025 records
constexpr int kPrefsMaxPlayer = kPrefsMaxRecordIndex - 1;
constexpr size_t kPrefsMaxKeyLength = 65534;  // the key and its NUL fit in 16 bits

// The enciphered size of n plaintext bytes: the cipher always pads 1 to 8 bytes.
constexpr size_t PrefsCipheredSize(size_t n) { return (n & ~size_t(7)) + 8; }

// Whether a key and a value (lengths without their NULs) fit one "KVPR" chunk.
bool IsStorablePref(size_t keyLength, size_t valueLength);
// Whether an install key (length without its NUL) fits one "IKEY" chunk, the
// first one included, which also holds the checksum and the file's length.
bool IsStorableInstallKey(size_t length);

// The value's text, up to its first NUL.
TString PrefsValueText(const TPrefsValue& value);
TPrefsValue MakePrefsValue(const TString& text);

struct TPrefsChunkReadResult {
    // The first chunk named an install key (or, with its tag damaged, holds
    // the first key of this writer), so the file's lists were taken.
    bool accepted = false;
    // A chunk could not be read, the data is not as long as the file says
    // it is, its contents differ from what their checksum says, or it is
    // empty (which no writer leaves).
    bool damaged = false;
    // The file says how long it is; files written before it did are taken
    // as long as they are.
    bool lengthWritten = false;
    // The file holds a checksum of its contents; files written before it
    // did are taken as they read.
    bool checksumWritten = false;
    // The first chunk's install key, lower-cased; "" when a damaged file's
    // could not be read.
    TString firstListKey;
};

// Reads the chunk form of "prefs.dat" into lists. A file that says its
// length and is not that long, or whose contents fail their checksum, is
// damaged, however its chunks read. A damaged file is read as far as it
// goes: a damaged chunk is passed over and the chunks behind it are read,
// each record kept apart from the others, and what a damaged chunk held is
// missing (or, where a changed byte left a value that still reads, changed).
// Records whose list's key was damaged are the current list's when the file
// names that list nowhere else. A piece whose enciphered bytes are not whole
// cipher blocks, or a value without the NUL that ends its text, is damage,
// never a value, whatever the layout. Never reads outside the data.
TPrefsChunkReadResult ReadPrefsChunks(const TStringCipher& cipher, const uint8_t* data, size_t size,
                                      TPrefsLists& lists);

// Builds the chunk form: the current install key first, followed by the
// checksum of the contents and the length of the whole file (inverted), then
// every list in key order. False, with out unspecified, when a chunk would
// pass a limit of the reader.
bool WritePrefsChunks(TStringCipher& cipher, const TString& currentKey, const TPrefsLists& lists,
                      std::vector<uint8_t>& out);
