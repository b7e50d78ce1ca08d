#pragma once
#include <memory>

// Identifies an asset class: the address of the class's static ClassId
// function.
using TAssetClassId = const void*;

// Every loadable resource (textures, animated textures, sounds, meshes,
// script code). Assets are always created into a std::shared_ptr; the asset
// manager only keeps weak references, and code holding a plain pointer gets a
// shared one back through shared_from_this.
class TAsset : public std::enable_shared_from_this<TAsset> {
public:
    static TAssetClassId ClassId();

    virtual const char* GetClassName() const { return "TAsset"; }
    // True for the class's own id and those of its bases.
    virtual bool IsKindOf(TAssetClassId id) const { return id == ClassId(); }
    virtual ~TAsset() = default;
    // Drops the data that lives in the display device.
    virtual void ReleaseResources() {}
    // Rebuilds that data after the display was reset.
    virtual void RestoreResources() {}
};

// The class identity of an asset kind derived from `Base`; placed in the
// public part of the class.
#define TW_ASSET_CLASS(Name, Base)                                                             \
    static TAssetClassId ClassId() { return reinterpret_cast<TAssetClassId>(&Name::ClassId); } \
    const char* GetClassName() const override { return #Name; }                                \
    bool IsKindOf(TAssetClassId id) const override { return id == Name::ClassId() || Base::IsKindOf(id); }
