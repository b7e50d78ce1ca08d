#pragma once
// The platform: the one object through which the framework reaches the
// program's window, input, timer, clipboard and the managers made at
// start-up. The work is done by an implementation (win32/platform/PlatformImpl) that
// the run function hands over; TPlatform owns it. Its constructor runs the
// settings start-up and its destructor the ordered shutdown.

#include "core/runtime/PlatformEvent.h"
#include "core/settings/SettingsStatistics.h"
#include "core/base/String.h"
#include "core/runtime/TaskList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class IDisplayProbe;
class IIdentity;
class IMovieSite;
class TAssetManager;
class TStringTable;
class TTask;
class TTexture;
class TTextureData;
class TWindowManager;
class TSoundManager;

// What TPlatform forwards to. Declared here so that the framework never
// depends on the implementation's folder.
class IPlatformImpl {
public:
    virtual ~IPlatformImpl() = default;

    // What the settings start-up reads.
    virtual const std::string& GetCommandLine() const = 0;
    virtual IIdentity& GetIdentity() = 0;
    virtual const TString& GetUserDataFolder() const = 0;
    // False while another copy of the game holds the user data folder, so
    // that this one writes nothing there.
    virtual bool MayWriteUserDataFolder() = 0;
    virtual const TString& GetCommonDataFolder() const = 0;
    virtual const TString& GetDesktopFolder() const = 0;
    virtual TString GetInternalName() = 0;
    virtual TStatisticsServices GetStatisticsServices() = 0;
    virtual void SeedRandom(const uint32_t* words, int count) = 0;
    // A setting of the display stored while the platform exists: "vsync"
    // (kept until the display is made) and "viewportscale".
    virtual void ApplyDisplaySetting(const TString& key, const TString& value) = 0;

    // The other subsystems' shares of start-up, in its order.
    virtual void InstallWindowScript() = 0;
    // The window manager's script text mode (1 once the string table loaded).
    virtual void SetScriptTextMode(int mode) = 0;
    virtual void AddStatisticsHandler(TStatisticsHandlerKind kind) = 0;

    // Shutdown in the platform's order: first the cursor thread, the window
    // manager, the per-frame tasks and the sound manager; later (after the
    // game state went) the string table, the asset manager and the rest.
    // Each runs once; the host services stay installed until destruction.
    virtual void StopManagers() = 0;
    virtual void Shutdown() = 0;

    virtual bool GetEvent(TPlatformEvent& event) = 0;
    virtual bool CreateMainWindow() = 0;
    virtual uint32_t GetTimer() = 0;
    virtual void Sleep(uint32_t milliseconds) = 0;
    virtual void PostQuit(int exitCode) = 0;
    virtual TTaskList& GetTaskList() = 0;
    virtual TWindowManager* GetWindowManager() = 0;
    virtual TAssetManager* GetAssetManager() = 0;
    virtual TStringTable* GetStringTable() = 0;
    virtual TSoundManager* GetSoundManager() = 0;
    virtual void StartSoundManager() = 0;

    virtual TString GetGameName() = 0;
    virtual TString GetGameVersion() = 0;
    virtual void SetTitle(const TString& title) = 0;
    // The system's "Error" box, waiting for its OK (the terminal is told
    // where no box can be shown).
    virtual void ShowErrorBox(const TString& text) = 0;
    virtual bool IsForeground() = 0;

    virtual bool IsFullScreen() = 0;
    virtual bool SetFullScreen(bool fullScreen) = 0;
    virtual bool GetDisplayMode(int& width, int& height, bool& fullScreen) = 0;
    virtual bool SetDisplayMode(int width, int height, bool fullScreen) = 0;

    virtual int GetMouseMode() = 0;
    virtual void SetMouseMode(int mode) = 0;
    virtual void SetMousePosition(int x, int y) = 0;
    virtual void ShowSystemCursor(bool shown) = 0;
    virtual bool IsSystemCursorShown() = 0;
    virtual void SetCursor(std::shared_ptr<TTexture> texture, int hotX, int hotY, int which) = 0;

    virtual void InstallSystemCursorImage() = 0;
    // A texture's device image for the display in use (the caller owns it),
    // or null without a display.
    virtual TTextureData* CreateTextureData() = 0;
    virtual void ReportOutOfVideoMemory() = 0;
    virtual bool IsDisplayUsable() = 0;
    virtual uint32_t Rand() = 0;
    virtual bool CreateGuid(uint8_t guid[16]) = 0;

    virtual bool StringToClipboard(const TString& text) = 0;
    virtual TString StringFromClipboard() = 0;
    virtual void OpenUrl(const TString& address) = 0;

    // The movie control service and the main window a movie lies over.
    virtual IMovieSite* GetMovieSite() = 0;

    // The display's answers before a mode is chosen; null when there is no
    // probe.
    virtual IDisplayProbe* GetDisplayProbe() = 0;
    // Called with the virtual key of every key pressed (repeats included)
    // before its event is returned, the key already held in IsKeyDown; it
    // cannot swallow the key. An empty hook removes it.
    virtual void SetKeyDownHook(std::function<void(uint32_t virtualKey)> hook) = 0;
    virtual bool IsKeyDown(uint32_t virtualKey) = 0;
    // Minimises the top-level window of the title; false when none has it.
    virtual bool MinimiseWindow(const TString& title) = 0;
};

