/*
 * Builds the chunk bytes of the store in memory and converts values between text and their stored
 * form. WritePrefsChunks first gathers the lists into one buffer, each as its key chunk followed
 * by an index chunk and the enciphered pairs of each record; it then makes the opening chunk from
 * that buffer's checksum and length and puts it in front. A step that fails ends the build at
 * once. The two storable checks use the same size rule as the writer, so a caller can refuse a
 * value before it reaches a save.
 */
#include "core/settings/PrefsFile.h"

#include "core/settings/PrefCipher.h"
#include "core/settings/PrefsFileLayout.h"

namespace {

// Width is at most 4; the value 1025 at width 2 gives the bytes 01 04.
void AppendLittleEndian(std::vector<uint8_t>& out, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

// "USER" is the one chunk stored plain.
void AppendUserChunk(std::vector<uint8_t>& out, size_t recordIndex)
{
    out.insert(out.end(), {'U', 'S', 'E', 'R'});
    AppendLittleEndian(out, kPrefsUserPayloadSize, 4);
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
    // The room is made before the pointer is taken, since growing the vector can move its bytes.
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
    // The trailer is counted before it exists, as the file length and the checksummed header
    // depend on its size: key "abc" takes 4 bytes, 12 with the trailer, 16 enciphered, so 100
    // bytes behind it give a length of 8 + 16 + 100 = 124.
    const size_t payloadLength = PrefsCipheredSize(plain.size() + kPrefsFirstKeyTrailerSize);
    const uint64_t fileLength = kPrefsChunkHeaderSize + payloadLength + uint64_t(rest.size());
    if (payloadLength > kPrefsMaxChunkPayload || fileLength > UINT32_MAX)
        return false;
    std::vector<uint8_t> length;
    AppendLittleEndian(length, ~uint32_t(fileLength), int(kPrefsFileLengthSize));
    // Taken while plain holds just the key and its NUL, so the checksum does not cover itself.
    const uint32_t checksum = PrefsContentsChecksum(ChunkHeader("IKEY", payloadLength).data(), plain.data(),
                                                    plain.size(), length.data(), rest.data(), rest.size());
    AppendLittleEndian(plain, checksum, int(kPrefsChecksumSize));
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
    // The first length tests keep a huge length from wrapping the sum, which counts the 2-byte key
    // size and both NULs: with a 3-letter key the longest value is 4194296 bytes.
    return keyLength <= kPrefsMaxKeyLength && valueLength < kPrefsMaxChunkPayload &&
           PrefsCipheredSize(2 + keyLength + 1 + valueLength + 1) <= kPrefsMaxChunkPayload;
}

bool IsStorableInstallKey(size_t length)
{
    return length < kPrefsMaxChunkPayload &&
           PrefsCipheredSize(length + 1 + kPrefsFirstKeyTrailerSize) <= kPrefsMaxChunkPayload;
}

TString PrefsValueText(const TPrefsValue& value)
{
    // An empty vector may have a null data pointer, which must not reach the NUL search.
    return value.empty() ? TString() : TextUpToNul(value.data(), value.size());
}

TPrefsValue MakePrefsValue(const TString& text) { return TPrefsValue(text.CStr(), text.CStr() + text.Length() + 1); }

bool WritePrefsChunks(TStringCipher& cipher, const TString& currentKey, const TPrefsLists& lists,
                      std::vector<uint8_t>& out)
{
    std::vector<uint8_t> rest;
    for (const auto& [installKey, list] : lists) {
        if (list.size() > size_t(kPrefsMaxRecordIndex) + 1 || !AppendInstallKey(cipher, rest, installKey))
            return false;
        for (size_t r = 0; r < list.size(); ++r) {
            // A record without values still gets its index chunk, so it stands in the file.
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
