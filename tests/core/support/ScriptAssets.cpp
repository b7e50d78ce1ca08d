/*
 * Points the file layer, the script source and the asset manager at this object's own members, and
 * undoes this in reverse order so that no global keeps a pointer to them.
 */
#include "tests/core/support/ScriptAssets.h"

#include <filesystem>
#include <fstream>

#include "core/files/FileNameMap.h"
#include "core/files/FileSystem.h"
#include "core/files/ScriptFileSource.h"
#include "core/files/VirtualFiles.h"

ScriptAssets::ScriptAssets()
{
    SetFileSystemHost(&files.Files(), &files.Folders());
    InstallScriptFileSource();
    TAssetManager::SetInstance(&assets);
}

ScriptAssets::~ScriptAssets()
{
    TAssetManager::SetInstance(nullptr);
    RemoveScriptFileSource();
    GetFileNameMap().Clear();
    SetFileSystemHost(nullptr, nullptr);
}

void ScriptAssets::WriteAsset(const std::string& name, const std::string& text)
{
    const std::filesystem::path path = files.Root() + "/work/assets/" + name;
    // The name may hold folders, as "scripts/x.lua" does, and opening a file does not create them.
    std::filesystem::create_directories(path.parent_path());
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // scan.
    std::ofstream(path, std::ios::binary) << text;
    ScanFolder("assets", "");
}
