/*
 * Builds small binary mesh files in memory and checks how TModel loads, refuses, shares and
 * restores them. MeshFile produces the bytes, AddFile registers them under a name, and TModel then
 * reads them through that name, by Init directly or by Get through the asset manager. The fixture
 * installs its own manager and log folder for the length of a test, so lookups and log lines can
 * be checked from a known start. Registering a name again is how a test changes a file under a
 * loaded model.
 */
#include "core/graphics/Model.h"

#include <array>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/Log.h"
#include "core/files/MemoryFile.h"
#include "core/runtime/AssetManager.h"
#include "tests/core/support/FileTestHost.h"
#include "tests/support/FileContents.h"

namespace {

using TValues = std::array<int16_t, 8>;

// Low byte first, whatever the host's byte order: 1000 (0x03E8) becomes E8 03. Negative values
// arrive as their two's complement bits, so -1 becomes FF FF.
void Put16(std::string& out, uint16_t value)
{
    out += char(value & 0xff);
    out += char(value >> 8);
}

// A ".mesh" file with the given counts (those of the data by default).
std::string MeshFile(const std::vector<TValues>& vertices, const std::vector<uint16_t>& indices, int vertexCount = -1,
                     int triangleCount = -1)
{
    // The header is 8 bytes: the tag and two 16-bit counts. A vertex adds 16 bytes and an index 2.
    // Counts passed in change only the header, never the data after it, so a file can promise more
    // than it holds.
    std::string bytes = "TRIS";
    Put16(bytes, uint16_t(vertexCount < 0 ? vertices.size() : vertexCount));
    Put16(bytes, uint16_t(triangleCount < 0 ? indices.size() / 3 : triangleCount));
    for (const TValues& values : vertices) {
        for (int16_t value : values)
            Put16(bytes, uint16_t(value));
    }
    for (uint16_t index : indices)
        Put16(bytes, index);
    return bytes;
}

// The destructor body runs before the members are destroyed, so the global manager pointer is
// cleared while the manager it points to still exists.
class ModelTest : public FileLayerTest {
protected:
    ModelTest()
    {
        SetLogFolder((host.Root() + "/log").c_str());
        TAssetManager::SetInstance(&manager);
    }
    ~ModelTest() override
    {
        TAssetManager::SetInstance(nullptr);
        SetLogFolder(nullptr);
    }

    // A memory file of that name; the bytes live as long as the test.
    void AddFile(const std::string& name, const std::string& bytes)
    {
        // Map nodes do not move when other files are added, so the registered pointers stay good.
        // Assigning to a name used before may reallocate its bytes, which is why the registration
        // has to follow at once.
        std::string& kept = files[name] = bytes;
        RegisterMemoryFile(name.c_str(), kept.data(), kept.size());
    }
    static std::string LogText() { return FileContents(GetLogPath()); }

    TAssetManager manager;
    std::map<std::string, std::string> files;
};

TEST_F(ModelTest, LoadsTheFileByteExactly)
{
    // The eight values are position, normal and texture coordinates in that order, in thousandths:
    // -1500 loads as -1.5 and 250 as 0.25. The extremes 32767 and -32768 show that the values are
    // read as signed.
    AddFile("models/pair.mesh",
            MeshFile({{-1500, 32767, -32768, 0, 1000, -1, 250, 7}, {1, 2, 3, 4, 5, 6, 7, 8}}, {1, 0, 1, 0, 0, 1}));
    TModel model;
    ASSERT_TRUE(model.Init("models/pair.mesh"));
    const TMeshData* mesh = model.GetMeshData();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->vertices.size(), 2u);
    const TMeshVertex& first = mesh->vertices[0];
    EXPECT_FLOAT_EQ(first.position.x, -1.5f);
    EXPECT_FLOAT_EQ(first.position.y, 32.767f);
    EXPECT_FLOAT_EQ(first.position.z, -32.768f);
    EXPECT_FLOAT_EQ(first.normal.x, 0);
    EXPECT_FLOAT_EQ(first.normal.y, 1);
    EXPECT_FLOAT_EQ(first.normal.z, -0.001f);
    EXPECT_FLOAT_EQ(first.uv.x, 0.25f);
    EXPECT_FLOAT_EQ(first.uv.y, 0.007f);
    EXPECT_FLOAT_EQ(mesh->vertices[1].uv.y, 0.008f);
    EXPECT_EQ(mesh->indices, (std::vector<uint16_t>{1, 0, 1, 0, 0, 1}));
    EXPECT_EQ(mesh->fileName, TString("models/pair.mesh"));

    // Zero counts are a valid mesh. The same model is used again, so this also shows that a second
    // Init drops the vertices and indices of the first.
    AddFile("empty.mesh", MeshFile({}, {}));
    ASSERT_TRUE(model.Init("empty.mesh"));
    EXPECT_TRUE(model.GetMeshData()->vertices.empty());
    EXPECT_TRUE(model.GetMeshData()->indices.empty());
}

