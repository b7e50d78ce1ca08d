/*
 * Starts the game from nothing to its main function and back. One run function builds the Linux
 * services as locals and hands them to the other, which works on whatever services it is given.
 * That one settles the command line, makes the implementation, ties it to a host window or portal
 * link, sets up folders and log, then lets the platform own it while the game runs. The free query
 * functions reach the same implementation through the platform singleton, and answer empty or
 * false when there is none.
 */
#include "win32/platform/PlatformRun.h"

#include "core/settings/Config.h"
#include "core/files/FileNameMap.h"
#include "core/runtime/GameState.h"
#include "core/base/Log.h"
#include "core/settings/SettingsCommandLine.h"
#include "core/files/VirtualFiles.h"
#include "host/graphics/presenters/SdlPresenter.h"
#include "host/graphics/device/SdlDesktop.h"
#include "host/graphics/device/SoftGraphicsDevice.h"
#include "host/movie/LinuxMovieControls.h"
#include "host/sound/SdlSoundDevice.h"
#include "host/window/ClipboardSdl.h"
#include "host/window/SdlDisplayProbe.h"
#include "host/window/SdlWindowSystem.h"
#include "host/window/ShellXdg.h"
#include "core/online/HttpService.h"
#include "core/online/MsnZylomHandler.h"
#include "host/net/LinuxHttpTransport.h"
#include "host/net/LinuxPortalHost.h"
#include "win32/platform/OnlineLink.h"
#include "win32/display/PlatformData.h"

namespace {

// Written only when a hook is really called, so a later run without one keeps the earlier result.
std::intptr_t gTestHookResult = 0;

using TTestHook = std::intptr_t (*)(const char** commandLine);

// The optional test hook may replace the command line.
std::string RunTestHook(IModules& modules, std::string commandLine)
{
    void* module = modules.Load("qzHarness.dll");
    if (!module)
        return commandLine;
    // The cast checks nothing: the export must have exactly the signature of TTestHook.
    auto hook = reinterpret_cast<TTestHook>(modules.GetExport(module, "TestHook"));
    if (!hook)
        return commandLine;
    const char* line = commandLine.c_str();
    // The hook gets the address of the pointer, not a buffer to write in. It may leave the
    // pointer, aim it at its own text or set it to null, which gives an empty command line. The
    // text is copied right after the call.
    gTestHookResult = hook(&line);
    return line ? std::string(line) : std::string();
}

// The top-level names of the name map, in its sorted order.
void LoadGameStateModules(TPlatformImpl& impl)
{
    TString name;
    while (LookupFileName("", name, false)) {
        if (IsLoadableGameStateModule(name))
            LoadGameStateModule(impl, name);
    }
}

}  // namespace

std::intptr_t GetTestHookResult() { return gTestHookResult; }

namespace {

TPlatformImpl* RunningImpl()
{
    TPlatform* platform = TPlatform::GetInstance();
    // The cast gives null when the platform runs on another implementation, so callers must test
    // the result even while a platform exists.
    return platform ? dynamic_cast<TPlatformImpl*>(&platform->GetImpl()) : nullptr;
}

}  // namespace

std::string GetRunCommandLine()
{
    TPlatformImpl* impl = RunningImpl();
    return impl ? impl->GetCommandLine() : std::string();
}

bool IsExternalHostMode()
{
    TPlatformImpl* impl = RunningImpl();
    return impl && impl->GetOptions().externalHost;
}

bool IsLoadableGameStateModule(const TString& name)
{
    // Lower-casing first makes all the tests below ignore case.
    TString lower = LowerCased(name);
    // The extension counts wherever it stands in the name, not just at the end.
    if (lower.Find(".qzmod") < 0)
        return false;
    if (lower.Find("user:") == 0 || lower.Find("common:") == 0 || lower.Find("desktop:") == 0 || lower.Find("::") == 0)
        return false;
    // Only the last path part is compared: "Modules/Brinkwatch.qzmod" has its slash at 7, so the
    // part from 8 on matches and the name is refused.
    int slash = lower.FindChar('/', TString::Backwards);
    return lower.Substring(slash + 1) != "brinkwatch.qzmod";
}

