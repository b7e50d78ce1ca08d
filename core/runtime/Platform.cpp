#include "core/runtime/Platform.h"

#include "core/settings/Config.h"
#include "core/files/FileNameMap.h"
#include "core/runtime/GameState.h"
#include "core/base/Log.h"
#include "core/files/PackFiles.h"
#include "core/settings/SettingsStartup.h"
#include "core/settings/StringTable.h"
#include "core/files/VirtualFiles.h"
#include "host/system/CRand.h"

namespace {

TPlatform* gPlatform = nullptr;

}  // namespace

TPlatform::TPlatform(std::unique_ptr<IPlatformImpl> impl) : mImpl(std::move(impl))
{
    gPlatform = this;
    // From here on the settings that concern the platform take effect when set.
    SetConfigApplyHook([this](const TString& key, const TString& value) { ApplySetting(key, value); });

    ApplyStartupSettings(mImpl->GetCommandLine().c_str());
    ReseedRandom();
    mImpl->InstallWindowScript();

    const TString gameName = mImpl->GetGameName();
    SetStatisticsIdentifiers(GetComputerId(mImpl->GetIdentity()), gameName);
    LoadSettingsFile("::assets/settings.xml");

    // The file system starts after "settings.xml", which may choose the
    // exclusion list.
    SetDataFolders(mImpl->GetUserDataFolder(), mImpl->GetCommonDataFolder(), mImpl->GetDesktopFolder());
    InitFileSystem(IsEnabled("brinkwatch"), GetConfig("activex") == "1");
    if (TStringTable* table = mImpl->GetStringTable(); table && LoadStringTables(*table))
        mImpl->SetScriptTextMode(1);

    PublishGameIdentity(gameName, mImpl->GetGameVersion(), mImpl->GetInternalName());
    TGameState::AllowCreation(true);
    TGameState::GetInstance();
    mImpl->AddStatisticsHandler(ChooseStatisticsHandler(mImpl->GetStatisticsServices()));
}

TPlatform::~TPlatform()
{
    mImpl->StopManagers();
    TGameState::DestroyInstance();
    TGameState::AllowCreation(false);
    SetConfigApplyHook(nullptr);
    gPlatform = nullptr;

    const TStatisticsServices statistics = mImpl->GetStatisticsServices();
    mImpl->Shutdown();
    // The window is gone by now, so a slow server keeps nobody looking at it.
    if (MayPostStatistics(true, statistics))
        PostExitStatistics(statistics);

    ClearConfig();
    ReleaseFileSystem();
    mImpl.reset();
    mListenerTasks.Clear();
}

TPlatform* TPlatform::GetInstance() { return gPlatform; }

void TPlatform::RemoveTask(TTask* task) { mImpl->GetTaskList().Remove(task); }

// Four words from the C library's generator, seeded from the timer when the
// implementation was made, so that each run draws another sequence.
void TPlatform::ReseedRandom()
{
    uint32_t words[4];
    for (uint32_t& word : words) {
        const auto r1 = static_cast<uint32_t>(CRand());
        const auto r2 = static_cast<uint32_t>(CRand());
        const auto r3 = static_cast<uint32_t>(CRand());
        word = (r3 >> 3) + r1 * r2 * 8;
    }
    mImpl->SeedRandom(words, 4);
}

void TPlatform::ApplySetting(const TString& key, const TString& value)
{
    if (key == "vsync" || key == "viewportscale")
        mImpl->ApplyDisplaySetting(key, value);
    else if (key == "memorymax")
        SetLogFolder(TString::Format("__MEMORYMAX__=%d", value.ToInt()).CStr());
}

void TPlatform::ReleaseFileSystem()
{
    GetFileNameMap().Clear();
    ClearExclusionList();
    UnmountAllPacks();
    SetDataFolders("", "", "");
}
