/*
 * Loads fonts on first request and keeps them by name. A named file is tried first, then the
 * default file, then the built-in image. Returned pointers belong to the cache, so Clear leaves
 * them dangling.
 */
#include "core/graphics/FontCache.h"

#include <vector>

#include "core/base/Log.h"
#include "core/files/File.h"
#include "core/graphics/BuiltinFont.h"

namespace {

TFontCache* gInstance = nullptr;

std::unique_ptr<TVecFont> MakeFont(std::vector<uint8_t> image)
{
    auto font = std::make_unique<TVecFont>();
    if (!font->Load(std::move(image)))
        return nullptr;
    return font;
}

std::unique_ptr<TVecFont> MakeBuiltinFont()
{
    const std::span<const uint8_t> image = GetBuiltinFontImage();
    return MakeFont({image.begin(), image.end()});
}

// Null when the file cannot be opened or holds no font.
std::unique_ptr<TVecFont> LoadFontFile(const TString& name)
{
    TFile file;
    if (!file.Open(name, kReadBinary))
        return nullptr;
    file.Seek(0, kSeekEnd);
    std::vector<uint8_t> image(file.Length());
    file.Seek(0, kSeekStart);
    // Cut to the bytes really read, so a short read does not pass trailing zeros to the font
    // loader.
    image.resize(file.Read(image.data(), uint32_t(image.size())));
    file.Close();
    return MakeFont(std::move(image));
}

}  // namespace

TFontCache* TFontCache::GetInstance() { return gInstance; }

void TFontCache::SetInstance(TFontCache* cache) { gInstance = cache; }

const TVecFont* TFontCache::GetFont(const TString& name)
{
    const auto found = mFonts.find(name);
    if (found != mFonts.end())
        return found->second.get();

    std::unique_ptr<TVecFont> font;
    if (name == kBuiltinFontName) {
        font = MakeBuiltinFont();
    } else {
        font = LoadFontFile(name);
        if (!font)
            font = LoadFontFile(kDefaultFontFile);
        if (!font)
            font = MakeBuiltinFont();
    }
    if (!font)
        TraceLog("Font not found: %s", name.CStr());
    // A null result is stored too, so a failing name is tried and logged once until Clear; a
    // fallback font is likewise kept under the requested name.
    return (mFonts[name] = std::move(font)).get();
}

void TFontCache::Clear() { mFonts.clear(); }
