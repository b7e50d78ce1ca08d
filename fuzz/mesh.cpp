// Loads the input as a ".mesh" file, read through the file layer from a
// memory file; a mesh that loads must index only its own vertices.
#include <cstdlib>
#include <vector>

#include "core/files/MemoryFile.h"
#include "core/graphics/Model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Copied, so that reading a byte past the input shows as an overflow.
    const std::vector<uint8_t> bytes(data, data + size);
    RegisterMemoryFile("fuzz.mesh", bytes.empty() ? nullptr : bytes.data(), bytes.size());
    TModel model;
    if (model.Init("fuzz.mesh")) {
        const TMeshData* mesh = model.GetMeshData();
        for (uint16_t index : mesh->indices) {
            if (index >= mesh->vertices.size())
                std::abort();
        }
    }
    RegisterMemoryFile("fuzz.mesh", nullptr, 0);
    return 0;
}
