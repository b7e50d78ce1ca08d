#include "core/settings/Prefs.h"

#include "core/settings/Config.h"
#include "core/files/File.h"
#include "core/files/FileSystem.h"
#include "core/base/Log.h"
#include "core/settings/PrefsXml.h"
#include "core/files/SafeFileWriter.h"
#include "core/files/VirtualFiles.h"
#include "host/system/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Longest install key that still fits one "IKEY" chunk.
constexpr uint32_t kMaxInstallKeyLength = kPrefsMaxChunkPayload - 8;

// Files the store keeps beside "prefs.dat" at most, each under its own name.
constexpr int kMaxKeptFiles = 100;

// Far beyond any store a game keeps; a larger file is damage, and is not
// taken into memory.
constexpr int64_t kMaxFileSize = int64_t(1) << 30;

// False unless every byte was read.
bool ReadWholeFile(const TString& path, std::vector<uint8_t>& bytes)
{
    std::unique_ptr<IHostFile> file = HostFiles().Open(path.CStr(), "rb");
    if (!file)
        return false;
    const int64_t length = file->Length();
    if (length < 0 || length > kMaxFileSize)
        return false;
    bytes.resize(size_t(length));
    return file->Read(bytes.data(), bytes.size()) == bytes.size();
}

// "<location>.bad", or "<location>.bad2" and up when that is taken, so that
// a file kept earlier is never overwritten; "" when every name is taken.
TString UnusedKeepingName(const TString& location)
{
    for (int n = 1; n <= kMaxKeptFiles; ++n) {
        const TString name = n == 1 ? location + ".bad" : TString::Format("%s.bad%d", location.CStr(), n);
        if (!HostFiles().Access(name.CStr(), ACCESS_EXISTS))
            return name;
    }
    return TString();
}

}  // namespace

TPrefs::TPrefs(bool writable) : mWritable(writable)
{
    mKeyText = GetConfig("encryptionkey", "");
    CreateStringCipher(mCipher, mKeyText);
    mInstallKey = GetConfig("installkey", "");
    if (mInstallKey.Length() == 0)
        mInstallKey = "unknown";
    if (mKeyText.Length() == 0)
        TraceLog("ERROR: No encryption key set before TPrefs construction!");
    Load();
}

TPrefs::~TPrefs()
{
    Save();
    DestroyStringCipher(mCipher);
}

int TPrefs::GetNumUsers() const { return mCurrent->empty() ? 0 : int(mCurrent->size()) - 1; }

TString TPrefs::GetUserString(TString key, TString defaultValue, int player) const
{
    // -2 and below wrap to large numbers and find no record.
    const uint32_t record = uint32_t(player) + 1;
    if (record >= mCurrent->size())
        return defaultValue;
    const TPrefsRecord& values = (*mCurrent)[record];
    const auto found = values.find(key);
    return found == values.end() ? defaultValue : PrefsValueText(found->second);
}

int TPrefs::GetUserInt(TString key, int defaultValue, int player) const
{
    return GetUserString(key, TString::Format("%d", defaultValue), player).ToInt();
}

bool TPrefs::SetUserString(TString key, TString value, int player, bool save)
{
    if (player < -1 || player > kPrefsMaxPlayer) {
        TraceLog("Preferences: player %d is out of range; \"%.64s\" not set", player, key.CStr());
        return false;
    }
    if (!IsStorablePref(size_t(key.Length()), size_t(value.Length()))) {
        TraceLog("Preferences: \"%.64s\" is too long to store; not set", key.CStr());
        return false;
    }
    const size_t record = size_t(player + 1);
    if (mCurrent->size() <= record)
        mCurrent->resize(record + 1);
    (*mCurrent)[record][key] = MakePrefsValue(value);
    return !save || Save();
}

bool TPrefs::SetUserInt(TString key, int value, int player, bool save)
{
    return SetUserString(key, TString::Format("%d", value), player, save);
}

void TPrefs::DeleteUser(int player)
{
    if (uint32_t(player) < uint32_t(GetNumUsers()))
        mCurrent->erase(mCurrent->begin() + player + 1);
}

