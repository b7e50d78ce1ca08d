#include "game/scenario/TextureFileWithExtension.h"

#include "core/files/VirtualFiles.h"

bool TextureFileWithExtension(const TString& name)
{
    const int slash = name.FindChar('/', TString::Backwards);
    if (name.FindChar('.', TString::Backwards) > slash)
        return FileExists(name);
    return FileExists(name + ".png") || FileExists(name + ".jpg");
}
