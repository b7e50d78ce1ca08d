#pragma once

#include <memory>

#include "core/base/String.h"
#include "core/runtime/Asset.h"

// A script file compiled once into a binary chunk and cached as an asset by
// its file name, so that a file run again and again is read and compiled
// only while nobody holds the compiled code.
class TScriptCode : public TAsset {
public:
    TScriptCode(const char* code, int length);

    TW_ASSET_CLASS(TScriptCode, TAsset)

    // The compiled file; empty for an empty name or a file that does not
    // compile (its message then goes into error when given). An empty search
    // path stands for "assets/?;../?;?".
    static std::shared_ptr<TScriptCode> Get(const TString& fileName, const TString& searchPath,
                                            TString* error = nullptr);
    // Empty when the asset is not script code.
    static std::shared_ptr<TScriptCode> CastFrom(const std::shared_ptr<TAsset>& asset);
    // Asset maps load ".lua" names as script code.
    static void RegisterAssetKind();

    // The chunk holds NULs: read GetLength bytes from the copy's CStr.
    TString GetCode() const { return mCode; }
    int GetLength() const { return mLength; }

private:
    TString mCode;
    int mLength;
};
