#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/String.h"
#include "core/base/Vector.h"
#include "core/runtime/Asset.h"

struct TMeshVertex {
    TVec3 position;
    TVec3 normal;
    TVec2 uv;
};

// A triangle list kept in memory for whoever draws it: three indices per
// triangle, each below the vertex count.
struct TMeshData {
    std::vector<TMeshVertex> vertices;
    std::vector<uint16_t> indices;
    TString fileName;  // the name it was loaded from
};

// The mesh asset: a ".mesh" file ("TRIS"), shared through the asset manager
// by its name and read again from its file when the display is restored.
class TModel : public TAsset {
public:
    TW_ASSET_CLASS(TModel, TAsset)

    // The live model of that name, or one loaded now; empty when loading fails.
    static std::shared_ptr<TModel> Get(const TString& name);
    // The model an asset is, sharing its ownership; empty for other kinds.
    static std::shared_ptr<TModel> CastFrom(TAsset* asset);
    // Asset maps load ".mesh" names as meshes.
    static void RegisterAssetKind();

    // Loads the mesh of a name holding ".mesh". A missing file is logged, and
    // so are a file that ends before the data its counts promise and a mesh
    // whose indices reach past its vertices (both are refused and leave an
    // empty mesh); a wrong tag fails silently and leaves an empty mesh.
    bool Init(const TString& name);
    void RestoreResources() override;

    // Null while nothing was loaded.
    const TMeshData* GetMeshData() const { return mMesh.get(); }

private:
    std::unique_ptr<TMeshData> mMesh;
};
