#pragma once

#include <memory>
#include <vector>

#include "core/base/String.h"
#include "game/shell/ProgressKeys.h"

struct CSpecialSprite;

// The restorer's stains, kept between visits by name, and when the picture
// counts as restored; no window. The stains are the scene's still pictures
// in its order; a saved text names those still there. Names never hold "|".
class RestorerCodec {
public:
    using TStains = std::vector<std::unique_ptr<CSpecialSprite>>;

    static constexpr const char* kNamesKey = ProgressKey::Restaurator_minigame_insert_items;
    // "1" once a text was saved.
    static constexpr const char* kSaveKey = ProgressKey::Restaurator_minigame_save;

    // The names of the stains with a picture, in their order, joined by "|"
    // ("a|b|c"); "" when none is left. A lone stain of an empty name is "|",
    // which still names it.
    static TString SaveText(const TStains& stains);
    // The stains the text names stay, in their order, and every other goes:
    // those without a picture too, as the text never names them. An empty
    // text names none, so every stain goes.
    static void Restore(const TString& text, TStains& stains);
    // No stain with a picture is left: one without a picture (an animation,
    // or a picture that is missing) can never be scraped off, so it never
    // holds the picture back.
    static bool IsRestored(const TStains& stains);
};
