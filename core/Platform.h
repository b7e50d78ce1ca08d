#pragma once
// The platform: the one object through which the framework reaches the
// program's window, input, timer, clipboard and the managers made at
// start-up. The work is done by an implementation (win32/PlatformImpl) that
// the run function hands over; TPlatform owns it.

#include "core/PlatformEvent.h"
#include "core/String.h"
#include "core/TaskList.h"

#include <cstdint>
#include <memory>

class TTask;
class TTexture;
class TWindowManager;
class TSoundManager;

// What TPlatform forwards to. Declared here so that the framework never
// depends on the implementation's folder.
class IPlatformImpl {
public:
    virtual ~IPlatformImpl() = default;

    // Ordered teardown of everything the implementation made; the cursor
    // thread is stopped first. Called once by ~TPlatform.
    virtual void Shutdown() = 0;

    virtual bool GetEvent(TPlatformEvent& event) = 0;
    virtual bool CreateMainWindow() = 0;
    virtual uint32_t GetTimer() = 0;
    virtual void Sleep(uint32_t milliseconds) = 0;
    virtual void PostQuit(int exitCode) = 0;
    virtual TTaskList& GetTaskList() = 0;
    virtual TWindowManager* GetWindowManager() = 0;
    virtual TSoundManager* GetSoundManager() = 0;
    virtual void StartSoundManager() = 0;

    virtual TString GetGameName() = 0;
    virtual TString GetGameVersion() = 0;
    virtual void SetTitle(const TString& title) = 0;
    virtual bool IsForeground() = 0;

    virtual bool IsFullScreen() = 0;
    virtual bool SetFullScreen(bool fullScreen) = 0;
    virtual bool GetDisplayMode(int& width, int& height, bool& fullScreen) = 0;
    virtual bool SetDisplayMode(int width, int height, bool fullScreen) = 0;

    virtual int GetMouseMode() = 0;
    virtual void SetMouseMode(int mode) = 0;
    virtual void SetMousePosition(int x, int y) = 0;
    virtual void ShowSystemCursor(bool shown) = 0;
    virtual void SetCursor(std::shared_ptr<TTexture> texture, int hotX, int hotY, int which) = 0;

    virtual void InstallSystemCursorImage() = 0;
    virtual void ReportOutOfVideoMemory() = 0;
    virtual bool IsDisplayUsable() = 0;
    virtual uint32_t Rand() = 0;
    virtual bool CreateGuid(uint8_t guid[16]) = 0;

    virtual bool StringToClipboard(const TString& text) = 0;
    virtual TString StringFromClipboard() = 0;
    virtual void OpenUrl(const TString& address) = 0;
};

class TPlatform {
public:
    // Mouse modes
    static constexpr int kMouseAbsolute = 0;
    static constexpr int kMouseRelative = 1;

    explicit TPlatform(std::unique_ptr<IPlatformImpl> impl);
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
    TString GetGameVersion() { return mImpl->GetGameVersion(); }
    void SetTitle(const TString& title) { mImpl->SetTitle(title); }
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
    void SetCursor(std::shared_ptr<TTexture> texture, int hotX, int hotY, int which = 0)
    {
        mImpl->SetCursor(std::move(texture), hotX, hotY, which);
    }

    // Registers the built-in arrow image as "__systemcursor__.png" unless a
    // file of that name exists.
    void InstallSystemCursorImage() { mImpl->InstallSystemCursorImage(); }
    void ReportOutOfVideoMemory() { mImpl->ReportOutOfVideoMemory(); }
    bool IsDisplayUsable() { return mImpl->IsDisplayUsable(); }
    // The next word of the platform's random generator.
    uint32_t Rand() { return mImpl->Rand(); }
    bool CreateGuid(uint8_t guid[16]) { return mImpl->CreateGuid(guid); }

    bool StringToClipboard(const TString& text) { return mImpl->StringToClipboard(text); }
    TString StringFromClipboard() { return mImpl->StringFromClipboard(); }
    void OpenUrl(const TString& address) { mImpl->OpenUrl(address); }

    IPlatformImpl& GetImpl() { return *mImpl; }

private:
    std::unique_ptr<IPlatformImpl> mImpl;
    TTaskList mListenerTasks;
};
