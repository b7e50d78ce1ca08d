// The saved-game reader over any bytes: no crash or over-read, memory
// bounded by the input, a rejected file leaves the game as it was, and
// whatever it accepts writes back to bytes that read the same, and not at
// all with a byte changed at places spread over them.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/shell/SavedGameFile.h"

namespace {

// Places of a written file changed in turn.
constexpr size_t kChangedPlaces = 16;

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

bool SameItem(const SavedItem& a, const SavedItem& b)
{
    // Floats compare by their bytes: a NaN read must come back as itself.
    return a.name == b.name && a.text == b.text && std::memcmp(&a.x, &b.x, sizeof a.x) == 0 &&
           std::memcmp(&a.y, &b.y, sizeof a.y) == 0 && a.spriteName == b.spriteName && a.layer == b.layer &&
           a.state == b.state && a.inScene == b.inScene && a.effect == b.effect && a.bigSpriteName == b.bigSpriteName &&
           a.dialogText == b.dialogText && a.inventorySpriteName == b.inventorySpriteName &&
           a.notListed == b.notListed && a.miniSlot == b.miniSlot;
}

bool SameGame(const SavedGame& a, const SavedGame& b)
{
    if (a.owner.has_value() != b.owner.has_value() ||
        (a.owner && (a.owner->playerName != b.owner->playerName || a.owner->gameMark != b.owner->gameMark)))
        return false;
    if (a.keys != b.keys || a.screen != b.screen || a.screenAgain != b.screenAgain || a.hintCharge != b.hintCharge ||
        a.records.size() != b.records.size() || a.inventory.size() != b.inventory.size() ||
        a.miniInventory.size() != b.miniInventory.size())
        return false;
    for (size_t i = 0; i < a.records.size(); ++i) {
        const ScenarioRecord &ra = a.records[i], &rb = b.records[i];
        if (ra.id != rb.id || ra.foundCount != rb.foundCount || ra.savedCounter != rb.savedCounter ||
            ra.huntTotal != rb.huntTotal || ra.helpShown != rb.helpShown || ra.items.size() != rb.items.size())
            return false;
        for (size_t k = 0; k < ra.items.size(); ++k) {
            const ItemStateRecord &ia = ra.items[k], &ib = rb.items[k];
            if (ia.state != ib.state || ia.inScene != ib.inScene || ia.notListed != ib.notListed ||
                ia.picked != ib.picked || ia.flying != ib.flying)
                return false;
        }
    }
    for (size_t i = 0; i < a.inventory.size(); ++i)
        if (!SameItem(a.inventory[i], b.inventory[i]))
            return false;
    for (size_t i = 0; i < a.miniInventory.size(); ++i)
        if (!SameItem(a.miniInventory[i], b.miniInventory[i]))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SavedGame game;
    game.keys.emplace_back("before", "kept");
    game.screen = 7;
    TString error;
    if (!DecodeSavedGame(data, size, game, error)) {
        Check(error.Length() > 0);
        Check(game.keys.size() == 1 && game.keys[0].first == "before" && game.screen == 7);
        return 0;
    }
    // Every record read took bytes of the input.
    Check(game.keys.size() <= size / 8);
    // The checksum and its letters, and the letters and the help marks'
    // count a file before them lacked.
    std::vector<uint8_t> written = EncodeSavedGame(game);
    Check(written.size() <= size + 16);
    SavedGame again;
    Check(DecodeSavedGame(written.data(), written.size(), again, error));
    Check(SameGame(game, again));
    Check(EncodeSavedGame(again) == written);
    for (size_t n = 0; n < kChangedPlaces; ++n) {
        const size_t at = written.size() * n / kChangedPlaces;
        written[at] ^= uint8_t(1 << (n % 8));
        Check(!DecodeSavedGame(written.data(), written.size(), again, error));
        written[at] ^= uint8_t(1 << (n % 8));
    }
    return 0;
}
