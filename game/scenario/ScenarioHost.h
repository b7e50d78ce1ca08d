#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/base/String.h"
#include "core/base/Vector.h"

class CGameItem;
class CGameScenario;

// What the scene model asks of the game object that owns it: the flags it
// reads, the two inventories a pick fills, the loaded scenarios, the pick's
// points, the run log and the save after a scene is entered. The game object
// installs itself while it exists; until then the scene model asks nothing.
class IScenarioHost {
public:
    virtual ~IScenarioHost() = default;

    // Null while no game object exists.
    static IScenarioHost* GetInstance();
    static void SetInstance(IScenarioHost* host);

    // Flags
    virtual bool IsBusy() = 0;
    virtual bool IsInactive() const = 0;
    virtual bool IsHelpOff() const = 0;
    virtual bool IsMiniGameMode() const = 0;
    virtual bool IsAutoPickRunning() const = 0;
    virtual bool AreOutlinesShown() const = 0;
    virtual int32_t GetOpenTextBoxCount() const = 0;
    virtual void SetHintAllowed(bool allowed) = 0;
    virtual void SetInventoryUsed(bool used) = 0;
    virtual void SetRapidClickCount(int32_t count) = 0;
    // The margin beside the game picture in a wide full screen.
    virtual int32_t GetExtraWidth() const = 0;

    // Inventories
    virtual void AppendInventoryItem(std::unique_ptr<CGameItem> item) = 0;
    virtual void AppendMiniInventoryItem(std::unique_ptr<CGameItem> item) = 0;
    virtual size_t GetInventoryCount() const = 0;

    // Scenarios
    virtual void AddScenario(std::unique_ptr<CGameScenario> scenario) = 0;
    virtual CGameScenario* SelectScenario(int32_t id) = 0;
    virtual CGameScenario* GetActualScenario() = 0;
    // The screen the player resumes at, and the save that keeps it.
    virtual void SetResumedActualScreenID(int32_t id) = 0;
    virtual void SavePlayerData() = 0;

    // The pick: the centre of the item picked last, and the second point of
    // a pick made for another scene's list.
    virtual void SetLastPickPosition(const TVec2& position) = 0;
    virtual void SetPickTarget(const TVec2& target) = 0;

    // The close-up a find opened, kept until the player closes it: noted as
    // it opens (the text its box adds to mark it read), and the item's name
    // while a close-up of the scenario is unread, else empty.
    virtual TString NoteCloseUp(int32_t scenario, const TString& item) = 0;
    virtual TString UnreadCloseUp(int32_t scenario) const = 0;

    virtual bool IsDebugLog() const = 0;
    virtual void WriteRunLog(const TString& message, int32_t level) = 0;
};
