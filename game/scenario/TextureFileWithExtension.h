#pragma once

#include "core/base/String.h"
#include "core/graphics/Texture.h"

// Whether a picture of the name exists, and its file name: the name with
// ".png", else with ".jpg", or, when it already has an extension (a "."
// after its last "/"), the name as it is. On success the name becomes the
// file's; otherwise it stays as it was.
bool TextureFileWithExtension(TString& name);

// The texture of the picture the name completes to; empty, without a log
// line, when there is no such file.
TTexturePtr GetPictureTexture(TString name);