// A refused mesh leaves no indices to draw with; only a wrong tag and a name
// that is not a mesh's fail without a log line.
TEST_F(ModelTest, RefusedFilesLeaveNoMeshToDraw)
{
    // 46 bytes: 8 of header, 32 for two vertices and 6 for three indices. The cuts below end
    // inside the header (6), one byte into the second vertex (25) and one byte short of the last
    // index (45).
    const std::string pair = MeshFile({{1, 2, 3, 4, 5, 6, 7, 8}, {9}}, {0, 1, 1});
    // The contents are a well-formed mesh, so only the name can be the reason for the refusal.
    AddFile("cube.msh", MeshFile({{}}, {}));
    AddFile("wrong.mesh", "TRIZ" + MeshFile({{}}, {}).substr(4));
    AddFile("tiny.mesh", "TR");
    AddFile("header.mesh", pair.substr(0, 6));
    AddFile("vertices.mesh", pair.substr(0, 8 + 16 + 1));
    AddFile("indices.mesh", pair.substr(0, pair.size() - 1));
    AddFile("promises.mesh", MeshFile({}, {}, 65535, 65535));
    // Indices count from 0, so with two vertices the index 2 is the first one out of range. With
    // no vertices, as in the next file, even 0 is.
    AddFile("outside.mesh", MeshFile({{}, {}}, {0, 1, 2}));
    AddFile("nothing.mesh", MeshFile({}, {0, 0, 0}));
    const struct {
        const char* name;
        bool logged;
        bool emptyMeshKept;  // else no mesh at all
    } cases[] = {
        {"cube.msh", false, false},   {"missing.mesh", true, false}, {"wrong.mesh", false, true},
        {"tiny.mesh", false, true},   {"header.mesh", true, true},   {"vertices.mesh", true, true},
        {"indices.mesh", true, true}, {"promises.mesh", true, true}, {"outside.mesh", true, true},
        {"nothing.mesh", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The log grows over the loop. Searching from its length before Init keeps a line written
        // for an earlier case from counting for this one.
        const size_t logged = LogText().size();
        TModel model;
        EXPECT_FALSE(model.Init(c.name));
        const std::string line = std::string("TModel::Init: Failed to load ") + c.name;
        EXPECT_EQ(LogText().find(line, logged) != std::string::npos, c.logged);
        ASSERT_EQ(model.GetMeshData() != nullptr, c.emptyMeshKept);
        if (c.emptyMeshKept) {
            EXPECT_TRUE(model.GetMeshData()->vertices.empty());
            EXPECT_TRUE(model.GetMeshData()->indices.empty());
        }
        // A load that fails must not leave an entry in the manager either, or a later lookup would
        // find a model with nothing in it.
        EXPECT_EQ(TModel::Get(c.name), nullptr);
        EXPECT_EQ(manager.Find(c.name), nullptr);
    }
}

TEST_F(ModelTest, GetSharesTheLiveModel)
{
    AddFile("a.mesh", MeshFile({{}}, {0, 0, 0}));
    std::shared_ptr<TModel> first = TModel::Get("a.mesh");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TModel::Get("a.mesh"), first);
    EXPECT_EQ(manager.Find("a.mesh"), first);
    EXPECT_TRUE(first->IsKindOf(TAsset::ClassId()));
    EXPECT_STREQ(first->GetClassName(), "TModel");

    // This was the last owner. The manager does not keep a model alive, so the name is free again
    // and the next Get has to load the file anew.
    first.reset();
    EXPECT_EQ(manager.Find("a.mesh"), nullptr);
    std::shared_ptr<TModel> again = TModel::Get("a.mesh");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetMeshData()->vertices.size(), 1u);
}

TEST_F(ModelTest, RestoreReadsTheFileAgain)
{
    TModel neverLoaded;
    neverLoaded.RestoreResources();
    EXPECT_EQ(neverLoaded.GetMeshData(), nullptr);

    AddFile("b.mesh", MeshFile({{1000}}, {}));
    std::shared_ptr<TModel> model = TModel::Get("b.mesh");
    ASSERT_NE(model, nullptr);
    // The live model keeps its old mesh until it is restored. Afterwards the same object must hold
    // the new file's two vertices, the second at 3000 / 1000 = 3.
    AddFile("b.mesh", MeshFile({{2000}, {3000}}, {1, 1, 0}));
    manager.RestoreAll();
    ASSERT_EQ(model->GetMeshData()->vertices.size(), 2u);
    EXPECT_FLOAT_EQ(model->GetMeshData()->vertices[1].position.x, 3);

    // Index 1 is out of range for a single vertex, so this restore fails. The indices of the
    // earlier, good load must not survive it, since they could point past the vertices.
    AddFile("b.mesh", MeshFile({{2000}}, {1, 1, 0}));
    model->RestoreResources();
    EXPECT_TRUE(model->GetMeshData()->indices.empty());
}

}  // namespace
