#include "tools/contentcheck/ReferenceRules.h"

// Add a row here when the game or a window reads a new key or function
// that names a file, a label, or a name matched by its beginning.

using K = TReferenceKind;

const std::vector<TKeyRule>& KeyRules()
{
    static const std::vector<TKeyRule> rules = {
        {"image", K::Picture},       {"bgimage", K::Picture},
        {"mask", K::Picture},        {"sound", K::Sound},
        {"rolloversound", K::Sound}, {"scenario_Music", K::Sound},
        {"altfont", K::Font},        {"label", K::Label},
        {"dialogTxt", K::Label},     {"scenario_Name", K::ScenarioName},
    };
    return rules;
}

const std::vector<TListRule>& ListRules()
{
    static const std::vector<TListRule> rules = {
        {"graphics", 1, {{1, K::Picture}}},
        {"font", 3, {{1, K::Font}}},
        // The main menu's background layers: image, unused, x, y, tag.
        {"layers", 5, {{1, K::Picture}}},
        // Scenes: layer number, file, x, y.
        {"BGlayers", 4, {{2, K::Picture}}},
        // Scenes: file, x, y, layer, kind (a still or an animation); the
        // notes book: image, x, y, layer.
        {"sprites", 5, {{1, K::Visual}}},
        {"specialSprites", 6, {{2, K::Picture}}},
        {"specialSpritesAnim", 5, {{2, K::Animation}}},
        {"scenario_BgEffect_List", 2, {{2, K::Sound}}},
        // Places: left, top, right, bottom, name, action, target, image, layer.
        {"useable_place", 9, {{7, K::Script}, {8, K::Visual}}},
        {"SplashList",
         8,
         {{1, K::SplashName},
          {2, K::SplashItem},
          {3, K::SplashNext},
          {5, K::ScriptList},
          {6, K::TextConfig},
          {7, K::Sound},
          {8, K::Sound}}},
        // Particle effects, 14 values each: the script and the start and stop sounds.
        {"particles", 14, {{2, K::ParticleScript}, {12, K::Sound}, {13, K::Sound}}},
    };
    return rules;
}

const std::vector<TCallRule>& CallRules()
{
    static const std::vector<TCallRule> rules = {
        {"GetString", 1, K::Label},           {"SetBitmap", 2, K::Picture},    {"ReadFile", 1, K::Script},
        {"SwapToModal", 1, K::Script},        {"DoModal", 1, K::Script},       {"DisplayDialog", 1, K::Script},
        {"SwapComixScreen", 1, K::Script},    {"SwapMapScreen", 1, K::Script}, {"SwapScenarioByComix", 1, K::Script},
        {"AddTextNotesContent", 2, K::Label}, {"AttachContent", 2, K::Label},  {"AddImageNotesContent", 2, K::Picture},
    };
    return rules;
}

const std::vector<TRequiredName>& RequiredNames()
{
    static const std::vector<TRequiredName> names = {
        {K::Script, "scripts/mainloop.lua"},
        {K::Script, "scripts/saveAndQuit.lua"},
        {K::Script, "scripts/splashwindow.lua"},
        {K::Picture, "images/backgrounds/main/cursors/main_cursor"},
        {K::Picture, "images/backgrounds/main/cursors/cursor"},
        {K::Animation, "anims/mainbtn"},
        {K::Sound, "audio/music/mainmenu.ogg"},
        {K::Sound, "audio/sfx/sfx_typing_01.ogg"},
        {K::Sound, "audio/sfx/sfx_typing_02.ogg"},
        {K::Sound, "audio/sfx/sfx_typing_03.ogg"},
        {K::Sound, "audio/sfx/sfx_typing_04.ogg"},
        {K::Font, "fonts/default.mvec"},
        {K::Font, "images/fonts/insula.mvec"},
        {K::Font, "images/fonts/comic.mvec"},
        {K::Label, "windowtitle"},
        {K::Label, "welcome"},
        {K::Label, "popupcontinue"},
        {K::Label, "StartingLetterClose"},
        {K::Label, "map_left_items"},
        {K::Label, "list_and"},
        {K::Label, "item_no_use"},
        {K::Label, "museum_room_back_hall"},
        {K::Label, "museum_room_reception"},
        {K::Label, "museum_room_ixtlacoya"},
        {K::Label, "museum_room_storage"},
        {K::Label, "museum_room_chamber"},
        {K::Label, "museum_room_ferrand"},
        {K::Label, "museum_room_library"},
        {K::Label, "museum_room_dark_room"},
        {K::Label, "map01_back_hall_door"},
        {K::Label, "map01_back_hall_passed"},
        {K::Label, "map01_ferrand_case"},
        {K::Label, "map01_ixtlacoya_stone"},
        {K::Label, "maps_not_entered"},
        {K::Label, "map01_ferrand_title"},
        {K::Label, "map01_ixtlacoya_title"},
        {K::Label, "map01_chamber_title"},
        {K::Label, "map01_storage_room_title"},
        {K::Label, "map01_bibliotheque_title"},
    };
    return names;
}
