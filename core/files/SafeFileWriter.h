#pragma once
#include "core/base/String.h"

#include <cstdint>
#include <vector>

// Replaces a file on disk so that a crash, a full disk or any failed step
// leaves either the old file or the new one whole, never a mix: the bytes go
// to "<path>.tmp" in the same folder, are synced to the disk, and only then
// is that file renamed over path. The temporary file is always made new:
// whatever was at its name is cleared away first (a link, never its target;
// a folder with content moved aside, and told in the log), and nothing is
// ever written through a link. Missing folders are made. On failure the
// temporary file is removed, one line is logged, false is returned with
// errno at the cause (the first step that failed), and path keeps its old
// content. path is a real path (a resolved location), not a virtual name.
bool WriteFileReplacing(const TString& path, const std::vector<uint8_t>& bytes);
