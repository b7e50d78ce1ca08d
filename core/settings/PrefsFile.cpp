#include "core/settings/PrefsFile.h"

#include "core/base/Checksum.h"
#include "core/settings/PrefCipher.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr size_t kChunkHeaderSize = 8;
// The first install key is followed, behind its NUL, by a checksum of the
// file's contents and then the length of the whole file: a file cut where a
// chunk ends would otherwise read as a shorter file, and a byte changed in a
// value as another value. Readers before them take the key up to its NUL and
// pass over the rest, and files written before them still read: those with
// the length alone behind the key, and those with nothing. Anything else
// there is damage.
// Behind the checksum the length is stored inverted. A changed byte
// deciphers its whole block: where that block held the key's NUL, the first
// NUL may move to the checksum's last byte, and a plain length behind it
// would then read as a file that holds its length alone, unchecked.
constexpr size_t kFileLengthSize = 4;
constexpr size_t kChecksumSize = 4;
constexpr size_t kFirstKeyTrailerSize = kChecksumSize + kFileLengthSize;

uint32_t ReadLittleEndian32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

uint16_t ReadLittleEndian16(const uint8_t* bytes) { return uint16_t(bytes[0] | bytes[1] << 8); }

void AppendLittleEndian(std::vector<uint8_t>& out, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

// Text of bytes up to their first NUL, never past count.
TString TextUpToNul(const uint8_t* bytes, size_t count)
{
    const void* nul = std::memchr(bytes, 0, count);
    const size_t length = nul ? size_t(static_cast<const uint8_t*>(nul) - bytes) : count;
    return TString(reinterpret_cast<const char*>(bytes), int(length));
}

// Install keys and keys are written with their NUL; one without it is no
// chunk of this writer, and taking it would let the text outgrow its field
// when written back.
bool ReadTerminatedText(const uint8_t* bytes, size_t count, TString& text)
{
    if (!std::memchr(bytes, 0, count))
        return false;
    text = TextUpToNul(bytes, count);
    return true;
}

// What the first install key's chunk holds behind its NUL, by the version
// that wrote it.
struct TFirstKeyTrailer {
    bool readable = false;
    // The install key and its NUL.
    size_t keySize = 0;
    std::optional<uint32_t> checksum;
    std::optional<uint32_t> storedLength;

    // Whether the file is as long as its trailer says, if it says it.
    bool SaysLength(size_t size) const
    {
        if (!storedLength)
            return true;
        return (checksum ? ~*storedLength : *storedLength) == size;
    }
};

TFirstKeyTrailer ReadFirstKeyTrailer(const std::vector<uint8_t>& firstKey)
{
    const auto nul = std::find(firstKey.begin(), firstKey.end(), 0);
    const size_t behind = size_t(firstKey.end() - nul) - 1;
    const uint8_t* trailer = firstKey.data() + (nul - firstKey.begin()) + 1;
    TFirstKeyTrailer read;
    read.keySize = firstKey.size() - behind;
    if (behind == 0) {
        read.readable = true;
    } else if (behind == kFileLengthSize) {
        read.readable = true;
        read.storedLength = ReadLittleEndian32(trailer);
    } else if (behind == kFirstKeyTrailerSize) {
        read.readable = true;
        read.checksum = ReadLittleEndian32(trailer);
        read.storedLength = ReadLittleEndian32(trailer + kChecksumSize);
    }
    return read;
}

// The CRC-32 of everything the file holds but the checksum itself: the
// first chunk's header, its install key with the NUL and the file's length
// as they are stored before enciphering, and every byte of the chunks behind
// it.
uint32_t ContentsChecksum(const uint8_t* firstHeader, const uint8_t* firstKey, size_t firstKeySize,
                          const uint8_t* storedLength, const uint8_t* rest, size_t restSize)
{
    uint32_t crc = Crc32(firstHeader, kChunkHeaderSize);
    crc = Crc32(firstKey, firstKeySize, crc);
    crc = Crc32(storedLength, kFileLengthSize, crc);
    return Crc32(rest, restSize, crc);
}

// The padding is read as the cipher defines it: only the last deciphered byte
// counts, so a block whose last byte is 0 is kept whole and the other pad
// bytes are not checked. Files of other writers rely on that; a payload that
// then lacks its own fields is refused by the chunk's reader.
bool Decipher(const TStringCipher& cipher, const uint8_t* bytes, uint32_t length, std::vector<uint8_t>& plain)
{
    if (!cipher.state)
        return false;
    plain = cipher.state->DecryptBuffer(bytes, int(length));
    return !plain.empty();
}

enum class EChunkRead { Read, End, Damaged };

struct TChunk {
    char tag[4];
    std::vector<uint8_t> payload;  // deciphered, except for "USER"
};

class TChunkReader {
public:
    TChunkReader(const TStringCipher& cipher, const uint8_t* data, size_t size)
        : mCipher(cipher), mData(data), mSize(size)
    {}

    EChunkRead ReadChunk(TChunk& chunk)
    {
        const size_t left = mSize - mPosition;
        if (left == 0)
            return EChunkRead::End;
        if (left < kChunkHeaderSize)
            return EChunkRead::Damaged;
        const uint8_t* header = mData + mPosition;
        std::memcpy(chunk.tag, header, 4);
        const uint32_t length = ReadLittleEndian32(header + 4);
        if (length == 0 || length > kPrefsMaxChunkPayload || length > left - kChunkHeaderSize)
            return EChunkRead::Damaged;
        const uint8_t* payload = header + kChunkHeaderSize;
        mPosition += kChunkHeaderSize + length;
        if (chunk.tag[0] == 'U') {
            chunk.payload.assign(payload, payload + length);
            return EChunkRead::Read;
        }
        return Decipher(mCipher, payload, length, chunk.payload) ? EChunkRead::Read : EChunkRead::Damaged;
    }

    // Where the next chunk begins.
    size_t Position() const { return mPosition; }

private:
    const TStringCipher& mCipher;
    const uint8_t* mData;
    size_t mSize;
    size_t mPosition = 0;
};

// Takes one chunk after the first; false when it is damaged or unknown.
bool TakeChunk(const TChunk& chunk, TString& listKey, int& recordIndex, TPrefsLists& lists)
{
    const std::vector<uint8_t>& payload = chunk.payload;
    if (chunk.tag[0] == 'I') {
        if (!ReadTerminatedText(payload.data(), payload.size(), listKey))
            return false;
        listKey.MakeLower();
        return true;
    }
    if ((chunk.tag[0] != 'U' && chunk.tag[0] != 'K') || payload.size() < 2)
        return false;
    const uint16_t number = ReadLittleEndian16(payload.data());

    if (chunk.tag[0] == 'U') {
        if (number > kPrefsMaxRecordIndex)
            return false;
        TPrefsRecordList& list = lists[listKey];
        if (list.size() <= number)
            list.resize(size_t(number) + 1);
        recordIndex = number;
        return true;
    }

    const size_t keySize = number;
    if (keySize + 2 > payload.size())
        return false;
    TString key;
    if (!ReadTerminatedText(payload.data() + 2, keySize, key))
        return false;
    // A value with no bytes is the empty text.
    TPrefsValue value =
        keySize + 2 < payload.size() ? TPrefsValue(payload.begin() + 2 + keySize, payload.end()) : TPrefsValue(1, 0);
    // An "IKEY" chunk may switch to a shorter list without a "USER" chunk;
    // the record is made rather than the value dropped.
    TPrefsRecordList& list = lists[listKey];
    if (list.size() <= size_t(recordIndex))
        list.resize(size_t(recordIndex) + 1);
    list[recordIndex][key] = std::move(value);
    return true;
}

// "USER" is the one chunk stored plain.
void AppendUserChunk(std::vector<uint8_t>& out, size_t recordIndex)
{
    out.insert(out.end(), {'U', 'S', 'E', 'R'});
    AppendLittleEndian(out, 2, 4);
    AppendLittleEndian(out, uint32_t(recordIndex), 2);
}

std::vector<uint8_t> ChunkHeader(const char* tag, size_t length)
{
    std::vector<uint8_t> header(tag, tag + 4);
    AppendLittleEndian(header, uint32_t(length), 4);
    return header;
}

// Enciphers plain onto the output as one chunk.
bool AppendChunkPayload(TStringCipher& cipher, std::vector<uint8_t>& out, const char* tag,
                        const std::vector<uint8_t>& plain)
{
    const size_t length = PrefsCipheredSize(plain.size());
    if (length > kPrefsMaxChunkPayload)
        return false;
    const std::vector<uint8_t> header = ChunkHeader(tag, length);
    out.insert(out.end(), header.begin(), header.end());
    const size_t at = out.size();
    out.resize(at + length);
    return EncryptToBase64(cipher, plain.data(), int(plain.size()), out.data() + at, int(length), false) == 0;
}

// An install key's chunk.
bool AppendInstallKey(TStringCipher& cipher, std::vector<uint8_t>& out, const TString& key)
{
    return AppendChunkPayload(cipher, out, "IKEY", std::vector<uint8_t>(key.CStr(), key.CStr() + key.Length() + 1));
}

// The first install key's chunk, which the rest of the file follows: it also
// holds the checksum of the contents and the length of the whole file.
bool AppendFirstInstallKey(TStringCipher& cipher, std::vector<uint8_t>& out, const TString& key,
                           const std::vector<uint8_t>& rest)
{
    std::vector<uint8_t> plain(key.CStr(), key.CStr() + key.Length() + 1);
    const size_t payloadLength = PrefsCipheredSize(plain.size() + kFirstKeyTrailerSize);
    const uint64_t fileLength = kChunkHeaderSize + payloadLength + uint64_t(rest.size());
    if (payloadLength > kPrefsMaxChunkPayload || fileLength > UINT32_MAX)
        return false;
    std::vector<uint8_t> length;
    AppendLittleEndian(length, ~uint32_t(fileLength), int(kFileLengthSize));
    const uint32_t checksum = ContentsChecksum(ChunkHeader("IKEY", payloadLength).data(), plain.data(), plain.size(),
                                               length.data(), rest.data(), rest.size());
    AppendLittleEndian(plain, checksum, int(kChecksumSize));
    plain.insert(plain.end(), length.begin(), length.end());
    return AppendChunkPayload(cipher, out, "IKEY", plain);
}

// The "KVPR" chunks of one record, in key order.
bool AppendRecord(TStringCipher& cipher, std::vector<uint8_t>& out, const TPrefsRecord& record)
{
    std::vector<uint8_t> plain;
    for (const auto& [key, value] : record) {
        const size_t keySize = size_t(key.Length()) + 1;
        if (keySize - 1 > kPrefsMaxKeyLength)
            return false;
        plain.clear();
        AppendLittleEndian(plain, uint32_t(keySize), 2);
        plain.insert(plain.end(), key.CStr(), key.CStr() + keySize);
        plain.insert(plain.end(), value.begin(), value.end());
        if (!AppendChunkPayload(cipher, out, "KVPR", plain))
            return false;
    }
    return true;
}

}  // namespace

