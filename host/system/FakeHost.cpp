/*
 * Builds one set of fakes over a temporary root, joins those that depend on each other and hands
 * them to a single THostServices. That object owns them, while the raw pointers kept beside it
 * serve the typed accessors for as long as the services keep those fakes.
 */
#include "host/system/FakeHost.h"

#include <filesystem>

TFakeHost::TFakeHost() : mServices(std::make_unique<THostServices>())
{
    // Both folders must be on disk first: SetCurrentDirectory below refuses a folder that stat
    // cannot find.
    std::filesystem::create_directories(Root() + "/program");
    std::filesystem::create_directories(Root() + "/work");

    auto clock = std::make_unique<TFakeClock>();
    auto process = std::make_unique<TFakeProcess>();
    auto files = std::make_unique<TFakeFileSystem>();
    auto folders = std::make_unique<TFakeFolders>(Root() + "/folders", files.get());
    auto modules = std::make_unique<TFakeModules>();
    auto instance = std::make_unique<TFakeSingleInstance>();
    auto identity = std::make_unique<TFakeIdentity>();
    auto version = std::make_unique<TFakeVersionInfo>();
    auto diagnostics = std::make_unique<TFakeDiagnosticReport>();

    process->SetModuleFileName(Root() + "/program/tarnwick");
    process->SetCurrentDirectory(Root() + "/work");
    // The raw pointer stays good after the unique_ptr is moved, and asking through it lets a later
    // change of folder be seen.
    TFakeProcess* processPointer = process.get();
    files->SetWorkingFolderSource([processPointer] { return processPointer->GetCurrentDirectory(); });

    // Taken before the moves below, which leave these locals null.
    mClock = clock.get();
    mProcess = process.get();
    mFolders = folders.get();
    mFiles = files.get();
    mModules = modules.get();
    mInstance = instance.get();
    mIdentity = identity.get();
    mVersion = version.get();
    mDiagnostics = diagnostics.get();

    mServices->clock = std::move(clock);
    mServices->process = std::move(process);
    mServices->folders = std::move(folders);
    mServices->files = std::move(files);
    mServices->modules = std::move(modules);
    mServices->instance = std::move(instance);
    mServices->identity = std::move(identity);
    mServices->version = std::move(version);
    mServices->diagnostics = std::move(diagnostics);
}
