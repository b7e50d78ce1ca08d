/*
 * Turns a picture file into the pixels of a device surface and builds the vertices that draw one.
 * A load settles the name's options and extension first, then decodes the picture, merges a mask
 * into its alpha and packs the rows to the surface's width. Only then does it call the virtual
 * CreateSurface and LoadFromMemory, which the display's own class supplies. The flags field is
 * shared by all these steps, so an option read from the name early on decides the later ones.
 */
#include "core/graphics/TextureData.h"

#include "core/files/VirtualFiles.h"
#include "core/graphics/Jpeg2000Decoder.h"
#include "core/graphics/JpegDecoder.h"
#include "core/graphics/PngDecoder.h"
#include "core/graphics/Renderer.h"
#include "core/runtime/AssetManager.h"
#include "core/settings/Config.h"

#include <cstring>

// Values 0 and 1 give 1, an exact power gives itself, and 600 gives 1024.
uint32_t PowerOfTwoAtLeast(uint32_t value)
{
    uint32_t side = 1;
    while (side < value)
        side *= 2;
    return side;
}

namespace {

bool Contains(const TString& text, const char* part) { return text.Find(part) >= 0; }

// One decoded picture and the decoder that must free it.
struct TDecoded {
    uint8_t* pixels = nullptr;
    uint32_t width = 0, height = 0, side = 0;
    bool alpha = false;
    void (*free)(uint8_t*) = nullptr;

    ~TDecoded()
    {
        if (pixels)
            free(pixels);
    }
};

// A file that is there but cannot be read is logged by name, as a damaged
// sound is.
bool DecodePicture(const TString& name, TDecoded& picture)
{
    const char* file = name.CStr();
    bool decoded = false;
    // The extension is looked for anywhere in the name and ".png" is tested first, so "a.jpg.png"
    // is decoded as PNG. A name with none of the three decodes nothing and is logged.
    if (Contains(name, ".png")) {
        // Set before the decoder runs, so that pixels left by a failed decode are released by the
        // matching function too.
        picture.free = FreePngPixels;
        decoded = DecodePng(file, picture.pixels, picture.width, picture.height, picture.side, picture.alpha);
    } else if (Contains(name, ".jpg")) {
        picture.free = FreeJpegPixels;
        decoded = DecodeJpeg(file, picture.pixels, picture.width, picture.height, picture.side);
    } else if (Contains(name, ".jp2")) {
        picture.free = FreeJpeg2000Pixels;
        decoded = DecodeJpeg2000(file, picture.pixels, picture.width, picture.height, picture.side, picture.alpha);
    }
    if (!decoded)
        TAssetManager::LogOnce("TTexture::Get: No valid picture file found: %s", file);
    return decoded;
}

}  // namespace