TPrefs::EInstallFile TPrefs::ReadInstallFile()
{
    TFile file;
    if (!file.Open("install.txt", 0))
        return EInstallFile::Missing;
    const uint32_t length = std::min(file.Length(), kMaxInstallKeyLength);
    if (length == 0)
        return EInstallFile::Empty;
    std::vector<char> text(size_t(length) + 1, 0);
    file.Read(text.data(), length);
    mInstallKey = text.data();
    return EInstallFile::Read;
}

void TPrefs::Load()
{
    const EInstallFile installFile = ReadInstallFile();
    mInstallKey.MakeLower();
    mCurrent = &mLists[mInstallKey];

    const TString location = ResolvePath(mFileName, false);
    if (location.Length() == 0 || !HostFiles().Access(location.CStr(), ACCESS_EXISTS))
        return;
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(location, bytes)) {
        // There, but not readable (permissions, a disk error): the store
        // starts empty, and the file is moved aside before a save replaces it.
        mUnreadableFile = EUnreadableFile::Move;
        return;
    }

    if (bytes.size() >= 2 && bytes[0] == '<' && bytes[1] == '>') {
        const TPrefsXmlImportResult imported =
            ImportPrefsXml(mKeyText.Length() > 0 ? &mCipher : nullptr, bytes.data(), bytes.size(), mLists);
        if (!imported.imported || imported.dropped > 0)
            KeepBytesAtFirstSave(std::move(bytes));
        if (imported.imported && installFile == EInstallFile::Empty)
            mInstallKey = imported.firstInstallKey;
        mCurrent = &mLists[mInstallKey];
        Save();
        return;
    }

    const TPrefsChunkReadResult read = ReadPrefsChunks(mCipher, bytes.data(), bytes.size(), mLists);
    if (read.damaged)
        KeepBytesAtFirstSave(std::move(bytes));
    if (read.accepted && installFile == EInstallFile::Empty) {
        mInstallKey = read.firstListKey;
        mCurrent = &mLists[mInstallKey];
    }
}

bool TPrefs::Save()
{
    if (!mWritable)
        return false;
    std::vector<uint8_t> bytes;
    if (!WritePrefsChunks(mCipher, mInstallKey, mLists, bytes)) {
        TraceLog("Preferences: the store exceeds the limits of \"%s\"; not saved", mFileName.CStr());
        return false;
    }
    const TString location = ResolvePath(mFileName, false);
    if (location.Length() == 0)
        return false;
    if (mUnreadableFile != EUnreadableFile::None && !KeepUnreadableFile(location))
        return false;
    return WriteFileReplacing(location, bytes);
}

void TPrefs::KeepBytesAtFirstSave(std::vector<uint8_t> bytes)
{
    mUnreadableFile = EUnreadableFile::Copy;
    mUnreadableBytes = std::move(bytes);
}

// A file that could not be read whole is about to be replaced: it is kept
// beside it, so that a wrong key or a damaged file loses no player for good.
// A copy is written from its bytes, which leaves the file in place should
// the save fail; a file whose bytes could not be read is moved aside.
bool TPrefs::KeepUnreadableFile(const TString& location)
{
    IFileSystem& files = HostFiles();
    if (mUnreadableFile == EUnreadableFile::Move && !files.Access(location.CStr(), ACCESS_EXISTS)) {
        mUnreadableFile = EUnreadableFile::None;  // gone since the load: nothing to keep
        return true;
    }
    const TString keptAs = UnusedKeepingName(location);
    if (keptAs.Length() == 0) {
        TraceLog("Preferences: \"%s\" could not be read whole and no name is left to keep it under; not saved",
                 location.CStr());
        return false;
    }
    if (mUnreadableFile == EUnreadableFile::Copy) {
        if (!WriteFileReplacing(keptAs, mUnreadableBytes))
            return false;
    } else if (!files.Rename(location.CStr(), keptAs.CStr())) {
        TraceLog("Preferences: could not move \"%s\" aside (%s); not saved", location.CStr(), std::strerror(errno));
        return false;
    }
    TraceLog("Preferences: \"%s\" could not be read whole; kept it as \"%s\"", location.CStr(), keptAs.CStr());
    mUnreadableFile = EUnreadableFile::None;
    mUnreadableBytes.clear();
    return true;
}
