/*
 * Holds the game marks, deleted file names and told texts, and moves them to and from one binary
 * file. Read hands the file's bytes to Decode, which passes a memory over only when every check on
 * them holds. Remember, ForgetPlayer and SetTold work on the object alone and raise mChanged;
 * nothing reaches the disk until Save writes everything anew. Encode and Decode must agree byte
 * for byte, so a change to one needs the same change in the other.
 */
#include "game/shell/PlayersMemory.h"

#include <algorithm>
#include <cstring>

#include "core/base/Log.h"
#include "core/files/VirtualFiles.h"
#include "core/settings/PrefsDamagedFile.h"
#include "core/settings/StoredFileLink.h"
#include "game/shell/PlayerFolderGames.h"

namespace {

// Has no terminating zero, so it is copied and compared by its length of 4.
constexpr char kMagic[4] = {'T', 'W', 'P', 'M'};
// Decode takes this number alone: files written under another one read as no memory.
constexpr uint32_t kVersion = 1;
// No home makes more marks, nor tells more things, nor has longer names.
constexpr uint32_t kMaxEntries = 65536;
constexpr uint32_t kMaxText = 4096;

// Letter case counts: "Anna" and "anna" are two texts.
bool SameText(const TString& a, const TString& b) { return std::strcmp(a.CStr(), b.CStr()) == 0; }

// Lowest byte first on every machine: 258 goes out as 2, 1, 0, 0.
void PutWord(std::vector<uint8_t>& out, uint32_t word)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(uint8_t(word >> shift));
}

void PutText(std::vector<uint8_t>& out, const char* text, size_t length)
{
    PutWord(out, uint32_t(length));
    out.insert(out.end(), text, text + length);
}

// Walks over bytes it does not own, which must outlive it. Each read checks mLeft before Skip, as
// the unsigned count would wrap below zero. After a failed read the position may have moved, so
// the caller must give up.
class TReader {
public:
    TReader(const uint8_t* data, size_t size) : mData(data), mLeft(size) {}

    bool Word(uint32_t& word)
    {
        if (mLeft < 4)
            return false;
        word = uint32_t(mData[0]) | uint32_t(mData[1]) << 8 | uint32_t(mData[2]) << 16 | uint32_t(mData[3]) << 24;
        Skip(4);
        return true;
    }
    bool Text(std::string& text)
    {
        uint32_t length = 0;
        // The length is held against mLeft before memchr looks at the bytes. A zero inside is
        // refused because Decode passes the texts on through c_str(), which would cut them short
        // there.
        if (!Word(length) || length > kMaxText || length > mLeft || std::memchr(mData, 0, length) != nullptr)
            return false;
        text.assign(reinterpret_cast<const char*>(mData), length);
        Skip(length);
        return true;
    }
    bool Byte(uint8_t& byte)
    {
        if (mLeft < 1)
            return false;
        byte = mData[0];
        Skip(1);
        return true;
    }
    bool Count(uint32_t& count) { return Word(count) && count <= kMaxEntries; }
    bool AtEnd() const { return mLeft == 0; }

private:
    void Skip(size_t count)
    {
        mData += count;
        mLeft -= count;
    }

    const uint8_t* mData;
    size_t mLeft;
};

TString Location() { return PlayerFolderLocation(TPlayersMemory::kFileName); }

}  // namespace

TPlayersMemory TPlayersMemory::Read()
{
    TPlayersMemory memory;
    std::vector<uint8_t> bytes;
    const TString location = Location();
    if (location.Length() == 0 || ReadWholeFile(location, bytes).outcome != EFileReading::Whole)
        return memory;
    if (!Decode(bytes.data(), bytes.size(), memory)) {
        TraceLog("ERROR: the players' memory \"%s\" does not read; the start knows nothing of it", location.CStr());
        memory = TPlayersMemory();
    }
    return memory;
}

bool TPlayersMemory::Save()
{
    // Nothing to write counts as success: DeleteUser takes false as a reason to keep the player.
    if (!mChanged)
        return true;
    const TString location = Location();
    if (location.Length() == 0 || !ReplaceStoredFile(location, Encode())) {
        TraceLog("ERROR: the players' memory \"%s\" could not be written", location.CStr());
        return false;
    }
    // A failed write leaves mChanged set, so the next Save tries again.
    mChanged = false;
    mKnown = true;
    return true;
}

