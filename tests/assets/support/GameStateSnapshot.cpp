/*
 * Writes the state of a running game, or of a saved one, as a sorted map from entry names to plain
 * text, so that comparing two states means comparing strings. Take and Of name their entries alike
 * and describe items through the same helpers, which lets a live snapshot stand against one made
 * from a save. TakeEntriesFrom, Diff, Entry and Progress work on the finished map and never ask
 * the game. Kinds of entries are told apart by their names alone, so a changed name in one builder
 * must be changed in the other and in the filters too.
 */
#include "tests/assets/support/GameStateSnapshot.h"

#include <cstdio>
#include <set>
#include <sstream>

#include "core/runtime/GameState.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"
#include "game/shell/ProfileManager.h"
#include "game/shell/SavedGameFile.h"

namespace {

// The quotes keep an empty text visible as "" and set a name apart from the words around it.
std::string Text(const TString& text) { return std::string("\"") + text.CStr() + "\""; }

// Only what is written here is compared: two items that differ in a field left out count as equal.
std::string Described(const SavedItem& item)
{
    std::ostringstream text;
    text << Text(item.name) << " text " << Text(item.text) << " at " << item.x << "," << item.y << " sprite "
         << Text(item.spriteName) << " layer " << item.layer << " state " << item.state << " in scene "
         << item.inScene << " action " << Text(item.effect) << " big " << Text(item.bigSpriteName) << " dialog "
         << Text(item.dialogText) << " inventory sprite " << Text(item.inventorySpriteName)
         << (item.notListed ? " unlisted" : " listed") << " slot " << item.miniSlot;
    return text.str();
}

std::string Described(const ItemStateRecord& item)
{
    std::ostringstream text;
    text << "state " << item.state << ", in scene " << item.inScene << (item.notListed ? ", unlisted" : ", listed")
         << (item.picked ? ", picked" : ", not picked") << (item.flying ? ", flying" : ", at rest");
    return text.str();
}

std::string ScenarioName(int32_t id) { return "scenario " + std::to_string(id); }

// The item's index padded, so that the entries sort in the items' order.
std::string ItemName(int32_t id, size_t index)
{
    char number[32];
    // Two digits hold the order for indexes 0 to 99: 4 becomes "04" and stays ahead of "10".
    std::snprintf(number, sizeof number, "%02zu", index);
    return ScenarioName(id) + " item " + number;
}

// A record of id 10013 with two items gives "scenario 10013", "scenario 10013 item 00" and
// "scenario 10013 item 01". Entries are assigned, so a later record of the same id overwrites an
// earlier one.
void AddRecord(std::map<std::string, std::string>& entries, const ScenarioRecord& record)
{
    std::ostringstream counters;
    counters << "found " << record.foundCount << ", counter " << record.savedCounter << ", hunt " << record.huntTotal
             << (record.helpShown ? ", help seen" : "");
    entries[ScenarioName(record.id)] = counters.str();
    for (size_t k = 0; k < record.items.size(); ++k)
        entries[ItemName(record.id, k)] = Described(record.items[k]);
}

}  // namespace

GameStateSnapshot GameStateSnapshot::Take()
{
    GameStateSnapshot snapshot;
    CGameMain* game = CGameMain::GetInstance();
    if (!game)
        return snapshot;
    auto& entries = snapshot.mEntries;
    entries["screen"] = std::to_string(game->GetActualScreen());

    // The profile manager tells which keys are saved, the game state their values; without either
    // there are no "key " entries, and the rest is still filled.
    CProfileManager* profiles = CProfileManager::GetInstance();
    TGameState* state = TGameState::GetInstance();
    if (profiles && state)
        for (const TString& key : profiles->GetSavedKeys())
            entries["key " + std::string(key.CStr())] = state->GetState(key).CStr();

    // The first null ends the bar. Each item goes through SavedItemOf so that its text matches
    // what Of writes for the same item in a save.
    for (size_t i = 0; const CGameItem* item = game->GetInventoryItem(i); ++i)
        entries["inventory " + std::to_string(i)] = Described(SavedItemOf(*item));
    for (size_t i = 0; const CGameItem* item = game->GetMiniInventoryItem(i); ++i)
        entries["mini-inventory " + std::to_string(i)] = Described(SavedItemOf(*item));

    // Ids already described from the live scenario; their records are skipped below, or AddRecord
    // would replace the present state with the recorded one.
    std::set<int32_t> loaded;
    for (size_t i = 0; const CGameScenario* scenario = game->GetScenario(i); ++i) {
        loaded.insert(scenario->mId);
        AddRecord(entries, RecordOf(*scenario));
    }
    if (profiles)
        for (const ScenarioRecord& record : profiles->GetScenarioRecords())
            if (!loaded.count(record.id))
                AddRecord(entries, record);
    return snapshot;
}

GameStateSnapshot GameStateSnapshot::Of(const SavedGame& saved)
{
    GameStateSnapshot snapshot;
    auto& entries = snapshot.mEntries;
    for (const auto& [key, value] : saved.keys)
        entries["key " + std::string(key.CStr())] = value.CStr();
    for (size_t i = 0; i < saved.inventory.size(); ++i)
        entries["inventory " + std::to_string(i)] = Described(saved.inventory[i]);
    for (size_t i = 0; i < saved.miniInventory.size(); ++i)
        entries["mini-inventory " + std::to_string(i)] = Described(saved.miniInventory[i]);
    return snapshot;
}

void GameStateSnapshot::TakeEntriesFrom(const GameStateSnapshot& other, const std::string& prefix)
{
    // Own entries go first, so that one the other side lacks disappears as well. Searching back
    // from position 0 tests the beginning only: "inventory " does not match "mini-inventory 0".
    std::erase_if(mEntries, [&](const auto& entry) { return entry.first.rfind(prefix, 0) == 0; });
    for (const auto& [name, value] : other.mEntries)
        if (name.rfind(prefix, 0) == 0)
            mEntries[name] = value;
}

std::string GameStateSnapshot::Diff(const GameStateSnapshot& after) const
{
    // The names of both sides together, so that an entry only one side has still gets its line.
    std::set<std::string> names;
    for (const auto& [name, value] : mEntries)
        names.insert(name);
    for (const auto& [name, value] : after.mEntries)
        names.insert(name);
    std::ostringstream lines;
    for (const std::string& name : names) {
        const auto before = mEntries.find(name), now = after.mEntries.find(name);
        const bool inBefore = before != mEntries.end(), inAfter = now != after.mEntries.end();
        if (inBefore && inAfter && before->second == now->second)
            continue;
        lines << name << ": " << (inBefore ? before->second : "none") << " -> " << (inAfter ? now->second : "none")
              << "\n";
    }
    return lines.str();
}

std::string GameStateSnapshot::Entry(const std::string& name) const
{
    const auto found = mEntries.find(name);
    return found == mEntries.end() ? "" : found->second;
}

std::string GameStateSnapshot::Progress() const
{
    std::string lines;
    for (const auto& [name, value] : mEntries) {
        // The spaces matter: "scenario 10013 item 04" is left out, "scenario 10013" with its
        // counts stays.
        if (name == "screen" || name.find(" item ") != std::string::npos)
            continue;
        lines += name + ": " + value + "\n";
    }
    return lines;
}
