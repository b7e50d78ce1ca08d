#pragma once
#include "core/base/String.h"

#include <cstdint>
#include <vector>

// A symbolic link at the name of a stored file of the player folder (the
// players' file, a saved game), as a player makes one to keep the file on
// another drive. It is followed to read the file, but never written through
// nor lost: a file written at its name takes the link's place, and the link
// is kept beside it as "<file>.link" (or "<file>.link2" and up), so that
// the file it leads to stays as it was and the way to it is still there.

// Where the symbolic link at the location leads, as an absolute path (a
// relative link taken from the location's folder); "" when the location is
// no symbolic link.
TString LinkTargetAt(const TString& location);

// Keeps a symbolic link at the location beside it under a name of its own,
// leading where it leads, before the name is written or removed, and logs
// it. True when no link is there or it was kept; false (logged, errno at the
// cause: EMLINK when no name was left for it) when it could not be made: the
// name must then be left as it is.
bool KeepLinkAside(const TString& location);

// Replaces the stored file whole (WriteFileReplacing), a link at its name
// kept aside first; false (logged, errno at the cause) when the link could
// not be kept, and nothing is written then, or the write failed.
bool ReplaceStoredFile(const TString& location, const std::vector<uint8_t>& bytes);
