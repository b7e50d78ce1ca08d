#include "core/settings/Prefs.h"

#include "core/settings/Config.h"
#include "core/files/File.h"
#include "core/files/FileSystem.h"
#include "core/base/Log.h"
#include "core/settings/PrefsDamagedFile.h"
#include "core/settings/PrefsXml.h"
#include "core/files/SafeFileWriter.h"
#include "core/files/VirtualFiles.h"
#include "core/settings/StoredFileLink.h"
#include "host/system/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Longest install key that still fits one "IKEY" chunk.
constexpr uint32_t kMaxInstallKeyLength = kPrefsMaxChunkPayload - 8;
// The copy of the file written beside it.
constexpr const char* kCopySuffix = ".backup";

// Whether what was found at a name is no regular file (a folder, a FIFO, a
// device, a socket, a link loop, or a link to one of them): it can never be
// read as the file, whatever else may come of it.
bool IsNoRegularFile(const TFileReading& reading)
{
    return reading.outcome == EFileReading::Refused &&
           (reading.error == EISDIR || reading.error == ENXIO || reading.error == ELOOP);
}

// ""<path>" is a folder", ""<path>" is a link to "<target>", which is not a
// regular file": the refusal's words ("it is ...") said of the path.
TString NoRegularFileWords(const TString& path, const TFileReading& reading)
{
    return "\"" + path + "\" " + RefusalCause(reading).Substring(3);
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
    const int highest = mPlayerLimit < 0 ? kPrefsMaxPlayer : std::min(mPlayerLimit - 1, GetNumUsers());
    if (player < -1 || player > highest) {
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

void TPrefs::RemoveUserValue(const TString& key, int player)
{
    const uint32_t record = uint32_t(player) + 1;
    if (record < mCurrent->size())
        (*mCurrent)[record].erase(key);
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

    const TString location = GetLocation();
    if (location.Length() == 0)
        return;
    std::vector<uint8_t> bytes;
    const TFileReading reading = ReadWholeFile(location, bytes);
    if (reading.outcome == EFileReading::Missing) {
        ReadCopyOfMissingFile(location, installFile);
        return;
    }
    if (reading.outcome != EFileReading::Whole) {
        TakeUnreadFile(location, reading);
        if (reading.outcome == EFileReading::Oversized) {
            TPrefsChunkReadResult read;
            TPrefsLists lists;
            ReadCopyOfDamagedFile(location, read, lists);
            TakeReadLists(installFile, read, lists);
        }
        return;
    }
    mLinkTarget = reading.linkTarget;
    if (mLinkTarget.Length() > 0)
        TraceLog("Preferences: \"%s\" is a link to \"%s\"; the players are read there, and saved in the game's own "
                 "folder from now on",
                 location.CStr(), mLinkTarget.CStr());

    if (bytes.size() >= 2 && bytes[0] == '<' && bytes[1] == '>') {
        const TPrefsXmlImportResult imported =
            ImportPrefsXml(mKeyText.Length() > 0 ? &mCipher : nullptr, bytes.data(), bytes.size(), mLists);
        if (!imported.imported || imported.dropped > 0)
            KeepBytesAtFirstSave(std::move(bytes));
        if (imported.imported)
            SelectReadList(installFile, imported.firstInstallKey);
        mStoredLists = mLists;
        Save();
        return;
    }

    TPrefsLists lists;
    TPrefsChunkReadResult read = ReadPrefsChunks(mCipher, bytes.data(), bytes.size(), lists);
    if (read.damaged) {
        KeepBytesAtFirstSave(std::move(bytes));
        ReadCopyOfDamagedFile(location, read, lists);
    }
    TakeReadLists(installFile, read, lists);
}

void TPrefs::TakeReadLists(EInstallFile installFile, const TPrefsChunkReadResult& read, TPrefsLists& lists)
{
    if (read.accepted) {
        for (auto& [key, list] : lists)
            mLists[key] = std::move(list);
        SelectReadList(installFile, read.firstListKey);
    }
    mStoredLists = mLists;
}

// The copy written beside the file at each save stands in for a damaged or
// missing file when it reads whole: it holds every player as the last save
// left them. A copy damaged too may still hold what the file lost, so it is
// kept aside as the file is before a save writes over it; one the system
// would not let the store read may be whole, and is left as a refused file
// is.
bool TPrefs::ReadWholeCopy(const TString& copy, TPrefsChunkReadResult& read, TPrefsLists& lists)
{
    std::vector<uint8_t> bytes;
    const TFileReading reading = ReadWholeFile(copy, bytes);
    if (reading.outcome == EFileReading::Oversized)
        mUnreadableCopy.way = EKeeping::Move;
    if (reading.outcome == EFileReading::Refused && !IsNoRegularFile(reading)) {
        mRefusalCause = "its copy \"" + copy + "\" cannot be read: " + RefusalCause(reading);
        TraceLog("ERROR: the preference file's copy \"%s\" could not be read (%s); it is left as it is, and nothing "
                 "is saved in this run",
                 copy.CStr(), RefusalCause(reading).CStr());
    }
    if (reading.outcome != EFileReading::Whole)
        return false;
    TPrefsLists fromCopy;
    const TPrefsChunkReadResult copyRead = ReadPrefsChunks(mCipher, bytes.data(), bytes.size(), fromCopy);
    if (!copyRead.accepted || copyRead.damaged) {
        mUnreadableCopy = {EKeeping::Copy, std::move(bytes), false};
        return false;
    }
    read = copyRead;
    lists = std::move(fromCopy);
    return true;
}

void TPrefs::ReadCopyOfDamagedFile(const TString& location, TPrefsChunkReadResult& read, TPrefsLists& lists)
{
    TPrefsChunkReadResult copyRead;
    TPrefsLists fromCopy;
    if (!ReadWholeCopy(location + kCopySuffix, copyRead, fromCopy))
        return;
    TraceLog("Preferences: \"%s\" could not be read whole; its copy \"%s%s\" is read instead", location.CStr(),
             location.CStr(), kCopySuffix);
    read = copyRead;
    read.damaged = true;
    lists = std::move(fromCopy);
}

// A file removed (by the player, or another program) leaves its copy, which
// the first save would otherwise write over with an empty list.
void TPrefs::ReadCopyOfMissingFile(const TString& location, EInstallFile installFile)
{
    const TString copy = location + kCopySuffix;
    TPrefsChunkReadResult read;
    TPrefsLists lists;
    if (ReadWholeCopy(copy, read, lists)) {
        TraceLog("Preferences: \"%s\" is missing; its copy \"%s\" is read instead", location.CStr(), copy.CStr());
        mCopyReadForMissingFile = copy;
    } else {
        mListMissing = mRefusalCause.Length() == 0;
    }
    TakeReadLists(installFile, read, lists);
}

namespace {

bool HasPlayers(const TPrefsLists& lists, const TString& key)
{
    const auto found = lists.find(key);
    return found != lists.end() && found->second.size() > 1;
}

}  // namespace

// The players follow the user, not the folder the program runs from: moved
// or rebuilt elsewhere, the program finds no list under its folder's key,
// and takes the list the file names first (the one in use at the last save)
// or else the first other list that holds players. An install file names
// its list itself; an empty one, the list the file names first, unless the
// file was too damaged to name it.
void TPrefs::SelectReadList(EInstallFile installFile, const TString& firstListKey)
{
    if (installFile == EInstallFile::Empty && firstListKey.Length() > 0) {
        mInstallKey = firstListKey;
    } else if (installFile != EInstallFile::Read && !HasPlayers(mLists, mInstallKey)) {
        TString withPlayers;
        if (HasPlayers(mLists, firstListKey)) {
            withPlayers = firstListKey;
        } else {
            for (const auto& [key, list] : mLists) {
                if (list.size() > 1) {
                    withPlayers = key;
                    break;
                }
            }
        }
        if (withPlayers.Length() > 0) {
            // The folder's own list, made empty at the start of the load,
            // leaves no trace in the file.
            if (mLists[mInstallKey].empty())
                mLists.erase(mInstallKey);
            TraceLog("Preferences: no players under \"%s\"; the players of \"%s\" are taken", mInstallKey.CStr(),
                     withPlayers.CStr());
            mInstallKey = withPlayers;
        }
    }
    mCurrent = &mLists[mInstallKey];
}

bool TPrefs::SaveFailed(const TString& cause)
{
    mSaveFailure = cause;
    return false;
}

// An owner that stopped writing knows every write would fail: none is
// tried, and the log is spared a line per save.
bool TPrefs::Save()
{
    if (mWritingStopped)
        return SaveFailed("writing is stopped for this run");
    if (!mWritable)
        return SaveFailed("the store only reads");
    if (mRefusalCause.Length() > 0)
        return SaveFailed("nothing is written over a file that cannot be read (" + mRefusalCause + ")");
    std::vector<uint8_t> bytes;
    if (!WritePrefsChunks(mCipher, mInstallKey, mLists, bytes)) {
        TraceLog("Preferences: the store exceeds the limits of \"%s\"; not saved", mFileName.CStr());
        return SaveFailed("what is to be saved exceeds the limits of the file");
    }
    const TString location = GetLocation();
    if (location.Length() == 0)
        return SaveFailed("there is no folder for the file");
    const TString unkept = KeepUnreadableFile(location, mUnreadableFile, mKeptFileName);
    if (unkept.Length() > 0)
        return SaveFailed(unkept);
    if (!WriteCopy(location + kCopySuffix, bytes))
        return false;
    if (!ReplaceStoredFile(location, bytes))
        return SaveFailed(SystemCause(errno));
    mStoredLists = mLists;
    mSaveFailure = TString();
    return true;
}

// The copy stands in for the file once the file is damaged or missing, so
// it must never be older than the file: it is written first, and a copy
// that could not be written is removed. Without a copy the file is still
// read as far as it goes. False only when an older copy is left that could
// not be removed, or the copy that stood in for a missing file could not be
// kept aside for its owner. A damaged copy, which never stands in for the
// file, is written over only once it is kept, and left as it is when it
// could not be; so is whatever is at the name that can never be read as a
// copy (a folder, a FIFO), which no save tries to write over.
bool TPrefs::WriteCopy(const TString& copy, const std::vector<uint8_t>& bytes)
{
    const bool keepingLoadedCopy = mUnreadableCopy.readWhole;
    TString keptAs;
    const TString unkept = KeepUnreadableFile(copy, mUnreadableCopy, keptAs);
    if (keptAs.Length() > 0 && mCopyReadForMissingFile.Length() > 0)
        mKeptFileName = keptAs;
    if (unkept.Length() > 0) {
        if (keepingLoadedCopy)
            return SaveFailed(unkept);
        LeaveCopyOut(unkept);
        return true;
    }
    if (HostFiles().IsFolder(copy.CStr()) && LinkTargetAt(copy).Length() == 0) {
        LeaveCopyOut("\"" + copy + "\" is a folder");
        return true;
    }
    if (ReplaceStoredFile(copy, bytes)) {
        mCopyLeftOutCause = TString();
        return true;
    }
    const TString cause = SystemCause(errno);
    if (HostFiles().Remove(copy.CStr()) || !HostFiles().Access(copy.CStr(), ACCESS_EXISTS)) {
        TraceLog("Preferences: the old copy \"%s\" is removed, as the new one could not be written: an older copy "
                 "must not stand in for the file",
                 copy.CStr());
        mCopyLeftOutCause = "\"" + copy + "\" could not be written (" + cause + ")";
        return true;
    }
    std::vector<uint8_t> held;
    const TFileReading there = ReadWholeFile(copy, held);
    if (IsNoRegularFile(there)) {
        LeaveCopyOut(NoRegularFileWords(copy, there));
        return true;
    }
    TraceLog("Preferences: the copy \"%s\" could be neither written nor removed; the file is not saved, so that "
             "the copy is not older than it",
             copy.CStr());
    return SaveFailed("the copy \"" + copy + "\" can be neither written nor removed (" + cause + ")");
}

// Told once while the cause stays the same: most saves of a run would say
// it again.
void TPrefs::LeaveCopyOut(const TString& cause)
{
    if (std::strcmp(cause.CStr(), mCopyLeftOutCause.CStr()) != 0)
        TraceLog("Preferences: the file is saved without its copy: %s", cause.CStr());
    mCopyLeftOutCause = cause;
}

namespace {

// The players' records only: a player's key in a common record is damage,
// and leads nowhere.
std::vector<TString> ValuesOf(const TPrefsLists& lists, const TString& key)
{
    std::vector<TString> values;
    for (const auto& [installKey, list] : lists) {
        for (size_t player = 1; player < list.size(); ++player) {
            const TPrefsRecord& record = list[player];
            const auto found = record.find(key);
            if (found != record.end())
                values.push_back(PrefsValueText(found->second));
        }
    }
    return values;
}

}  // namespace

std::vector<TString> TPrefs::GetValuesInEveryList(const TString& key) const { return ValuesOf(mLists, key); }

bool TPrefs::FileHolds(const TString& key, const TString& value) const
{
    const std::vector<TString> values = ValuesOf(mStoredLists, key);
    return std::any_of(values.begin(), values.end(),
                       [&](const TString& held) { return std::strcmp(held.CStr(), value.CStr()) == 0; });
}

TString TPrefs::GetLocation() const { return ResolvePath(mFileName, false); }

void TPrefs::KeepBytesAtFirstSave(std::vector<uint8_t> bytes)
{
    mUnreadableFile = {EKeeping::Copy, std::move(bytes), false};
}

// The copy that stood in for a missing file is what was loaded: it is the
// one kept.
void TPrefs::KeepLoadedFileAside()
{
    if (IsKeepingLoadedFile() || mRefusalCause.Length() > 0)
        return;
    const TString location = GetLocation();
    if (location.Length() == 0)
        return;
    const bool copyLoaded = mCopyReadForMissingFile.Length() > 0;
    std::vector<uint8_t> bytes;
    const TFileReading reading = ReadWholeFile(copyLoaded ? mCopyReadForMissingFile : location, bytes);
    if (reading.outcome == EFileReading::Whole)
        (copyLoaded ? mUnreadableCopy : mUnreadableFile) = {EKeeping::Copy, std::move(bytes), true};
    else if (!copyLoaded)
        TakeUnreadFile(location, reading);
}

// A file the system refused may hold whole players, and only its owner can
// let the game read it: it is left as it is, and nothing replaces it in this
// run. One too large to be the game's is damaged, and moved aside.
void TPrefs::TakeUnreadFile(const TString& location, const TFileReading& reading)
{
    if (reading.outcome == EFileReading::Oversized) {
        mUnreadableFile.way = EKeeping::Move;
    } else if (reading.outcome == EFileReading::Refused) {
        mRefusalCause = RefusalCause(reading);
        TraceLog("ERROR: the preference file \"%s\" could not be read (%s); it is left as it is, and not saved over "
                 "in this run",
                 location.CStr(), mRefusalCause.CStr());
    }
}

// A file that could not be read whole (or whose players its owner could not
// use) is about to be replaced: it is kept beside it, so that a wrong key or
// a damaged file loses no player for good. A copy is written from its
// bytes, which leaves the file in place should the save fail, unless a kept
// file holds them already; a file whose bytes could not be read is moved
// aside. "" when there was nothing to keep or it was kept (keptAs then
// names where); else why it could not be, in words for the player.
TString TPrefs::KeepUnreadableFile(const TString& location, TUnreadableFile& file, TString& keptAs)
{
    if (file.way == EKeeping::None)
        return TString();
    if (file.way == EKeeping::Move && !HostFiles().Access(location.CStr(), ACCESS_EXISTS)) {
        file = TUnreadableFile();  // gone since the load: nothing to keep
        return TString();
    }
    const TString kept =
        file.way == EKeeping::Move ? MoveDamagedFileAside(location) : KeepDamagedBytes(location, file.bytes);
    const char* what = file.readWhole ? "was read, but its players could not all be used" : "could not be read whole";
    if (kept.Length() == 0) {
        const int error = errno;
        TraceLog("Preferences: \"%s\" %s, and could not be kept; not written over", location.CStr(), what);
        return "the damaged file \"" + location + "\" could not be kept aside (" +
               (error == EMLINK ? TString("every name for a kept copy is taken") : SystemCause(error)) + ")";
    }
    TraceLog("Preferences: \"%s\" %s; kept it as \"%s\"", location.CStr(), what, kept.CStr());
    keptAs = kept;
    file = TUnreadableFile();
    return TString();
}
