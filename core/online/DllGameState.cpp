/*
 * Loads a game-state module, has it create one handler and passes the game's queries on to that
 * handler. Load works in stages, from path check through module and entry points to handler, and
 * each stage leaves its result in a member. The destructor undoes whatever stages were reached, in
 * reverse order.
 */
#include "core/online/DllGameState.h"

#include "core/base/Log.h"
#include "core/files/FileSystem.h"
#include "core/files/VirtualFiles.h"
#include "host/system/FileSystem.h"
#include "host/system/Modules.h"

#include <climits>
#include <cstdlib>
#include <string>

namespace {

// The file's real path (links followed) when it lies inside the folder.
bool RealPathInside(const TString& location, const TString& folder, std::string& path)
{
    // Pack members ("@") and memory files ("&") are no files to load.
    if (location.CharAt(0) == '@' || location.CharAt(0) == '&')
        return false;
    char file[PATH_MAX], root[PATH_MAX];
    // Both paths must exist, as realpath fails otherwise; it also resolves ".." and links, so the
    // comparison below sees real places.
    if (!realpath(HostFiles().FullPath(location.CStr()).c_str(), file) ||
        !realpath(HostFiles().FullPath(folder.CStr()).c_str(), root))
        return false;
    std::string prefix = root;
    // Without the closing slash, the folder "/games/app" would also match "/games/app2/mod.so". A
    // root of "/" already ends in one.
    if (prefix.back() != '/')
        prefix += '/';
    path = file;
    return path.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

TDllGameState::TDllGameState(IModules& modules, TString programFolder)
    : mModules(modules), mProgramFolder(std::move(programFolder))
{}

TDllGameState::~TDllGameState()
{
    // The handler goes first, because the code that destroys it lies in the module freed below.
    if (mHandler && mDestroy) {
        mDestroy(mHandler);
        mHandler = nullptr;
    }
    if (mModule) {
        mModules.Free(mModule);
        mModule = nullptr;
        mCreate = nullptr;
        mDestroy = nullptr;
    }
}

bool TDllGameState::Load(const TString& fileName)
{
    const TString location = ResolvePath(fileName, true);
    if (location.Length() == 0)
        return false;
    std::string path;
    if (!RealPathInside(location, mProgramFolder, path)) {
        TraceLog("Game-state module %s not loaded: it is no file of the program's folder.", fileName.CStr());
        return false;
    }
    // Loads the resolved path that was compared, not the given name.
    mModule = mModules.Load(path);
    if (!mModule)
        return false;
    mCreate = reinterpret_cast<TCreateHandlerEntry>(mModules.GetExport(mModule, "CreateHandler"));
    mDestroy = reinterpret_cast<TDestroyHandlerEntry>(mModules.GetExport(mModule, "DestroyHandler"));
    // A handler that could not be given back is not taken.
    if (!mCreate || !mDestroy)
        return false;
    mHandler = mCreate();
    return mHandler != nullptr;
}

bool TDllGameState::SetState(const char* name, const char* value)
{
    // The handler is made last in Load, so testing it alone covers a failure at any earlier stage.
    return mHandler && mHandler->SetState(name, value);
}

const char* TDllGameState::GetState(const char* name, const char* value)
{
    // Without a handler the caller gets its own pointer back, valid only as long as the caller
    // keeps that text.
    return mHandler ? mHandler->GetState(name, value) : value;
}

bool TDllGameState::QueryRestartMode() { return mHandler && mHandler->QueryRestartMode(); }

bool TDllGameState::QueryJumpToMenu() { return mHandler && mHandler->QueryJumpToMenu(); }

bool TDllGameState::QueryMuteGame() { return mHandler && mHandler->QueryMuteGame(); }

bool TDllGameState::QueryPauseGame() { return mHandler && mHandler->QueryPauseGame(); }