bool IsStorablePref(size_t keyLength, size_t valueLength)
{
    return keyLength <= kPrefsMaxKeyLength && valueLength < kPrefsMaxChunkPayload &&
           PrefsCipheredSize(2 + keyLength + 1 + valueLength + 1) <= kPrefsMaxChunkPayload;
}

bool IsStorableInstallKey(size_t length)
{
    return length < kPrefsMaxChunkPayload &&
           PrefsCipheredSize(length + 1 + kFirstKeyTrailerSize) <= kPrefsMaxChunkPayload;
}

TString PrefsValueText(const TPrefsValue& value)
{
    return value.empty() ? TString() : TextUpToNul(value.data(), value.size());
}

TPrefsValue MakePrefsValue(const TString& text) { return TPrefsValue(text.CStr(), text.CStr() + text.Length() + 1); }

TPrefsChunkReadResult ReadPrefsChunks(const TStringCipher& cipher, const uint8_t* data, size_t size, TPrefsLists& lists)
{
    TPrefsChunkReadResult result;
    TChunkReader reader(cipher, data, size);
    TChunk chunk;
    const EChunkRead first = reader.ReadChunk(chunk);
    if (first != EChunkRead::Read || chunk.tag[0] != 'I' ||
        !ReadTerminatedText(chunk.payload.data(), chunk.payload.size(), result.firstListKey)) {
        result.damaged = size > 0;
        return result;
    }
    result.accepted = true;
    result.firstListKey.MakeLower();
    const TFirstKeyTrailer trailer = ReadFirstKeyTrailer(chunk.payload);
    result.lengthWritten = trailer.storedLength.has_value();
    result.checksumWritten = trailer.checksum.has_value();
    const size_t restAt = reader.Position();
    if (trailer.checksum) {
        const uint8_t* firstKey = chunk.payload.data();
        const uint32_t checksum = ContentsChecksum(
            data, firstKey, trailer.keySize, firstKey + trailer.keySize + kChecksumSize, data + restAt, size - restAt);
        // The checksum cannot hold the bytes of its own chunk: that chunk must
        // be what the writer makes of what it holds, or a changed pad byte,
        // which deciphering does not look at, would pass unseen.
        const std::vector<uint8_t> enciphered =
            cipher.state->EncryptBuffer(chunk.payload.data(), int(chunk.payload.size()));
        result.damaged = checksum != *trailer.checksum || enciphered.size() != restAt - kChunkHeaderSize ||
                         std::memcmp(enciphered.data(), data + kChunkHeaderSize, enciphered.size()) != 0;
    }
    // Every writer pads the first chunk by 1 to 8 bytes: one padded by more
    // was changed, and may have lost its checksum and length with the pad.
    if (!trailer.readable || !trailer.SaysLength(size) ||
        PrefsCipheredSize(chunk.payload.size()) != restAt - kChunkHeaderSize)
        result.damaged = true;

    TString listKey = result.firstListKey;
    int recordIndex = 0;
    for (;;) {
        const EChunkRead read = reader.ReadChunk(chunk);
        if (read == EChunkRead::End)
            break;
        if (read == EChunkRead::Damaged || !TakeChunk(chunk, listKey, recordIndex, lists)) {
            result.damaged = true;
            break;
        }
    }
    return result;
}

bool WritePrefsChunks(TStringCipher& cipher, const TString& currentKey, const TPrefsLists& lists,
                      std::vector<uint8_t>& out)
{
    std::vector<uint8_t> rest;
    for (const auto& [installKey, list] : lists) {
        if (list.size() > size_t(kPrefsMaxRecordIndex) + 1 || !AppendInstallKey(cipher, rest, installKey))
            return false;
        for (size_t r = 0; r < list.size(); ++r) {
            AppendUserChunk(rest, r);
            if (!AppendRecord(cipher, rest, list[r]))
                return false;
        }
    }
    out.clear();
    if (!AppendFirstInstallKey(cipher, out, currentKey, rest))
        return false;
    out.insert(out.end(), rest.begin(), rest.end());
    return true;
}
