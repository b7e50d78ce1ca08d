// The chunk form of "prefs.dat" read back. A whole file is read as it was
// written. No piece whose enciphered bytes are not whole cipher blocks, nor
// a value whose text does not end at its NUL, is ever taken, whole file or
// damaged. A damaged one (its checksum or length wrong, or a chunk that
// cannot be read) is read as far as it goes, each chunk on its own, so that
// one damaged piece costs what it held and nothing more: a length that does
// not lead to the next chunk is mended by finding that chunk, a tag that is
// not the writer's is told by its chunk's form, and the records keep apart
// by the order the writer always keeps (each list's records numbered from 0
// up, each key once in a record), whatever a damaged "USER" chunk says.
#include "core/settings/PrefsFile.h"

#include "core/base/ByteOrder.h"
#include "core/base/Utf.h"
#include "core/settings/PrefCipher.h"
#include "core/settings/PrefsFileLayout.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>

namespace {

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
    TFirstKeyTrailer read;
    const auto nul = std::find(firstKey.begin(), firstKey.end(), 0);
    if (nul == firstKey.end())
        return read;
    const size_t behind = size_t(firstKey.end() - nul) - 1;
    const uint8_t* trailer = firstKey.data() + (nul - firstKey.begin()) + 1;
    read.keySize = firstKey.size() - behind;
    if (behind == 0) {
        read.readable = true;
    } else if (behind == kPrefsFileLengthSize) {
        read.readable = true;
        read.storedLength = ReadLittleEndian32(trailer);
    } else if (behind == kPrefsFirstKeyTrailerSize) {
        read.readable = true;
        read.checksum = ReadLittleEndian32(trailer);
        read.storedLength = ReadLittleEndian32(trailer + kPrefsChecksumSize);
    }
    return read;
}

// The padding is read as the cipher defines it: only the last deciphered byte
// counts, so a block whose last byte is 0 is kept whole and the other pad
// bytes are not checked. Files of other writers rely on that; a payload that
// then lacks its own fields is refused by the chunk's reader. Bytes that are
// not whole blocks were cut, or their length changed: their last block would
// be filled out with bytes no one wrote, and they give nothing.
bool Decipher(const TStringCipher& cipher, const uint8_t* bytes, size_t length, std::vector<uint8_t>& plain)
{
    if (!cipher.state || length == 0 || length % kPrefsCipherBlockSize != 0)
        return false;
    plain = cipher.state->DecryptBuffer(bytes, int(length));
    return !plain.empty();
}

// Whether the text's first NUL is its last byte, as the writer ends every
// key and value.
bool EndsAtItsNul(const uint8_t* bytes, size_t count)
{
    return count > 0 && std::memchr(bytes, 0, count) == bytes + count - 1;
}

// A key as the store's owners name them: letters, digits and "_". A block
// deciphered from a changed byte is eight bytes of chance, which next to
// never spell one.
bool IsKeyName(const TString& key)
{
    if (key.Length() == 0)
        return false;
    for (int i = 0; i < key.Length(); ++i) {
        const char c = key.CharAt(i);
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    }
    return true;
}

enum class EChunkKind { Install, User, KeyValue };

struct TChunkContents {
    EChunkKind kind = EChunkKind::User;
    // The install key, or the key of a value.
    TString text;
    uint16_t index = 0;
    TPrefsValue value;
};

class TPrefsFileReader {
public:
    TPrefsFileReader(const TStringCipher& cipher, const uint8_t* data, size_t size, TPrefsLists& lists)
        : mCipher(cipher), mData(data), mSize(size), mLists(lists)
    {}

    TPrefsChunkReadResult Read()
    {
        size_t at = 0;
        if (!ReadFirstChunk(at))
            return mResult;
        mSalvaging = mResult.damaged;
        ReadRest(at);
        PlaceListWithoutKey();
        return mResult;
    }

private:
    // Whether the length is one the writer gives a chunk of the tag (of
    // either kind for a tag it never wrote, which may be a damaged one):
    // "USER" chunks hold two plain bytes, the others whole cipher blocks.
    static bool LengthFitsTag(char tag, uint32_t length)
    {
        const bool user = length == kPrefsUserPayloadSize;
        const bool ciphered = length > 0 && length % kPrefsCipherBlockSize == 0 && length <= kPrefsMaxChunkPayload;
        switch (tag) {
        case 'U':
            return user;
        case 'I':
        case 'K':
            return ciphered;
        default:
            return user || ciphered;
        }
    }

    // Where the chunk ends by its header; 0 when it is not whole.
    size_t HeaderEnd(size_t at) const
    {
        if (mSize - at < kPrefsChunkHeaderSize)
            return 0;
        const uint32_t length = ReadLittleEndian32(mData + at + 4);
        if (length == 0 || length > kPrefsMaxChunkPayload || length > mSize - at - kPrefsChunkHeaderSize)
            return 0;
        return at + kPrefsChunkHeaderSize + length;
    }

