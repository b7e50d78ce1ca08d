#pragma once
#include "core/base/String.h"

#include <cstdint>
#include <vector>

// The player folder's stored files (the preference store, the saved games)
// as they are read whole or not at all, and kept aside when they cannot be
// used: a damaged file goes to "<file>.bad" (or "<file>.bad2" and up, never
// over an earlier one, and never twice with the same bytes), so that nothing
// a player could still want is lost to the save that replaces it.

// How a stored file was read. A file the system would not open or read
// (no permission, a folder or a FIFO at its name, a disk error) is no damaged
// file: its bytes may be whole, so it is left where it is. A file far beyond
// any the game keeps (1 GiB) is damage, and is not taken into memory.
enum class EFileReading { Whole, Missing, Refused, Oversized };

// A symbolic link at the name is followed: one that leads to no file (a
// drive not mounted) is refused as a file that cannot be read, so that
// nothing replaces it unseen.
struct TFileReading {
    EFileReading outcome = EFileReading::Missing;
    // The system's reason (errno) for a refused file.
    int error = 0;
    // Where a symbolic link at the name leads; "" when the name is no link.
    TString linkTarget;
};

// Every byte of the file into bytes, or why not.
TFileReading ReadWholeFile(const TString& path, std::vector<uint8_t>& bytes);

// Why a file was refused, in words the player and the log are told
// ("permission denied"; "it is a link to "/mnt/games/prefs.dat", where there
// is no file").
TString RefusalCause(const TFileReading& reading);

// Names beside a file for what is kept of it: "<location><suffix>" for n 1,
// then "<location><suffix>2" and up to kMaxNamesBeside.
constexpr int kMaxNamesBeside = 100;
TString NameBeside(const TString& location, const char* suffix, int n);

// The first name beside the location that nothing stands at (not even a
// link that leads nowhere); "" when every one is taken.
TString FreeNameBeside(const TString& location, const char* suffix);

// The system's words for an error, lower-cased ("permission denied"; "it
// is a folder").
TString SystemCause(int error);

// "<location>.bad", or "<location>.bad2" and up to "<location>.bad100" when
// that is taken; "" (errno EMLINK) when every name is taken, which is
// remembered for the run.
TString UnusedKeepingName(const TString& location);

// Keeps the bytes of a damaged file beside it, once: a kept file there that
// already holds the same bytes (the same damage met by an earlier start) is
// their keeping name, and nothing new is made; else they are written to the
// first unused keeping name. The name they are kept under; "" (errno at the
// cause, EMLINK when every name is taken) when they could not be kept.
TString KeepDamagedBytes(const TString& location, const std::vector<uint8_t>& bytes);

// A file that could not be kept aside in this run because every name for it
// was taken, and still is; "" when there is none.
TString FileWithoutKeepingName();

// Moves the file to its keeping name and gives that name; "" (logged, errno
// at the cause, EMLINK when every name is taken) when it could not be moved.
TString MoveDamagedFileAside(const TString& location);