bool TTextureData::LoadImageFile(const TString& name, const TString& mask)
{
    TString file = name, options;
    // The last "?" splits the name: "hud/map.jpg?slow" gives the file "hud/map.jpg" and the
    // options "?slow".
    int question = name.FindChar('?', TString::Backwards);
    if (question >= 0) {
        options = name.Substring(question);
        file = name.Substring(0, question);
        // A slow picture is also simple: it passes the size limit below and is kept away from the
        // renderer.
        if (Contains(options, "slow"))
            flags |= kSlow | kSimple;
        if (Contains(options, "simple"))
            flags |= kSimple;
        // Clearing kAlphaFromImage stops the decoded picture from overruling the alpha asked for
        // here.
        if (Contains(options, "alpha"))
            flags = (flags & ~kAlphaFromImage) | kAlpha;
        if (Contains(options, "mipmap"))
            flags |= kMipmap;
    }

    // A name that already has an extension fails at once, which also ends the recursion. Otherwise
    // "hero?mipmap" is retried as "hero.png?mipmap" and so on, the options staying in the name
    // that is kept. A candidate that exists but fails to load does not stop the next one from
    // being tried.
    if (!FileExists(file)) {
        for (const char* extension : kPictureExtensions)
            if (Contains(file, extension))
                return false;
        for (const char* extension : kPictureExtensions)
            if (LoadImageFile(file + extension + options, mask))
                return true;
        return false;
    }
    // A mask without an extension is tried as ".jpg" before ".png". The options need no passing
    // on, since their flags are already set in this object.
    if (mask.Length() > 0 && !FileExists(mask)) {
        if (Contains(mask, ".png") || Contains(mask, ".jpg"))
            return false;
        return LoadImageFile(file, mask + ".jpg") || LoadImageFile(file, mask + ".png");
    }

    TString maskFile = mask;
    if (Contains(file, ".jpg") && !Contains(file, ".png") && IsEnabled("automergemask")) {
        // For "hero.jpg" this is "hero.mask.png"; when it exists, it replaces the mask the caller
        // gave and turns alpha on.
        TString merged = file.Substring(0, file.Find(".jpg", TString::Backwards)) + ".mask.png";
        if (FileExists(merged)) {
            maskFile = merged;
            flags = (flags & ~kAlphaFromImage) | kAlpha;
        }
    }
    TDecoded image;
    if (!DecodePicture(file, image))
        return false;
    // A JPEG has no alpha of its own: it keeps what the flags say.
    if (image.free != FreeJpegPixels && (flags & kAlphaFromImage))
        flags = image.alpha ? (flags | kAlpha) : (flags & ~kAlpha);

    if (maskFile.Length() > 0 && (Contains(maskFile, ".png") || Contains(maskFile, ".jpg"))) {
        // A mask that fails to decode fails the whole load, unlike one of a different side.
        TDecoded maskImage;
        // The mask's pixels are released at the end of this block, after its red channel has been
        // copied.
        if (!DecodePicture(maskFile, maskImage))
            return false;
        // Index i means the same pixel in both pictures only when their square sides agree; a mask
        // of another side is left out and the load goes on. Byte 2 of a pixel is red, byte 3
        // alpha.
        if (maskImage.side == image.side) {
            const size_t count = size_t(image.side) * image.side;
            for (size_t i = 0; i < count; ++i)
                image.pixels[i * 4 + 3] = maskImage.pixels[i * 4 + 2];
        }
    }

    // A simple picture never asks the renderer, so it is not made square on its account.
    TRenderer* renderer = (flags & kSimple) ? nullptr : TRenderer::GetInstance();
    const bool square = renderer && renderer->RequiresSquareTextures();
    const uint32_t surfaceW = square ? image.side : PowerOfTwoAtLeast(image.width);
    const uint32_t surfaceH = square ? image.side : PowerOfTwoAtLeast(image.height);
    // The limit applies to the rounded side: a picture 1025 pixels wide needs 2048 and is refused
    // without kSlow.
    if ((surfaceW > kMaxFastSide || surfaceH > kMaxFastSide) && !(flags & kSlow))
        return false;
    // The decoder's rows are its square side apart; the surface's, its width.
    if (surfaceW < image.side)
        for (uint32_t row = 1; row < surfaceH; ++row)
            std::memmove(image.pixels + size_t(row) * surfaceW * 4, image.pixels + size_t(row) * image.side * 4,
                         size_t(surfaceW) * 4);

    fileName = name;
    maskName = maskFile;
    const bool made = CreateSurface(surfaceW, surfaceH, false);
    // These need the size CreateSurface really gave: a picture 300 wide in a surface of 512 starts
    // at 106.
    offsetX = uint32_t((int32_t(surfaceWidth) - int32_t(image.width)) / 2);
    offsetY = uint32_t((int32_t(surfaceHeight) - int32_t(image.height)) / 2);
    // Set before LoadFromMemory, whose parameters carry only the stride and the row count.
    width = image.width;
    height = image.height;
    // A surface that could not be made waits for a restore.
    if (made)
        LoadFromMemory(surfaceW, surfaceH, reinterpret_cast<const uint32_t*>(image.pixels));
    return true;
}

bool ImageFileExists(const TString& name)
{
    // Only presence is tested, so a damaged picture still counts as existing.
    int question = name.FindChar('?');
    TString file = question >= 0 ? name.Substring(0, question) : name;
    return FileExists(file) || FileExists(file + ".jp2") || FileExists(file + ".png") || FileExists(file + ".jpg");
}

void BuildQuadVertices(const TVec2& offset, TVertex vertices[4], TVec2 corners[4], const TVec2 texCoords[2],
                       const TMat3& transform, float alpha, const TVec4& colour)
{
    // Corner k picks its u and v by these tables: corner 1 takes the right u and the top v.
    static constexpr int kCornerU[4] = {0, 1, 1, 0};
    static constexpr int kCornerV[4] = {0, 0, 1, 1};
    // The alpha parameter is used in place of the colour's fourth component.
    const TColor32 diffuse(TVec4(colour.x, colour.y, colour.z, alpha));
    for (int k = 0; k < 4; ++k) {
        // The written-back corner lacks the offset. Passing the same array again would transform
        // it twice.
        corners[k] = TransformPoint(corners[k], transform);
        vertices[k] = TVertex();
        vertices[k].position = TVec3(corners[k].x + offset.x, corners[k].y + offset.y, 0.1f);
        vertices[k].rhw = 0.5f;
        vertices[k].diffuse = diffuse;
        vertices[k].specular = TColor32(0xFF000000u);
        vertices[k].uv = TVec2(texCoords[kCornerU[k]].x, texCoords[kCornerV[k]].y);
    }
}