    // Whether a chunk of the writer's begins at the position: a tag it
    // writes and a length of that tag's kind, within the data. Both are
    // next to never found by chance in enciphered bytes.
    bool IsChunkAt(size_t at) const
    {
        const char tag = char(mData[at]);
        return (tag == 'I' || tag == 'U' || tag == 'K') && HeaderEnd(at) != 0 &&
               LengthFitsTag(tag, ReadLittleEndian32(mData + at + 4));
    }

    // Whether a chunk may begin where the one before it ends: its tag or
    // its length as the writer writes them, for either may be the damaged
    // one.
    bool CouldBeChunkAt(size_t at) const
    {
        if (mSize - at < kPrefsChunkHeaderSize)
            return false;
        const char tag = char(mData[at]);
        return tag == 'I' || tag == 'U' || tag == 'K' ||
               (HeaderEnd(at) != 0 && LengthFitsTag(tag, ReadLittleEndian32(mData + at + 4)));
    }

    // The first place from the position on where a chunk of the writer's
    // begins; 0 when there is none. The reading only moves forward, so the
    // last search answers every position up to what it found: no byte is
    // searched twice, however many damaged chunks ask.
    size_t NextChunkFrom(size_t from)
    {
        if (from >= mSearchedFrom && (mFoundChunk == 0 || from <= mFoundChunk))
            return mFoundChunk;
        mSearchedFrom = from;
        mFoundChunk = 0;
        for (size_t at = from; at + kPrefsChunkHeaderSize <= mSize; ++at) {
            if (IsChunkAt(at)) {
                mFoundChunk = at;
                break;
            }
        }
        return mFoundChunk;
    }

    // Where the chunk at the position ends, as far as a damaged file tells:
    // where its header says when the length fits the tag and another chunk
    // or the end is there, else where the next chunk begins (its length was
    // damaged, or bytes were lost), else at the end. 0 when not even a
    // header is left.
    size_t SalvagedEnd(size_t at)
    {
        const size_t end = HeaderEnd(at);
        if (end != 0 && LengthFitsTag(char(mData[at]), ReadLittleEndian32(mData + at + 4)) &&
            (end == mSize || CouldBeChunkAt(end)))
            return end;
        if (mSize - at < kPrefsChunkHeaderSize)
            return 0;
        const size_t next = NextChunkFrom(at + kPrefsChunkHeaderSize);
        return next != 0 ? next : mSize;
    }

    // The first install key's chunk as it reads when it ends there.
    TFirstKeyTrailer ReadFirstKey(size_t end, std::vector<uint8_t>& firstKey) const
    {
        if (end == 0 || !Decipher(mCipher, mData + kPrefsChunkHeaderSize, end - kPrefsChunkHeaderSize, firstKey))
            return TFirstKeyTrailer();
        return ReadFirstKeyTrailer(firstKey);
    }

    // The first chunk names the current list and, in files of this writer,
    // holds the checksum and the length. One whose tag is not "IKEY" is no
    // file of the store's, and nothing of it is taken, unless its contents
    // are the writer's first chunk, checksum and all (its tag was damaged).
    // A damaged length is mended as in any chunk.
    bool ReadFirstChunk(size_t& end)
    {
        // Where it may end, the likeliest first: as in a damaged file, then
        // at the first chunk found behind its header (a damaged length that
        // led past chunks), then where its header says (another writer's).
        std::vector<uint8_t> firstKey;
        TFirstKeyTrailer trailer;
        end = 0;
        for (const size_t candidate : {SalvagedEnd(0), NextChunkFrom(kPrefsChunkHeaderSize), HeaderEnd(0)}) {
            if (candidate == 0)
                continue;
            if (end == 0)
                end = candidate;
            std::vector<uint8_t> key;
            const TFirstKeyTrailer read = ReadFirstKey(candidate, key);
            if (read.readable) {
                end = candidate;
                firstKey = std::move(key);
                trailer = read;
                break;
            }
        }
        const bool tagged = mSize > 0 && mData[0] == 'I';
        // The writer never leaves a file empty: one that is was cut.
        if (end == 0 || (!tagged && !trailer.checksum)) {
            mResult.damaged = true;
            return false;
        }
        mResult.accepted = true;
        mResult.lengthWritten = trailer.storedLength.has_value();
        mResult.checksumWritten = trailer.checksum.has_value();
        if (trailer.checksum) {
            const uint32_t checksum =
                PrefsContentsChecksum(mData, firstKey.data(), trailer.keySize,
                                      firstKey.data() + trailer.keySize + kPrefsChecksumSize, mData + end, mSize - end);
            // The checksum cannot hold the bytes of its own chunk: that chunk
            // must be what the writer makes of what it holds, or a changed
            // pad byte, which deciphering does not look at, would pass unseen.
            const std::vector<uint8_t> enciphered = mCipher.state->EncryptBuffer(firstKey.data(), int(firstKey.size()));
            mResult.damaged = checksum != *trailer.checksum || enciphered.size() != end - kPrefsChunkHeaderSize ||
                              std::memcmp(enciphered.data(), mData + kPrefsChunkHeaderSize, enciphered.size()) != 0;
        }
        // Every writer pads the first chunk by 1 to 8 bytes: one padded by
        // more was changed, and may have lost its checksum and length with
        // the pad.
        if (!tagged || !trailer.readable || !trailer.SaysLength(mSize) || end != HeaderEnd(0) ||
            PrefsCipheredSize(firstKey.size()) != end - kPrefsChunkHeaderSize)
            mResult.damaged = true;
        if (trailer.readable) {
            mResult.firstListKey = TextUpToNul(firstKey.data(), firstKey.size());
            mResult.firstListKey.MakeLower();
        }
        // A damaged file's first key may be a changed one: only a text that
        // could name a folder is taken.
        if (mResult.damaged && PrintableCharacterCount(mResult.firstListKey) < 1)
            mResult.firstListKey = TString();
        mListKey = mResult.firstListKey;
        mWithoutListKey = mListKey.Length() == 0;
        return true;
    }

