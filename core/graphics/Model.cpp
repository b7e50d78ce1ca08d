/*
 * Turns a tagged binary mesh file into vertices and indices held in memory. Get asks the asset
 * manager for a live model first and otherwise runs Init on a new one, storing it only when that
 * succeeds. Init checks the header, the promised data size and the index range before it fills the
 * mesh, so a mesh with vertices has passed all three. RestoreResources runs Init again under the
 * remembered name.
 */
#include "core/graphics/Model.h"

#include <algorithm>
#include <cstring>

#include "core/base/ByteOrder.h"
#include "core/files/File.h"
#include "core/runtime/AssetManager.h"
#include "core/runtime/AssetMap.h"

namespace {

constexpr uint32_t kHeaderSize = 8;
constexpr uint32_t kValuesPerVertex = 8;
constexpr float kFixedPointUnit = 1000.0f;

// Reads count bytes; false when the file holds fewer.
bool ReadExactly(TFile& file, std::vector<uint8_t>& bytes, uint32_t count)
{
    // The buffer gets its full size even when the read falls short, so Init may look at the tag
    // before it tests the result.
    bytes.resize(count);
    return file.Read(bytes.data(), count) == count;
}

// Values are stored in thousandths: 1500 becomes 1.5, and the signed 16 bits span -32.768 to
// 32.767.
float FixedPoint(const uint8_t* bytes) { return int16_t(ReadLittleEndian16(bytes)) / kFixedPointUnit; }

}  // namespace

std::shared_ptr<TModel> TModel::CastFrom(TAsset* asset)
{
    if (!asset || !asset->IsKindOf(ClassId()))
        return nullptr;
    // Locking the asset's own weak pointer joins the existing ownership; a new shared pointer made
    // from the raw address would delete the asset a second time.
    return std::static_pointer_cast<TModel>(asset->weak_from_this().lock());
}

void TModel::RegisterAssetKind()
{
    TAssetMap::RegisterKind(
        "mesh", TAssetMap::TKind{[](TAsset* asset) -> std::shared_ptr<TAsset> { return CastFrom(asset); },
                                 [](const TString& given, const TString&) { return given; },
                                 [](const TString& resolved) { return std::shared_ptr<TAsset>(Get(resolved)); }});
}

std::shared_ptr<TModel> TModel::Get(const TString& name)
{
    TAssetManager* manager = TAssetManager::GetInstance();
    // Without a manager each call loads a model of its own.
    if (manager) {
        if (auto live = std::dynamic_pointer_cast<TModel>(manager->Find(name)))
            return live;
    }
    auto model = std::make_shared<TModel>();
    if (!model->Init(name))
        return nullptr;
    if (manager)
        manager->Store(name, model);
    return model;
}

bool TModel::Init(const TString& name)
{
    mMesh.reset();
    if (name.Find(".mesh") < 0)
        return false;
    TFile file;
    if (!file.Open(name, kReadBinary)) {
        TAssetManager::LogOnce("TModel::Init: Failed to load %s", name.CStr());
        return false;
    }
    mMesh = std::make_unique<TMeshData>();

    std::vector<uint8_t> header;
    const bool wholeHeader = ReadExactly(file, header, kHeaderSize);
    if (std::memcmp(header.data(), "TRIS", 4) != 0)
        return false;
    const uint32_t vertexCount = ReadLittleEndian16(header.data() + 4);
    const uint32_t indexCount = 3 * uint32_t(ReadLittleEndian16(header.data() + 6));

    // Counts beyond the data are refused before anything is made for them.
    const uint64_t dataSize = uint64_t(vertexCount) * kValuesPerVertex * 2 + uint64_t(indexCount) * 2;
    std::vector<uint8_t> vertexBytes, indexBytes;
    // Four vertices and two triangles need 4 * 8 * 2 + 6 * 2 = 76 bytes after the header.
    // wholeHeader is tested first because the subtraction needs a length of at least 8.
    const bool whole = wholeHeader && file.Length() - kHeaderSize >= dataSize &&
                       ReadExactly(file, vertexBytes, vertexCount * kValuesPerVertex * 2) &&
                       ReadExactly(file, indexBytes, indexCount * 2);
    file.Close();
    if (!whole) {
        TAssetManager::LogOnce("TModel::Init: Failed to load %s", name.CStr());
        return false;
    }

    std::vector<uint16_t> indices(indexCount);
    for (uint32_t i = 0; i < indexCount; ++i)
        indices[i] = ReadLittleEndian16(&indexBytes[2 * i]);
    // Drawing such a mesh would read past its vertices.
    if (std::any_of(indices.begin(), indices.end(), [&](uint16_t index) { return index >= vertexCount; })) {
        TAssetManager::LogOnce("TModel::Init: Failed to load %s", name.CStr());
        return false;
    }

    std::vector<TMeshVertex> vertices(vertexCount);
    for (uint32_t v = 0; v < vertexCount; ++v) {
        const uint8_t* values = &vertexBytes[v * kValuesPerVertex * 2];
        vertices[v].position = TVec3(FixedPoint(values), FixedPoint(values + 2), FixedPoint(values + 4));
        vertices[v].normal = TVec3(FixedPoint(values + 6), FixedPoint(values + 8), FixedPoint(values + 10));
        vertices[v].uv = TVec2(FixedPoint(values + 12), FixedPoint(values + 14));
    }
    mMesh->vertices = std::move(vertices);
    mMesh->indices = std::move(indices);
    mMesh->fileName = name;
    return true;
}

void TModel::RestoreResources()
{
    if (!mMesh)
        return;
    // A copy, because Init destroys the mesh that owns this name before it reads its argument.
    const TString name = mMesh->fileName;
    Init(name);
}
