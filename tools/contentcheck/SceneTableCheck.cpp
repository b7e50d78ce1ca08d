/*
 * Compares a scene's table with the scenario the loader built from it and gathers each mismatch as
 * a "place: what" string. Check notes the scene's name, copies the loader's warnings, then goes
 * through the items, decorations, places, sounds and help. Table rows are read again where the
 * scenario alone cannot show that something was passed over, as with a missing layer or
 * decoration. CheckNames compares the names gathered so far, so it belongs after the last Check or
 * AddScene. Complaints pile up in one list that is not cleared between tables.
 */
#include "tools/contentcheck/SceneTableCheck.h"

#include <algorithm>
#include <cctype>

#include "core/runtime/Platform.h"
#include "core/settings/StringTable.h"
#include "core/windows/WindowStyle.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/SceneList.h"
#include "game/scenario/TextureFileWithExtension.h"
#include "tools/common/ScriptTokens.h"

namespace {

// What the string table answers for a label it lacks.
constexpr const char* kMissingText = "#####";

// Log lines of the loader and of the texture, sound and animation loading
// it calls that tell of something it could not load.
constexpr const char* kWarningMarks[] = {"CGameScenario::", "TSound::Get", "TAssetMap::", "TTexture::",
                                         "No valid", "Failed to", "Error loading", "Lua error", "Lua Error"};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Lower(std::string text)
{
    // The unsigned char parameter keeps bytes above 0x7f, as in UTF-8 text, from reaching tolower
    // as negative values, for which its behaviour is undefined.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Text(const TString& text) { return text.CStr(); }

}  // namespace

std::string TSceneTableCheck::TablePlace(const std::string& file, const std::string& text)
{
    std::vector<TScriptToken> tokens;
    std::string error;
    // A tokenizing error is not passed on: the search runs over the tokens that were delivered,
    // and if none matches the bare file name is the answer.
    TokenizeScript(file, text, tokens, error);
    for (const TScriptToken& token : tokens) {
        if (token.Is(TScriptToken::Name, "scenarioID"))
            return file + ":" + std::to_string(token.line);
    }
    return file;
}

bool TSceneTableCheck::IsLoaderWarning(const std::string& line)
{
    // The marks are matched anywhere in the line and with their case, which is why "Lua error" and
    // "Lua Error" are separate entries.
    return std::any_of(std::begin(kWarningMarks), std::end(kWarningMarks),
                       [&line](const char* mark) { return line.find(mark) != std::string::npos; });
}

void TSceneTableCheck::Complain(const std::string& place, const std::string& what)
{
    mComplaints.push_back(place + ": " + what);
}

void TSceneTableCheck::Check(const TWindowStyle& table, const CGameScenario& scenario, const std::string& place,
                             const std::vector<std::string>& loaderLog)
{
    AddScene(scenario, place);
    // Each matching line makes its own complaint, so a warning logged twice is told twice.
    for (const std::string& line : loaderLog) {
        if (IsLoaderWarning(line))
            Complain(place, "the loader warns: " + line);
    }
    CheckItems(table, scenario, place);
    CheckDecorations(table, scenario, place);
    CheckPlacesAndSounds(scenario, place);
    CheckHelp(scenario, place);
}

void TSceneTableCheck::AddScene(const CGameScenario& scenario, const std::string& place)
{
    // mName stands in only when mScenarioName is empty. If both are empty the scene is still
    // stored, and CheckNames skips it.
    const TString name = scenario.mScenarioName.Length() > 0 ? scenario.mScenarioName : scenario.mName;
    mScenes.push_back({Text(name), place});
}

void TSceneTableCheck::CheckLabel(const std::string& label, const std::string& what, const std::string& place)
{
    // An empty label or one that begins with "#" is never looked up. This also covers an item
    // named "#2", whose label is empty once CheckItems has cut it at the "#".
    if (label.empty() || label[0] == '#')
        return;
    TPlatform* platform = TPlatform::GetInstance();
    const TStringTable* strings = platform ? platform->GetStringTable() : nullptr;
    // With no platform or no string table each label that gets here counts as missing, so a check
    // run too early complains instead of passing unnoticed.
    if (!strings || strings->GetString(label.c_str()) == TString(kMissingText))
        Complain(place, what + ": no label " + Quoted(label) + " in the string table");
}

void TSceneTableCheck::CheckItems(const TWindowStyle& table, const CGameScenario& scenario, const std::string& place)
{
    // The loader makes one item a row, in the rows' order.
    size_t row = 0;
    // The list only counts the rows here; what is checked comes from the item with the same index.
    // The row number must therefore grow with every Next, without skipping any.
    for (TSceneList list(table, "ItemList", 12); list.Next(); ++row) {
        // This keeps the index inside mItems. With 5 rows and 3 items, rows 0 to 2 are checked,
        // row 3 gives one complaint, and the walk ends there.
        if (row >= scenario.mItems.size()) {
            Complain(place, "the loader made " + std::to_string(scenario.mItems.size()) + " items of more rows");
            return;
        }
        const CGameItem& item = *scenario.mItems[row];
        const std::string what = "item " + Quoted(Text(item.name));
        // The mark counts anywhere in the name, not only at its end.
        const bool shadow = item.name.Find("_shd") >= 0;
        // A picture is missing only when the item names one and the pointer is still null; an item
        // with an empty picture name passes. The big and inventory pictures follow the same rule.
        if (item.spriteName.Length() > 0 && !item.sceneSprite)
            Complain(place, what + ": no picture " + Quoted("images/sprites/" + Text(item.spriteName)));
        if (item.bigSpriteName.Length() > 0 && !item.bigSprite)
            Complain(place, what + ": no big picture " + Quoted("images/big_sprites/" + Text(item.bigSpriteName)));
        if (item.inventorySpriteName.Length() > 0 && !item.inventorySprite) {
            // The folder serves the message alone: it shows where the picture of a box item or of
            // any other item belongs.
            const char* folder = item.state == CGameItem::kStateBox ? "images/effects/" : "images/inventorysiluet/";
            Complain(place, what + ": no inventory picture " + Quoted(folder + Text(item.inventorySpriteName)));
        }
        // Tooltips and the item list name an item by the text of its name
        // up to a "#".
        if (!shadow && item.state != CGameItem::kStateUnlisted) {
            const std::string name = Text(item.name);
            // "lamp#2" is looked up as "lamp". Without a "#", find gives npos and substr keeps the
            // whole name.
            CheckLabel(name.substr(0, name.find('#')), what, place);
        }
        // This test stands outside the one above, so the text of a shadow or an unlisted item is
        // checked as well.
        if (item.effect == "show")
            CheckLabel(Text(item.dialogText), what + " shows a text that has", place);
    }
}

void TSceneTableCheck::CheckDecorations(const TWindowStyle& table, const CGameScenario& scenario,
                                        const std::string& place)
{
    // Counts only the rows that name a file, to stay in step with mBgLayers. For rows "a", "" and
    // "b" the entries looked at are 0 and 1, and the number in a complaint is this count, not the
    // row.
    size_t layer = 0;
    for (TSceneList list(table, "BGlayers", 4); list.Next();) {
        const TString file = list.GetString(1);
        if (file.Length() == 0)
            continue;
        if (layer >= scenario.mBgLayers.size() || !scenario.mBgLayers[layer])
            Complain(place, "background layer " + std::to_string(layer) + ": no picture " + Quoted(Text(file)));
        ++layer;
    }
    for (TSceneList list(table, "sprites", 5); list.Next();) {
        TString file = list.GetString(0);
        // Only rows with 0 in column 4 are looked up by file name; a row with 1 there is covered
        // just by the count below.
        if (file.Length() > 0 && list.GetInt(4) == 0 && !TextureFileWithExtension(file))
            Complain(place, "decoration: no picture " + Quoted(Text(file)));
    }
    size_t rowsWithFiles = 0;
    // Each row that has a file and a 0 or 1 in column 4 adds one. The total must equal the number
    // of layered sprites, so a surplus is told as well as a lack.
    for (TSceneList list(table, "sprites", 5); list.Next();)
        rowsWithFiles += list.GetString(0).Length() > 0 && (list.GetInt(4) == 0 || list.GetInt(4) == 1);
    if (scenario.mLayeredSprites.size() != rowsWithFiles)
        Complain(place, "decorations: " + std::to_string(scenario.mLayeredSprites.size()) + " of " +
                            std::to_string(rowsWithFiles) + " loaded");
    for (const std::unique_ptr<CSpecialAnim>& anim : scenario.mSpecialAnims) {
        // The loader also looks for one frame past the count; the
        // animations play the count.
        const size_t wanted = size_t(std::max(anim->frameCount, 0));
        // The clamp above matters because a negative count would become a huge size_t; as 0 it
        // asks for no frames. Frames beyond the wanted number are accepted.
        if (anim->frames.size() < wanted)
            Complain(place, "animation " + Quoted(Text(anim->name)) + ": " + std::to_string(anim->frames.size()) +
                                " of " + std::to_string(wanted) + " frames");
    }
    for (const std::unique_ptr<CSpecialSprite>& sprite : scenario.mSpecialSprites) {
        // Only the pointer that belongs to the sprite's kind is tested; the other one may be null.
        if (sprite->animated ? !sprite->animSprite : !sprite->sprite)
            Complain(place, std::string(sprite->animated ? "animated sprite " : "sprite ") +
                                Quoted(Text(sprite->name)) + ": nothing loaded");
    }
}

void TSceneTableCheck::CheckPlacesAndSounds(const CGameScenario& scenario, const std::string& place)
{
    for (const std::unique_ptr<CUseablePlace>& usable : scenario.mPlaces) {
        if (usable->image.Length() == 0)
            continue;
        const bool play = Lower(Text(usable->action)) == "play";
        // An animated place counts as loaded once its width is above zero. Any other place needs
        // both a sprite and a texture in it, since a sprite object can exist without a texture.
        // The action is compared in lower case, so "Play" is an animation too.
        const bool loaded = play ? usable->animWidth > 0 : usable->sprite && usable->sprite->GetTexture();
        if (!loaded)
            Complain(place, "place " + Quoted(Text(usable->name)) + ": no " + (play ? "animation " : "picture ") +
                                Quoted(Text(usable->image)));
    }
    for (const std::unique_ptr<CScenarioSound>& sound : scenario.mSounds) {
        if (!sound->sound)
            Complain(place, "sound " + Quoted(Text(sound->name)) + ": no sound " + Quoted(Text(sound->file)));
    }
}

void TSceneTableCheck::CheckHelp(const CGameScenario& scenario, const std::string& place)
{
    // Help is optional: a scene with none passes, while help lacking both texts gets two
    // complaints.
    if (!scenario.mHelp)
        return;
    if (scenario.mHelp->label.Length() == 0)
        Complain(place, "help without a title (a \"_Label\" label)");
    if (scenario.mHelp->headline.Length() == 0)
        Complain(place, "help without a headline (a \"_HeadLine\" label)");
}

void TSceneTableCheck::CheckNames()
{
    for (const TScene& scene : mScenes) {
        if (scene.name.empty())
            continue;
        // Every ordered pair is tried, because either name of a pair may be the beginning of the
        // other.
        for (const TScene& other : mScenes) {
            if (&other == &scene || other.name.empty())
                continue;
            // Case is ignored, and rfind from position 0 can match only at the start. "Attic" and
            // "atticNight" give one complaint, at the table of "atticNight". For equal names the
            // addresses decide: both scenes are elements of mScenes, so the lower address is the
            // one added first.
            const std::string shorter = Lower(scene.name), longer = Lower(other.name);
            // An equal pair is told once, at the second table.
            if (longer.rfind(shorter, 0) == 0 && (shorter != longer || &scene < &other))
                Complain(other.place, "scene name " + Quoted(other.name) + " begins with " + Quoted(scene.name) +
                                          " of " + scene.place);
        }
    }
}