    void ReadRest(size_t at)
    {
        while (at < mSize) {
            TChunkContents contents;
            if (!mSalvaging) {
                const size_t end = HeaderEnd(at);
                if (end != 0 && Parse(at, end, contents) && Take(contents)) {
                    at = end;
                    continue;
                }
                mSalvaging = true;
                mResult.damaged = true;
            }
            size_t end = SalvagedEnd(at);
            if (end == 0)
                break;
            // A damaged length may lead to a later chunk, past others: the
            // first chunk of the writer's found before that end is then the
            // next one, and what lies before it is this chunk or nothing that
            // reads. Only the writer's chunks are trusted to stand in the
            // way (a tag and a length that fit it, next to never found by
            // chance): an end a damaged length leads to, where a lone byte
            // may pass for a tag, could start a chunk inside another's
            // enciphered bytes, and take its last block for a list's key.
            // Each byte is deciphered once, whatever the lengths say.
            const size_t next = NextChunkFrom(at + kPrefsChunkHeaderSize);
            if (next != 0 && next < end)
                end = next;
            if (!Parse(at, end, contents)) {
                Drop(at);
                at = end;
                continue;
            }
            if (!Take(contents))
                break;
            at = end;
        }
        mResult.damaged = mResult.damaged || mSalvaging;
    }

    bool Parse(size_t at, size_t end, TChunkContents& contents) const
    {
        const char tag = char(mData[at]);
        const uint8_t* payload = mData + at + kPrefsChunkHeaderSize;
        const size_t length = end - at - kPrefsChunkHeaderSize;
        if (length > kPrefsMaxChunkPayload)
            return false;
        if (ParseAs(tag, payload, length, contents))
            return true;
        if (!mSalvaging)
            return false;
        // In a damaged file the tag may be the damaged byte: the chunk's
        // form tells what it was where the form is the writer's alone (two
        // plain bytes, a key and its value). A text with its NUL is taken
        // for an install key only where the tag is none: the text of a
        // damaged key's chunk may read as one.
        if (length == kPrefsUserPayloadSize)
            return ParseAs('U', payload, length, contents);
        return ParseAs('K', payload, length, contents) ||
               (tag != 'U' && tag != 'K' && ParseAs('I', payload, length, contents));
    }

