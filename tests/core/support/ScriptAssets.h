#pragma once

#include <string>

#include "core/runtime/AssetManager.h"
#include "host/system/FakeHost.h"

// Script files read through the file layer from an asset tree of the test's
// own, their compiled code cached by an asset manager of its own, for as long
// as this object lives.
class ScriptAssets {
public:
    ScriptAssets();
    ~ScriptAssets();
    ScriptAssets(const ScriptAssets&) = delete;
    ScriptAssets& operator=(const ScriptAssets&) = delete;

    // Writes the file under the asset tree ("scripts/x.lua") and makes it
    // known to the file layer.
    void WriteAsset(const std::string& name, const std::string& text);

    TFakeHost files;
    TAssetManager assets;
};
