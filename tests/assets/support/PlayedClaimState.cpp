/*
 * Answers the conditions of the claims by looking into the game at the moment each is asked.
 * PlayedClaimState ties every condition to a helper here, and the questions about scenes mostly
 * pass through SceneNow, which prefers the loaded scenario, then the profile's record, and
 * otherwise returns null. Items in a record are named by their index in the screen's script, so
 * the script's order must be that of the record. The script names are read once per screen and
 * selection and kept; the state of play is read anew for each question.
 */
#include "tests/assets/support/PlayedClaimState.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "core/runtime/GameState.h"
#include "core/windows/Window.h"
#include "core/windows/WindowManager.h"
#include "core/windows/widgets/Text.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/scenes/museum/ScaleModel.h"
#include "game/shell/GameMain.h"
#include "game/shell/LabelText.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/ProgressKeys.h"
#include "game/shell/ScenarioRecord.h"
#include "game/shell/ScreenTable.h"
#include "tools/common/FileBytes.h"
#include "tools/scenepictures/SceneTable.h"

namespace {

// One item of a scene as the claims need it.
struct TSceneThing {
    // Empty for an item of a record that lies beyond the end of the script's list.
    std::string name;
    // Says nothing of whether the thing was found: a picked item can still be listed, so callers
    // check both.
    bool listed = false;
    bool picked = false;
    // A place that takes a carried thing of its name, nothing in it yet.
    bool emptyBox = false;
};

// What a scene holds of its items and its hunt, wherever the game keeps it.
struct TSceneNow {
    std::vector<TSceneThing> things;
    int32_t found = 0;
    int32_t huntTotal = 0;
};

// A listed item is one of the hunt (its state neither a box's nor one kept
// out of every list) that the list names.
bool IsListed(int32_t state, bool notListed)
{
    return !notListed && state != CGameItem::kStateBox && state != CGameItem::kStateUnlisted;
}

// The pointer leads into the profile manager's own records: use it at once and do not keep it
// while the game plays on. Null without a profile manager or a record of that id.
const ScenarioRecord* RecordOf(int32_t screen)
{
    CProfileManager* profiles = CProfileManager::GetInstance();
    if (!profiles)
        return nullptr;
    for (const ScenarioRecord& record : profiles->GetScenarioRecords())
        if (record.id == screen)
            return &record;
    return nullptr;
}

// Null for a scene the player has not entered.
std::unique_ptr<TSceneNow> SceneNow(int32_t screen)
{
    auto now = std::make_unique<TSceneNow>();
    CGameMain* game = CGameMain::GetInstance();
    // The live scenario comes first because its items carry their own names and their present
    // state; the record is asked only when the scene is not loaded, or there is no game object.
    if (CGameScenario* loaded = game ? game->FindLoadedScenario(screen) : nullptr) {
        for (const std::unique_ptr<CGameItem>& item : loaded->mItems)
            now->things.push_back({item->name.CStr(), IsListed(item->state, item->notListed), item->picked,
                                   item->state == CGameItem::kStateBox});
        now->found = loaded->mFoundCount;
        now->huntTotal = loaded->mHuntTotal;
        return now;
    }
    const ScenarioRecord* record = RecordOf(screen);
    if (!record)
        return nullptr;
    // The record's item at index 3 takes the script's name at index 3. Past the end of the names
    // an item stays nameless but is kept, so ListDone still counts it.
    const std::vector<std::string>& names = SceneItemNames(screen);
    for (size_t index = 0; index < record->items.size(); ++index) {
        const ItemStateRecord& item = record->items[index];
        now->things.push_back({index < names.size() ? names[index] : std::string(),
                               IsListed(item.state, item.notListed), item.picked, item.state == CGameItem::kStateBox});
    }
    now->found = record->foundCount;
    now->huntTotal = record->huntTotal;
    return now;
}

// Both the count and the items must agree: 5 found of 5 is not done while a listed thing is
// unpicked, nor is 4 of 5 with every listed thing picked. A scene with a hunt of 0 and nothing
// listed is done at once; one not entered is not.
bool ListDone(int32_t screen)
{
    const std::unique_ptr<TSceneNow> now = SceneNow(screen);
    return now && now->found >= now->huntTotal &&
           std::none_of(now->things.begin(), now->things.end(),
                        [](const TSceneThing& thing) { return thing.listed && !thing.picked; });
}

// Whether the thing still lies in the scene, or, of its places, is one
// still empty. A scene not entered holds what its script lays out, every
// place empty.
bool InSceneOrEmpty(int32_t screen, const std::string& name, bool placeEmpty)
{
    const std::unique_ptr<TSceneNow> now = SceneNow(screen);
    if (!now) {
        const std::vector<std::string>& names = placeEmpty ? SceneBoxNames(screen) : SceneItemNames(screen);
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // One match is enough: of two things with the same name, one picked, the other still answers
    // yes.
    return std::any_of(now->things.begin(), now->things.end(), [&](const TSceneThing& thing) {
        return thing.name == name && (placeEmpty ? thing.emptyBox : !thing.picked);
    });
}

bool Listed(int32_t screen, const std::string& name)
{
    CGameMain* game = CGameMain::GetInstance();
    // While the scene is loaded its own list decides, and a no from it is final; the record is not
    // asked after it.
    if (CGameScenario* loaded = game ? game->FindLoadedScenario(screen) : nullptr)
        return loaded->IsOnItemList(name.c_str());
    // A scene the saved game alone keeps lists again, as it is entered, the
    // things of its hunt drawn and not yet found; one never entered lists
    // nothing.
    const std::unique_ptr<TSceneNow> now = SceneNow(screen);
    return now && std::any_of(now->things.begin(), now->things.end(), [&](const TSceneThing& thing) {
               return thing.name == name && thing.listed && !thing.picked;
           });
}

bool OnBar(const std::string& name, bool mini)
{
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return false;
    return mini ? game->FindMiniInventoryItem(name.c_str()) != nullptr
                : game->FindInventoryItem(name.c_str()) != nullptr;
}

bool OnPan(const std::string& name)
{
    TGameState* state = TGameState::GetInstance();
    if (!state)
        return false;
    // The scale keeps its things as one text under a progress key, parsed anew at each question;
    // an empty text gives no things.
    const std::vector<std::string> things =
        ThingsOnPans(state->GetState(ProgressKey::Muzeum_Scale_minigame_insert_items).CStr());
    return std::find(things.begin(), things.end(), name) != things.end();
}

void CollectCardTitles(TWindow& window, std::vector<std::string>& titles)
{
    // A window whose flag is off ends the walk here, so titles in its children are not collected
    // either.
    if (!TWindow::ResolveInheritedFlag(&window))
        return;
    // The name alone is not enough: the kind check is what makes the cast below valid.
    if (window.GetName() == "MapDescriptionHead" && window.IsKindOf(TText::ClassId()))
        titles.emplace_back(static_cast<TText&>(window).GetText().CStr());
    for (TWindow* child : window.GetChildren())
        CollectCardTitles(*child, titles);
}

bool TitleAmong(const std::string& label, const std::vector<std::string>& titles)
{
    const std::string title = LabelText(label.c_str()).CStr();
    // An empty text never counts, or a blank title on a card would satisfy a label that has no
    // text.
    return !title.empty() && std::find(titles.begin(), titles.end(), title) != titles.end();
}

bool Card(const std::string& label) { return TitleAmong(label, CardTitlesShown()); }

std::vector<TSceneItem> ReadSceneItems(int32_t screen)
{
    const TScreenRow* row = FindScreenRow(screen);
    if (!row || !row->script)
        return {};
    // Read from the source tree's assets, not from the running game, so the list is the script's
    // own layout however far play has come.
    const std::string sources = std::string(TW_SOURCE_DIR) + "/assets";
    std::vector<uint8_t> bytes;
    std::string error;
    TSceneTable table;
    // The order matters: the bytes must be read before the table is parsed from them. Either
    // failure gives an empty list, and the error text is dropped.
    if (!ReadFileBytes(sources + "/" + row->script, bytes, error) ||
        !ReadScreenTable(sources, row->script, std::string(bytes.begin(), bytes.end()), row->Name(), table))
        return {};
    return table.items;
}

enum class EScriptItems { All, Boxes, Carried };

// The names of the screen's script's items, of all, of the places that
// take a carried thing, or of those with a picture for a bar, read once.
const std::vector<std::string>& ScriptItemNames(int32_t screen, EScriptItems which)
{
    // Callers get references into this map, which stay valid because a std::map does not move its
    // elements on insertion and nothing is erased. An empty list from a failed read is kept too
    // and not tried again.
    static std::map<std::pair<int32_t, EScriptItems>, std::vector<std::string>> read;
    const auto found = read.find({screen, which});
    if (found != read.end())
        return found->second;
    std::vector<std::string> names;
    for (const TSceneItem& item : ReadSceneItems(screen))
        if (which == EScriptItems::All || (which == EScriptItems::Boxes && item.state == CGameItem::kStateBox) ||
            (which == EScriptItems::Carried && !item.inventory.empty()))
            names.push_back(item.name);
    return read.emplace(std::make_pair(screen, which), std::move(names)).first->second;
}

}  // namespace

const std::vector<std::string>& SceneItemNames(int32_t screen) { return ScriptItemNames(screen, EScriptItems::All); }

const std::vector<std::string>& SceneBoxNames(int32_t screen) { return ScriptItemNames(screen, EScriptItems::Boxes); }

const std::vector<std::string>& SceneCarriedNames(int32_t screen)
{
    return ScriptItemNames(screen, EScriptItems::Carried);
}

const std::vector<std::string>& ThingsHandedOverByTheGame()
{
    static const std::vector<std::string> things = {"buildplan",   "profsafecetli", "oltarwin_01",
                                                    "oltarwin_02", "oltarwin_03",   "oltarwin_04"};
    return things;
}

std::vector<std::string> ThingsOnPans(const std::string& saved)
{
    // Fields count from 0: in "5|0|2|10|20|ball|0|10|20;" the kind is "2" and the lifted mark is
    // the "0" after the sprite.
    constexpr size_t kKindField = 2;
    constexpr size_t kLiftedField = 6;
    std::vector<std::string> things;
    size_t start = 0;
    // A record counts only once its ';' is there; text after the last one is ignored. The start
    // must move past the old end before the next search uses it.
    for (size_t end = saved.find(';'); end != std::string::npos; start = end + 1, end = saved.find(';', start)) {
        // Begins with one empty field so that there is always a last one to append to; two '|' in
        // a row give an empty field and later positions do not shift.
        std::vector<std::string> fields(1);
        for (size_t at = start; at < end; ++at) {
            if (saved[at] == '|')
                fields.emplace_back();
            else
                fields.back().push_back(saved[at]);
        }
        // The size is checked first, since the tests after it index the fields: at least 7 are
        // needed. A kind must be a single character, so "12" is passed over.
        if (fields.size() <= kLiftedField || fields[kKindField].size() != 1 || fields[kLiftedField] != "0")
            continue;
        // The character becomes its number, '3' giving 3. An empty name means no such thing, and
        // the record adds nothing.
        const char* name = ScaleModel::ItemName(fields[kKindField][0] - '0');
        if (*name)
            things.push_back(name);
    }
    return things;
}

std::vector<std::string> CardTitlesShown()
{
    std::vector<std::string> titles;
    TWindowManager* manager = TWindowManager::GetInstance();
    if (TWindow* root = manager ? manager->GetRootWindow() : nullptr)
        CollectCardTitles(*root, titles);
    return titles;
}

TClaimState WithCardsShown(TClaimState state, std::vector<std::string> titles)
{
    // The old function moves into the new one and is still asked first, live; the given titles
    // stay as they were at this call. The state passed in must have its card function set.
    // Wrapping can be repeated, each layer adding its titles.
    state.card = [now = std::move(state.card), titles = std::move(titles)](const std::string& label) {
        return now(label) || TitleAmong(label, titles);
    };
    return state;
}

TClaimState PlayedClaimState()
{
    // Designated initializers must follow the order in which TClaimState declares its members. The
    // functions hold no pointer to the game, so one state serves across several runs.
    return TClaimState{
        .key =
            [](const std::string& key) {
                // Looked up at each call; without a game state every key reads as empty.
                TGameState* state = TGameState::GetInstance();
                return std::string(state ? state->GetState(key.c_str()).CStr() : "");
            },
        .carried = [](const std::string& thing) { return OnBar(thing, false); },
        .listDone = ListDone,
        .entered = [](int32_t screen) { return SceneNow(screen) != nullptr; },
        .inScene = [](int32_t screen, const std::string& thing) { return InSceneOrEmpty(screen, thing, false); },
        .listed = Listed,
        .empty = [](int32_t screen, const std::string& thing) { return InSceneOrEmpty(screen, thing, true); },
        .onTray = [](const std::string& thing) { return OnBar(thing, true); },
        .onPan = OnPan,
        .card = Card,
    };
}