int PlatformRun(TGameMain gameMain, bool allowMultiple)
{
    std::unique_ptr<THostServices> host = THostServices::CreateLinux();
    TVersionRecord version;
    // The window system takes this name when it is created, so the fallback has to be in place
    // before that.
    if (!host->version->GetVersion(version) || version.productName.empty())
        version.productName = "The program";
    // Says why on stderr; nothing has been written yet.
    std::unique_ptr<TSdlWindowSystem> windows = TSdlWindowSystem::Create(version.productName);
    // Everything below dereferences the window system, so the run cannot go on without it.
    if (!windows)
        host->process->ExitProcess(1);
    TClipboardSdl clipboard;
    TShellXdg shell;
    // The HTTP layer ends (its workers with it) before the transport.
    TLinuxHttpTransport transport;
    THttpService http(transport);
    auto openPortalHost = [](uint64_t descriptor) -> std::unique_ptr<IPortalHost> {
        return TLinuxPortalHost::Open(descriptor);
    };
    auto sound = [] { return std::make_unique<TSoundManager>(std::make_unique<TSdlSoundDevice>()); };
    // The display's frames go to the SDL window, on a desktop like SDL's.
    TSoftGraphicsDevice graphics(std::make_shared<TSdlPresenter>(*windows));
    UseSdlDesktop(graphics.Control().Config());
    // Holds the graphics device by reference; that works because the device is a local that
    // outlives the whole run.
    auto display = [&graphics](IDisplayPlatform& platform) {
        return std::make_unique<TPlatformData>(platform, graphics);
    };
    TLinuxMovieControls movies;
    TSdlDisplayProbe displayProbe;
    return PlatformRunWith(TPlatformDeps{*host, *windows, clipboard, shell, display, sound, http.Factory(),
                                         openPortalHost, &graphics, &movies, &displayProbe},
                           gameMain, allowMultiple);
}

int PlatformRunWith(TPlatformDeps deps, TGameMain gameMain, bool allowMultiple)
{
    IProcess& process = *deps.host.process;
    IWindowSystem& windows = deps.windows;
    // The hook comes before the options are read, so a replaced command line decides them too.
    std::string commandLine = RunTestHook(*deps.host.modules, process.GetCommandLine());
    TRunOptions options = ReadRunOptions(commandLine);
    allowMultiple = allowMultiple || options.allowMultiple;

    auto owned = std::make_unique<TPlatformImpl>(deps, commandLine, options, allowMultiple);
    // Stays valid after ownership moves to the platform below, as the object itself does not move,
    // but only until that platform's block ends.
    TPlatformImpl& impl = *owned;
    if (options.parentSwitch) {
        SetConfig("activex", "1");
        // The number names the hosting portal's link, or (where windows of
        // other programs can be reached) the host window itself.
        std::unique_ptr<IPortalHost> link;
        // The number 0 opens no link and fails the window test too, so a parent switch with 0 ends
        // the process with -1.
        if (deps.openPortalHost && options.parentWindow)
            link = deps.openPortalHost(options.parentWindow);
        HWND parent = options.parentWindow;
        if (link)
            impl.GetPortalLink().SetPortalHost(std::move(link));
        else if (parent && windows.IsWindow(parent))
            impl.GetPortalLink().SetParentWindow(parent);
        else
            process.ExitProcess(-1);
    }
    if (options.msn)
        TMsnZylomHandler::CreateMsn();
    if (options.zylom)
        TMsnZylomHandler::CreateZylom();
    if (options.aol)
        TMsnZylomHandler::CreateAol();

    TString gameName = impl.GetGameName();
    // Has to precede the choice of log folder, which depends on whether the claim kept this copy
    // out.
    impl.SetupFolders(gameName);
    // A copy kept out of its folder keeps no log there: its last lines, said
    // as the process ends, would go past the files that ask the claim.
    if (!options.embedded || options.externalHost)
        SetLogFolder(impl.KeepsOutOfUserDataFolder() ? nullptr : impl.GetUserDataFolder().CStr());

    TString fullCommandLine = commandLine.c_str();
    // Declared outside the block so that the status outlives the platform, which is destroyed at
    // the block's closing brace.
    int status = 0;
    {
        TPlatform platform(std::move(owned));
        if (!platform.CreateMainWindow()) {
            TraceLog("PlatformRun: no main window; the program ends.");
            return 1;
        }
        if (options.embeddedTest) {
            // The game's own window plays the host here, so this has to wait until the window has
            // been made.
            impl.GetPortalLink().SetParentWindow(impl.GetMainWindow());
            SetConfig("activex", "1");
        }
        platform.StartSoundManager();
        SetConfig("installkey", impl.GetProgramFolder());
        SetConfig("startupdir", impl.GetStartupFolder());
        TString cheatCode = ReadCheatCode(fullCommandLine);
        if (cheatCode.Length() > 0)
            SetConfig("cheatcode", cheatCode);
        ApplyOptions(fullCommandLine);
        if (options.externalHost)
            TMsnZylomHandler::CreateMsn();
        LoadGameStateModules(impl);
        // Looked up after the modules are loaded; without a game state the three values are simply
        // not stored.
        if (TGameState* state = TGameState::GetInstance()) {
            state->SetState("cmdline", fullCommandLine);
            state->SetState("commondatadir", impl.GetCommonDataFolder());
            state->SetState("userdatadir", impl.GetUserDataFolder());
        }
        status = gameMain(platform);
        platform.PostQuit(status);
    }
    return status;
}