    bool ParseAs(char tag, const uint8_t* payload, size_t length, TChunkContents& contents) const
    {
        if (tag == 'U') {
            if (length < kPrefsUserPayloadSize || (mSalvaging && length != kPrefsUserPayloadSize))
                return false;
            contents.kind = EChunkKind::User;
            contents.index = ReadLittleEndian16(payload);
            return mSalvaging || contents.index <= kPrefsMaxRecordIndex;
        }
        std::vector<uint8_t> plain;
        if ((tag != 'I' && tag != 'K') || !Decipher(mCipher, payload, length, plain))
            return false;
        // Install keys and keys are written with their NUL; one without it
        // is no chunk of this writer, and taking it would let the text
        // outgrow its field when written back.
        if (tag == 'I') {
            if (!std::memchr(plain.data(), 0, plain.size()) ||
                (mSalvaging && !EndsAtItsNul(plain.data(), plain.size())))
                return false;
            contents.kind = EChunkKind::Install;
            contents.text = TextUpToNul(plain.data(), plain.size());
            return !mSalvaging || PrintableCharacterCount(contents.text) > 0;
        }
        if (plain.size() < 2)
            return false;
        const size_t keySize = ReadLittleEndian16(plain.data());
        const uint8_t* key = plain.data() + 2;
        if (keySize + 2 > plain.size() || !std::memchr(key, 0, keySize))
            return false;
        contents.kind = EChunkKind::KeyValue;
        contents.text = TextUpToNul(key, keySize);
        const uint8_t* value = key + keySize;
        const size_t valueSize = plain.size() - 2 - keySize;
        // A value holds the NUL that ends its text, or no byte at all (the
        // empty text): one without it lost its end, and the bytes it does
        // hold may be a cut block's.
        const auto* nul = static_cast<const uint8_t*>(valueSize > 0 ? std::memchr(value, 0, valueSize) : nullptr);
        if (valueSize > 0 && !nul)
            return false;
        if (mSalvaging && (!EndsAtItsNul(key, keySize) || !IsKeyName(contents.text) || !EndsAtItsNul(value, valueSize)))
            return false;
        // The value is its text and that NUL: whatever stands behind it (the
        // zero pad of another writer, or the bytes of the next chunk taken in
        // by a changed length) was never written as part of it.
        contents.value = valueSize > 0 ? TPrefsValue(value, nul + 1) : TPrefsValue(1, 0);
        return true;
    }

    TPrefsRecordList& List() { return mWithoutListKey ? mListWithoutKey : mLists[mListKey]; }

    // False when the record would pass the file's limit.
    bool SelectRecord(size_t index)
    {
        if (index > size_t(kPrefsMaxRecordIndex))
            return false;
        TPrefsRecordList& list = List();
        if (list.size() <= index)
            list.resize(index + 1);
        mRecord = index;
        return true;
    }

    bool Take(const TChunkContents& contents)
    {
        switch (contents.kind) {
        case EChunkKind::Install:
            mListKey = contents.text;
            mListKey.MakeLower();
            mNamedLists.insert(mListKey);
            mWithoutListKey = false;
            BeginList();
            return true;
        case EChunkKind::User: {
            // The writer numbers each list's records from 0 up, one after
            // another: an index past the next record is damage, which would
            // otherwise make records that no chunk of the file holds. In a
            // damaged file the index may be a changed one.
            if (!mSalvaging && contents.index > List().size())
                return false;
            const size_t index = !mSalvaging ? contents.index : mListBegun ? 0 : mRecord + 1;
            mListBegun = false;
            return SelectRecord(index);
        }
        case EChunkKind::KeyValue:
            // A key the record holds already begins the next record, whose
            // "USER" chunk was lost: the writer writes each key of a record
            // once.
            if (mSalvaging && RecordHolds(contents.text) && !SelectRecord(mRecord + 1))
                return false;
            // A list whose "USER" chunk is lost begins with its common
            // record, which is made rather than the value dropped.
            if (!SelectRecord(mRecord))
                return false;
            List()[mRecord][contents.text] = contents.value;
            mListBegun = false;
            return true;
        }
        return false;
    }

    // Each list begins with its common record, as the writer writes it.
    void BeginList()
    {
        mListBegun = true;
        mRecord = 0;
    }

    bool RecordHolds(const TString& key)
    {
        const TPrefsRecordList& list = List();
        return mRecord < list.size() && list[mRecord].count(key) > 0;
    }

    // A damaged chunk is passed over. One that was an install key leaves the
    // records behind it without the key of their list.
    void Drop(size_t at)
    {
        if (mData[at] != 'I')
            return;
        mWithoutListKey = true;
        BeginList();
    }

    // Records read without their list's key are the current list's when the
    // file names no other chunk of that key: each list's key is written
    // once besides the first, so that was the damaged one. Otherwise they are
    // another list's, and their players are not this copy's to take.
    void PlaceListWithoutKey()
    {
        const TString& current = mResult.firstListKey;
        if (mListWithoutKey.empty() || current.Length() == 0 || mNamedLists.count(current))
            return;
        TPrefsRecordList& list = mLists[current];
        if (list.empty())
            list = std::move(mListWithoutKey);
    }

    const TStringCipher& mCipher;
    const uint8_t* mData;
    size_t mSize;
    TPrefsLists& mLists;
    TPrefsChunkReadResult mResult;
    bool mSalvaging = false;
    TString mListKey;
    bool mWithoutListKey = false;
    TPrefsRecordList mListWithoutKey;
    std::set<TString> mNamedLists;
    size_t mRecord = 0;
    bool mListBegun = true;
    // The last search for a chunk: where it began and what it found.
    size_t mSearchedFrom = SIZE_MAX;
    size_t mFoundChunk = 0;
};

}  // namespace

TPrefsChunkReadResult ReadPrefsChunks(const TStringCipher& cipher, const uint8_t* data, size_t size, TPrefsLists& lists)
{
    return TPrefsFileReader(cipher, data, size, lists).Read();
}
