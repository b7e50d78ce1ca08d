#pragma once

#include <map>
#include <memory>

#include "core/base/String.h"
#include "core/graphics/VecFont.h"

// The vector fonts by name, each loaded once and kept until Clear. A name
// whose file is missing or is no font gets "fonts/default.mvec" and then the
// built-in font, cached under the asked name, so its file is looked for only
// once. Main thread only.
class TFontCache {
public:
    // The built-in font's name; it never touches the file system.
    static constexpr const char* kBuiltinFontName = "__DEFAULT";
    // The default font file, also the layout's fallback for characters a
    // font lacks.
    static constexpr const char* kDefaultFontFile = "fonts/default.mvec";

    TFontCache() = default;
    TFontCache(const TFontCache&) = delete;
    TFontCache& operator=(const TFontCache&) = delete;

    // The platform's cache; null while no platform has installed one.
    static TFontCache* GetInstance();
    static void SetInstance(TFontCache* cache);

    // The cached font, or one loaded now. Null only when not even the
    // built-in font could be made ("Font not found: %s" is logged once; the
    // null entry stays). The font lives until Clear.
    const TVecFont* GetFont(const TString& name);
    // Frees every font.
    void Clear();

private:
    std::map<TString, std::unique_ptr<TVecFont>> mFonts;
};