class TPlatform {
public:
    // Mouse modes
    static constexpr int kMouseAbsolute = 0;
    static constexpr int kMouseRelative = 1;

    // The settings start-up: memory limits, command-line switches, the random
    // seed, the statistics identifiers, "settings.xml", the file system, the
    // string tables, the game's name and version, the statistics handler.
    explicit TPlatform(std::unique_ptr<IPlatformImpl> impl);
    // Tears down in order and sends the exit statistics when allowed.
    ~TPlatform();
    TPlatform(const TPlatform&) = delete;
    TPlatform& operator=(const TPlatform&) = delete;

    // Null before construction and after destruction.
    static TPlatform* GetInstance();

    // Exactly one event per call; the main loop calls it without end.
    bool GetEvent(TPlatformEvent& event) { return mImpl->GetEvent(event); }
    bool CreateMainWindow() { return mImpl->CreateMainWindow(); }
    uint32_t GetTimer() { return mImpl->GetTimer(); }
    void Sleep(uint32_t milliseconds) { mImpl->Sleep(milliseconds); }
    void PostQuit(int exitCode = 0) { mImpl->PostQuit(exitCode); }

    TWindowManager* GetWindowManager() { return mImpl->GetWindowManager(); }
    TAssetManager* GetAssetManager() { return mImpl->GetAssetManager(); }
    TStringTable* GetStringTable() { return mImpl->GetStringTable(); }
    TSoundManager* GetSoundManager() { return mImpl->GetSoundManager(); }
    void StartSoundManager() { mImpl->StartSoundManager(); }

    // The per-frame tasks run by the event pump's idle pass.
    TTaskList& GetTaskList() { return mImpl->GetTaskList(); }
    void AdoptTask(TTask* task) { mImpl->GetTaskList().PushBack(task); }
    void RemoveTask(TTask* task);
    // Tasks of the platform's own list (run by its owner, not the pump).
    void AddListenerTask(TTask* task) { mListenerTasks.PushBack(task); }
    TTaskList& GetListenerTasks() { return mListenerTasks; }

    TString GetGameName() { return mImpl->GetGameName(); }
    bool MayWriteUserDataFolder() { return mImpl->MayWriteUserDataFolder(); }
    TString GetGameVersion() { return mImpl->GetGameVersion(); }
    void SetTitle(const TString& title) { mImpl->SetTitle(title); }
    void ShowErrorBox(const TString& text) { mImpl->ShowErrorBox(text); }
    bool IsForeground() { return mImpl->IsForeground(); }

    bool IsFullScreen() { return mImpl->IsFullScreen(); }
    bool SetFullScreen(bool fullScreen) { return mImpl->SetFullScreen(fullScreen); }
    bool GetDisplayMode(int& width, int& height, bool& fullScreen)
    {
        return mImpl->GetDisplayMode(width, height, fullScreen);
    }
    bool SetDisplayMode(int width, int height, bool fullScreen)
    {
        return mImpl->SetDisplayMode(width, height, fullScreen);
    }

    int GetMouseMode() { return mImpl->GetMouseMode(); }
    void SetMouseMode(int mode) { mImpl->SetMouseMode(mode); }
    void SetMousePosition(int x, int y) { mImpl->SetMousePosition(x, y); }
    void ShowSystemCursor(bool shown) { mImpl->ShowSystemCursor(shown); }
    // The flag ShowSystemCursor set last, which callers save and restore.
    bool IsSystemCursorShown() { return mImpl->IsSystemCursorShown(); }
    void SetCursor(std::shared_ptr<TTexture> texture, int hotX, int hotY, int which = 0)
    {
        mImpl->SetCursor(std::move(texture), hotX, hotY, which);
    }

    // Registers the built-in arrow image as "__systemcursor__.png" unless a
    // file of that name exists.
    void InstallSystemCursorImage() { mImpl->InstallSystemCursorImage(); }
    void ReportOutOfVideoMemory() { mImpl->ReportOutOfVideoMemory(); }
    TTextureData* CreateTextureData() { return mImpl->CreateTextureData(); }
    bool IsDisplayUsable() { return mImpl->IsDisplayUsable(); }
    // The next word of the platform's random generator.
    uint32_t Rand() { return mImpl->Rand(); }
    bool CreateGuid(uint8_t guid[16]) { return mImpl->CreateGuid(guid); }

    bool StringToClipboard(const TString& text) { return mImpl->StringToClipboard(text); }
    TString StringFromClipboard() { return mImpl->StringFromClipboard(); }
    void OpenUrl(const TString& address) { mImpl->OpenUrl(address); }
    IMovieSite* GetMovieSite() { return mImpl->GetMovieSite(); }

    IDisplayProbe* GetDisplayProbe() { return mImpl->GetDisplayProbe(); }
    void SetKeyDownHook(std::function<void(uint32_t virtualKey)> hook) { mImpl->SetKeyDownHook(std::move(hook)); }
    bool IsKeyDown(uint32_t virtualKey) { return mImpl->IsKeyDown(virtualKey); }
    bool MinimiseWindow(const TString& title) { return mImpl->MinimiseWindow(title); }

    IPlatformImpl& GetImpl() { return *mImpl; }

private:
    void ReseedRandom();
    void ApplySetting(const TString& key, const TString& value);
    static void ReleaseFileSystem();

    std::unique_ptr<IPlatformImpl> mImpl;
    TTaskList mListenerTasks;
};
