/*
 * Completes a picture's name to a file that exists and gets its texture.
 */
#include "game/scenario/TextureFileWithExtension.h"

#include "core/files/VirtualFiles.h"

bool TextureFileWithExtension(TString& name)
{
    const int slash = name.FindChar('/', TString::Backwards);
    // A dot in a folder's name is no extension: "a.b/c" is still completed, "a/b.c" is not.
    if (name.FindChar('.', TString::Backwards) > slash)
        return FileExists(name);
    for (const char* extension : {".png", ".jpg"}) {
        if (FileExists(name + extension)) {
            name += extension;
            return true;
        }
    }
    return false;
}

TTexturePtr GetPictureTexture(TString name)
{
    return TextureFileWithExtension(name) ? TTexture::Get(name, 0) : nullptr;
}
