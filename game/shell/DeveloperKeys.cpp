// The developer's keys: F1 shows the items' outlines, F2 picks every item
// of the scene that can be picked, F3 the next one the item list asks for.
// Picks are synthetic clicks at the items, so the scene's own click handling
// does the work.
#include <vector>

#include "core/script/ScriptValues.h"
#include "core/windows/WindowManager.h"
#include "game/scenario/GameItem.h"
#include "game/scenario/GameScenario.h"
#include "game/shell/GameMain.h"

namespace {

constexpr uint32_t kKeyF1 = 112;
constexpr uint32_t kKeyF2 = 113;
constexpr uint32_t kKeyF3 = 114;

// The key event made a left-button release at the item's centre, on the
// screen of a wide full-screen display.
void ClickAt(TPlatformEvent event, const CGameItem& item, const CGameMain::TDisplayGeometry& display)
{
    event.type = TPlatformEvent::LeftButtonUp;
    event.x = ScriptNumberToInt(item.centerX) + ScriptNumberToInt(display.extraWidth * 0.5);
    event.y = ScriptNumberToInt(item.centerY) + ScriptNumberToInt(display.extraHeight * 0.5);
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->HandleEvent(event);
}

bool IsWanted(const CGameItem& item) { return item.inScene != 0 && !item.notListed; }

}  // namespace

void CGameMain::OnDeveloperKey(TPlatformEvent event)
{
    if (!mDeveloperMode) {
        mOutlinesShown = false;
        return;
    }
    if (event.type != TPlatformEvent::KeyUp)
        return;
    switch (event.param) {
    case kKeyF1:
        mOutlinesShown = !mOutlinesShown;
        break;
    case kKeyF2:
        mAutoPickRunning = true;
        if (CGameScenario* scenario = GetActualScenario(); scenario && scenario->mSkipCallback)
            scenario->mSkipCallback(scenario->mSkipContext);
        AutoPickItems(event, 0);
        mAutoPickRunning = false;
        break;
    case kKeyF3:
        mAutoPickRunning = true;
        AutoPickItems(event, 1);
        mAutoPickRunning = false;
        break;
    default:
        break;
    }
}

void CGameMain::AutoPickItems(TPlatformEvent event, int32_t mode)
{
    CGameScenario* scenario = GetActualScenario();
    if (!scenario || scenario->mListEntries.empty())
        return;
    const bool firstOnly = mode == 1;
    // Hunt items of their own (states 3 and above) are clicked after the
    // others. A click may rebuild the scene, so the items are held by
    // position, not by pointer.
    std::vector<size_t> putAside;
    for (size_t i = scenario->mItems.size(); i-- > 0;) {
        scenario = GetActualScenario();
        if (!scenario)
            return;
        if (i >= scenario->mItems.size())
            continue;
        CGameItem& item = *scenario->mItems[i];
        const bool ownHunt = item.state >= 3 && item.state != CGameItem::kStateUnlisted;
        if (!ownHunt && (!IsWanted(item) || item.picked))
            continue;
        if (firstOnly && !scenario->IsOnItemList(item.name))
            continue;
        item.followUpOff = true;
        if (ownHunt)
            putAside.push_back(i);
        else
            ClickAt(event, item, mDisplay);
        if (firstOnly)
            break;
    }
    for (auto position = putAside.rbegin(); position != putAside.rend(); ++position) {
        scenario = GetActualScenario();
        if (!scenario || *position >= scenario->mItems.size())
            return;
        const CGameItem& item = *scenario->mItems[*position];
        if (IsWanted(item))
            ClickAt(event, item, mDisplay);
    }
}