// The pointer leads into mMarks and may dangle once Remember adds another mark.
const TPlayersMemory::TMark* TPlayersMemory::Find(const TString& mark) const
{
    if (mark.Length() == 0)
        return nullptr;
    const auto found =
        std::find_if(mMarks.begin(), mMarks.end(), [&](const TMark& held) { return SameText(held.mark, mark); });
    return found == mMarks.end() ? nullptr : &*found;
}

void TPlayersMemory::Remember(const TString& mark, const TString& playerName, const TString& fileName)
{
    if (mark.Length() == 0)
        return;
    // A mark has one entry, changed in place. A deleted entry keeps the name and file it was
    // deleted with, and equal values raise no write.
    TMark* held = const_cast<TMark*>(Find(mark));
    if (!held) {
        mMarks.push_back({mark, playerName, fileName, false});
        mChanged = true;
    } else if (!held->deleted && (!SameText(held->playerName, playerName) || !SameText(held->fileName, fileName))) {
        held->playerName = playerName;
        held->fileName = fileName;
        mChanged = true;
    }
}

void TPlayersMemory::ForgetPlayer(const TString& mark, const TString& playerName, const TString& fileName)
{
    if (mark.Length() > 0) {
        // Adds a mark not yet held, so the Find below cannot return null.
        Remember(mark, playerName, fileName);
        TMark* held = const_cast<TMark*>(Find(mark));
        // Looks at the old value before it is set: forgetting a mark twice asks for no second
        // write.
        mChanged = mChanged || !held->deleted;
        held->deleted = true;
    }
    // Held with or without a mark; FreeSaveFileName passes over the names held here.
    if (fileName.Length() > 0 && mDeletedFiles.insert(fileName.CStr()).second)
        mChanged = true;
}

bool TPlayersMemory::IsDeletedMark(const TString& mark) const
{
    const TMark* held = Find(mark);
    return held && held->deleted;
}

bool TPlayersMemory::IsDeletedFile(const TString& fileName) const { return mDeletedFiles.count(fileName.CStr()) > 0; }

void TPlayersMemory::SetTold(std::set<std::string> told)
{
    // Only a thing newly told is worth a write: one no longer so is
    // dropped with the next write.
    const bool added =
        std::any_of(told.begin(), told.end(), [&](const std::string& thing) { return !mTold.count(thing); });
    // With {a, b} held, a told of {a} asks for no write, while {a, c} does.
    mTold = std::move(told);
    mChanged = mChanged || added;
}

std::vector<uint8_t> TPlayersMemory::Encode() const
{
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    PutWord(out, kVersion);
    PutWord(out, uint32_t(mMarks.size()));
    for (const TMark& held : mMarks) {
        out.push_back(held.deleted ? 1 : 0);
        for (const TString* text : {&held.mark, &held.playerName, &held.fileName})
            PutText(out, text->CStr(), size_t(text->Length()));
    }
    // Nothing in the file names the two sets: their order alone tells them apart.
    for (const std::set<std::string>* texts : {&mDeletedFiles, &mTold}) {
        PutWord(out, uint32_t(texts->size()));
        for (const std::string& text : *texts)
            PutText(out, text.data(), text.size());
    }
    return out;
}

bool TPlayersMemory::Decode(const uint8_t* data, size_t size, TPlayersMemory& memory)
{
    memory = TPlayersMemory();
    // Filled apart from the caller's memory, so a failure halfway leaves that one empty.
    TPlayersMemory read;
    // The size check comes first: it keeps memcmp inside the data and size - 4 from wrapping.
    if (size < 8 || std::memcmp(data, kMagic, 4) != 0)
        return false;
    TReader reader(data + 4, size - 4);
    uint32_t version = 0, count = 0;
    if (!reader.Word(version) || version != kVersion || !reader.Count(count))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t deleted = 0;
        std::string mark, name, file;
        // An empty mark could never be found again, and of two equal marks Find would reach only
        // the first, so either one fails the whole file.
        if (!reader.Byte(deleted) || deleted > 1 || !reader.Text(mark) || mark.empty() || !reader.Text(name) ||
            !reader.Text(file) || read.Find(mark.c_str()))
            return false;
        read.mMarks.push_back({mark.c_str(), name.c_str(), file.c_str(), deleted == 1});
    }
    for (std::set<std::string>* texts : {&read.mDeletedFiles, &read.mTold}) {
        if (!reader.Count(count))
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            std::string text;
            if (!reader.Text(text))
                return false;
            texts->insert(std::move(text));
        }
    }
    // Bytes left over mean this is not what Encode wrote.
    if (!reader.AtEnd())
        return false;
    read.mKnown = true;
    memory = std::move(read);
    return true;
}
