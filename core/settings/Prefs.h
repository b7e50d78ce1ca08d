#pragma once
#include "core/settings/PrefCipher.h"
#include "core/settings/PrefsDamagedFile.h"
#include "core/settings/PrefsFile.h"
#include "core/base/String.h"

#include <cstdint>
#include <vector>

// The encrypted preference store: one common record and one record per
// player, each a set of text values by key, kept in "user:prefs.dat".
// Records are grouped in lists by install key, so that copies of the game
// installed in different places that share one user folder can keep
// separate player lists in the one file; a copy whose key has no players
// takes the players of the list in use before (the players follow the user
// when the program moves). Player -1 names the common record.
//
// Saving writes "prefs.dat.tmp" beside the file and renames it over
// "prefs.dat", so a failed or interrupted save leaves the old file whole;
// the same bytes go to the copy "prefs.dat.backup" first, and a copy that
// could not be written is removed, so that the copy is never older than the
// file. Something at the copy's name that is no regular file (a folder, a
// FIFO) can never be read as the copy: the save goes on without one. A file
// that could not be read whole (an empty one included, and one too large
// to be the store's) is read from that copy when the copy is whole, else as
// far as it reads; so is a missing file, whose whole copy stands in for it
// (the next save writes both again). A file that could not be read whole is
// kept as "prefs.dat.bad" (or "prefs.dat.bad2" and up, never over an
// earlier one, and not again where a kept file holds its bytes already)
// before the first save replaces it, and so is a damaged copy beside a
// damaged or missing file ("prefs.dat.backup.bad").
// A file the system would not let the store open or read is no
// damaged one: it is left where it is, the store starts empty and saves
// nothing in this run; so is a link at its name that leads to no file, and
// so is a copy that was to stand in for the file and could not be read (a
// copy that is no regular file aside). A link that leads to a file is read,
// and kept beside the file by the first save, which writes the file in the
// link's place (StoredFileLink.h): what it leads to is never written over.
// Main thread only.
class TPrefs {
public:
    // Keys the cipher from the "encryptionkey" setting, takes the install key
    // from the "installkey" setting and loads the file.
    explicit TPrefs(bool writable);
    // Saves when writable.
    ~TPrefs();
    TPrefs(const TPrefs&) = delete;
    TPrefs& operator=(const TPrefs&) = delete;

    // Players in the current list.
    int GetNumUsers() const;

    TString GetUserString(TString key, TString defaultValue, int player) const;
    // The value as a decimal integer; text that is no number gives 0.
    int GetUserInt(TString key, int defaultValue, int player) const;

    // Sets the value, adding records up to the player's, and saves when asked.
    // Refused (false, logged, nothing changed) for players outside -1..1023
    // (or the limit below) and for keys and values too long for the file.
    bool SetUserString(TString key, TString value, int player, bool save);
    bool SetUserInt(TString key, int value, int player, bool save);

    // For an owner whose players are made one at a time up to a count, and
    // who drops any other record when it reads the file: the setters then
    // refuse a player at or beyond the count, or past the next new one, so
    // that nothing is stored that the next start would lose.
    void LimitPlayers(int count) { mPlayerLimit = count; }

    // Removes the player's record: the players behind move down one. Does not
    // save.
    void DeleteUser(int player);
    // Drops the key from the record of the player (-1: the common record).
    // Does not save.
    void RemoveUserValue(const TString& key, int player);

    // Reads "install.txt" and the file (the constructor does).
    void Load();
    // Writes the whole file; false when it was not written (not writable,
    // writing stopped, a failed write, a store beyond the file's limits, a
    // damaged old file that could not be kept, a file that was refused, a
    // copy that could be neither written nor removed).
    bool Save();
    // Why the last save failed, in words for the player: the system's reason
    // ("no space left on device", "permission denied"), or "the copy
    // "<path>" can be neither written nor removed (permission denied)", "the
    // damaged file "<path>" could not be kept aside (...)"; "" after a save
    // that succeeded, and before any save.
    const TString& GetSaveFailure() const { return mSaveFailure; }
    // From now on every save (the destructor's too) returns false at once,
    // logging nothing and trying no write: for an owner that knows every
    // write into the folder would fail (another copy of the game holds it).
    void StopWriting() { mWritingStopped = true; }
    // Why the last save kept no copy beside the file: ""<path>" is a
    // folder", ""<path>" is not a regular file", or why the copy could not be
    // written when the old one was removed instead; "" when it wrote one.
    const TString& GetCopyLeftOutCause() const { return mCopyLeftOutCause; }

