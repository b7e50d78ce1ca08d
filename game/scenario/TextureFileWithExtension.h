#pragma once

#include "core/base/String.h"

// Whether a picture of the name exists: the name with ".png" or with ".jpg"
// added, or, when it already has an extension (a "." after its last "/"),
// the name as it is. The texture loader finds the file the same way.
bool TextureFileWithExtension(const TString& name);
