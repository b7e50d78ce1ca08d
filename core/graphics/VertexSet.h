#pragma once

#include <cstdint>

#include "core/graphics/Vertex.h"

// The vertices of one draw and the mode in which the device reads them.
struct TVertexSet {
    // Position, normal and texture coordinates, lit by the device.
    static constexpr int32_t kUnlit = 0;
    // Position, colours and texture coordinates, put through the projection
    // (the 2D draws; mode 1 is read the same way).
    static constexpr int32_t kLit = 2;
    // Screen positions with rhw, drawn as they are.
    static constexpr int32_t kTransformed = 3;

    int32_t mode = kLit;
    const TVertex* vertices = nullptr;
    uint32_t count = 0;
};
