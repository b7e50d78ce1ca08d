// The restorer's saved names as the game state hands them back: reading
// keeps only stains the scene has, in the scene's order, never one without a
// picture; what our own writer makes of the result reads back to the same
// stains and the same text.
//
// Bytes: the first byte says which of eight stains have a picture (bit i for
// stain i, named "s0" to "s7", one "s3" twice), the rest is the text.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/graphics/Sprite.h"
#include "game/scenario/SpecialSprite.h"
#include "game/scenes/library/RestorerCodec.h"

namespace {

constexpr int kStains = 8;

RestorerCodec::TStains Scene(uint8_t pictured)
{
    RestorerCodec::TStains stains;
    for (int i = 0; i < kStains; ++i) {
        auto stain = std::make_unique<CSpecialSprite>();
        stain->name = TString::Format("s%d", i == kStains - 1 ? 3 : i);
        if (pictured & (1u << i))
            stain->sprite = TSprite::Create(0);
        stains.push_back(std::move(stain));
    }
    return stains;
}

bool SameStains(const RestorerCodec::TStains& a, const RestorerCodec::TStains& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i]->name != b[i]->name)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const RestorerCodec::TStains scene = Scene(data[0]);
    RestorerCodec::TStains stains = Scene(data[0]);
    TString text;
    text.Assign(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));
    RestorerCodec::Restore(text, stains);
    // What stays is the scene's, in its order, each with its picture.
    size_t next = 0;
    for (const auto& stain : stains) {
        if (!stain->sprite)
            std::abort();
        while (next < scene.size() && !(scene[next]->sprite && scene[next]->name == stain->name))
            ++next;
        if (next++ == scene.size())
            std::abort();
    }
    const TString saved = RestorerCodec::SaveText(stains);
    RestorerCodec::TStains again = Scene(data[0]);
    RestorerCodec::Restore(saved, again);
    if (!SameStains(again, stains) || RestorerCodec::SaveText(again) != saved)
        std::abort();
    if (RestorerCodec::IsRestored(stains) != stains.empty())
        std::abort();
    return 0;
}