    // The file as loaded (the copy, when it stood in for a missing file) is
    // kept beside it by the next save, as a file that could not be read
    // whole is: for a reader that finds the records make no sense. Nothing
    // when there is no file.
    void KeepLoadedFileAside();
    // A loaded file waits for the next save to keep it.
    bool IsKeepingLoadedFile() const
    {
        return mUnreadableFile.way != EKeeping::None ||
               (mCopyReadForMissingFile.Length() > 0 && mUnreadableCopy.way != EKeeping::None);
    }
    // Where a save of this store kept the damaged file (or the copy that
    // stood in for a missing one); "" while none was.
    const TString& GetKeptFileName() const { return mKeptFileName; }
    // Where the copy read in place of a missing file is; "" when the file
    // was there, or no whole copy was.
    const TString& GetCopyReadForMissingFile() const { return mCopyReadForMissingFile; }
    // The file was missing and no copy could stand in for it: the list is
    // lost, or never was. False without a player folder, and when the copy
    // could not be read (GetRefusalCause), which may still hold it.
    bool IsListMissing() const { return mListMissing; }
    // Why the file (or the copy that was to stand in for it) could not be
    // opened or read ("permission denied"; "its copy "<path>" cannot be
    // read: permission denied"), which keeps the store from saving in this
    // run; "" when nothing refused it.
    const TString& GetRefusalCause() const { return mRefusalCause; }
    // Where the file is on disk; "" without a player folder.
    TString GetLocation() const;
    // Where the file read was a symbolic link to; "" when it was none.
    const TString& GetLinkTarget() const { return mLinkTarget; }

    // The values held under the key in every record of every list, the
    // lists of other install keys included.
    std::vector<TString> GetValuesInEveryList(const TString& key) const;
    // Whether a record of the file, as this store last read or wrote it,
    // holds the value under the key: what the next start finds, unless a
    // save comes first.
    bool FileHolds(const TString& key, const TString& value) const;

private:
    enum class EInstallFile { Missing, Empty, Read };
    EInstallFile ReadInstallFile();
    // The list of the file that becomes current, once it is read.
    void SelectReadList(EInstallFile installFile, const TString& firstListKey);
    void ReadCopyOfDamagedFile(const TString& location, TPrefsChunkReadResult& read, TPrefsLists& lists);
    void ReadCopyOfMissingFile(const TString& location, EInstallFile installFile);
    // True when the copy reads whole; one that does not is kept for the
    // next save to keep aside, or refuses the store its saves.
    bool ReadWholeCopy(const TString& copy, TPrefsChunkReadResult& read, TPrefsLists& lists);
    // The lists read become the store's, and what the file holds.
    void TakeReadLists(EInstallFile installFile, const TPrefsChunkReadResult& read, TPrefsLists& lists);
    void KeepBytesAtFirstSave(std::vector<uint8_t> bytes);
    void TakeUnreadFile(const TString& location, const TFileReading& reading);
    // A file that could not be read whole, until the first save keeps it:
    // from its bytes, or by moving it when they could not be read. One that
    // read whole is kept when its owner could not use its records.
    enum class EKeeping { None, Copy, Move };
    struct TUnreadableFile {
        EKeeping way = EKeeping::None;
        std::vector<uint8_t> bytes;
        bool readWhole = false;
    };
    TString KeepUnreadableFile(const TString& location, TUnreadableFile& file, TString& keptAs);
    bool WriteCopy(const TString& copy, const std::vector<uint8_t>& bytes);
    void LeaveCopyOut(const TString& cause);
    // False, with the cause kept for GetSaveFailure.
    bool SaveFailed(const TString& cause);

    TStringCipher mCipher;
    TPrefsLists mLists;
    // The lists as the file holds them.
    TPrefsLists mStoredLists;
    TPrefsRecordList* mCurrent = nullptr;
    TString mKeyText;
    TString mFileName = "user:prefs.dat";
    TString mInstallKey;
    bool mWritable = false;
    // -1: players up to the file's limit.
    int mPlayerLimit = -1;
    TUnreadableFile mUnreadableFile;
    // The file's copy, when the file was damaged and the copy could not
    // stand in for it.
    TUnreadableFile mUnreadableCopy;
    TString mKeptFileName;
    TString mRefusalCause;
    TString mLinkTarget;
    TString mCopyReadForMissingFile;
    bool mListMissing = false;
    bool mWritingStopped = false;
    TString mSaveFailure;
    TString mCopyLeftOutCause;
};
