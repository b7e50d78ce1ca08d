/*
 * Compiles Lua files to binary chunks and keeps them with the asset manager. Get looks the file
 * name up there first and, on a miss, has Compile load and dump the file in a temporary state,
 * then stores the outcome. CastFrom checks an asset's kind for the cache lookup and for the asset
 * map, whose loader also ends in Get.
 */
#include "core/script/ScriptCode.h"

#include <string>

#include "core/runtime/AssetManager.h"
#include "core/runtime/AssetMap.h"
#include "core/script/ScriptQuote.h"
#include "lua/lauxlib.h"
#include "lua/lua.h"

namespace {

int AppendPiece(lua_State*, const void* piece, size_t size, void* buffer)
{
    static_cast<std::string*>(buffer)->append(static_cast<const char*>(piece), size);
    return 0;
}

std::shared_ptr<TScriptCode> Compile(const TString& fileName, const TString& searchPath, TString* error)
{
    // A state of its own leaves the callers' states untouched. The file is loaded but not run
    // here, and both the message and the chunk are copied out before lua_close frees the state.
    lua_State* L = lua_open();
    const TString path = searchPath.Length() == 0 ? TString("assets/?;../?;?") : searchPath;
    const TString setPath = "LUA_PATH=" + QuoteScriptString(path) + " ;";
    lua_dobuffer(L, setPath.CStr(), setPath.Length(), setPath.CStr());
    lua_settop(L, 0);
    std::shared_ptr<TScriptCode> code;
    if (luaL_loadfile(L, fileName.CStr()) != 0) {
        if (error)
            *error = lua_isstring(L, -1) ? TString(lua_tostring(L, -1), int(lua_strlen(L, -1))) : TString();
    } else {
        std::string chunk;
        lua_dump(L, &AppendPiece, &chunk);
        code = std::make_shared<TScriptCode>(chunk.data(), int(chunk.size()));
    }
    lua_close(L);
    return code;
}

}  // namespace

TScriptCode::TScriptCode(const char* code, int length) : mCode(code, length), mLength(length) {}

std::shared_ptr<TScriptCode> TScriptCode::Get(const TString& fileName, const TString& searchPath, TString* error)
{
    if (fileName.Length() == 0)
        return nullptr;
    TAssetManager* assets = TAssetManager::GetInstance();
    // The key is the file name alone, so a cached chunk is returned whatever search path is
    // passed. Without an asset manager each call compiles anew.
    if (assets)
        if (std::shared_ptr<TScriptCode> cached = CastFrom(assets->Find(fileName)))
            return cached;
    std::shared_ptr<TScriptCode> code = Compile(fileName, searchPath, error);
    if (assets)
        assets->Store(fileName, code);
    return code;
}

std::shared_ptr<TScriptCode> TScriptCode::CastFrom(const std::shared_ptr<TAsset>& asset)
{
    if (!asset || !asset->IsKindOf(ClassId()))
        return nullptr;
    return std::static_pointer_cast<TScriptCode>(asset);
}

void TScriptCode::RegisterAssetKind()
{
    TAssetMap::RegisterKind(
        "lua",
        TAssetMap::TKind{[](TAsset* asset) {
                             return std::shared_ptr<TAsset>(CastFrom(asset ? asset->weak_from_this().lock() : nullptr));
                         },
                         [](const TString& given, const TString&) { return given; },
                         [](const TString& resolved) -> std::shared_ptr<TAsset> { return Get(resolved, TString()); }});
}
