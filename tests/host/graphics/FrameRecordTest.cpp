// Whether two recorded draws change the same pixels in the same way: what
// only reaches vertices the device projects (the matrices, the viewport, the
// lighting) tells draws apart only when their vertices are projected.

#include "host/graphics/damage/FrameRecord.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TFrameCommand QuadDraw(uint32_t format)
{
    TFrameCommand draw;
    draw.type = D3DPT_TRIANGLEFAN;
    draw.vertexFormat = format;
    EXPECT_TRUE(ParseVertexFormat(format, draw.layout));
    draw.vertexCount = 4;
    draw.vertices = std::make_shared<const std::vector<uint8_t>>(size_t(draw.layout.stride) * 4, uint8_t(0x3F));
    draw.fingerprint = Fingerprint(draw);
    return draw;
}

TEST(FrameRecord, WhatOnlyProjectsVerticesMattersOnlyToProjectedDraws)
{
    struct Case {
        const char* name;
        std::function<void(TTransformState&)> change;
        bool mattersToScreenPlaces;
    };
    const Case cases[] = {
        {"projection", [](TTransformState& t) { t.projection._11 = 2; }, false},
        {"world", [](TTransformState& t) { t.world._41 = 5; }, false},
        {"viewport", [](TTransformState& t) { t.viewport.dwWidth = 320; }, false},
        {"lighting", [](TTransformState& t) { t.lighting = !t.lighting; }, false},
        {"cull", [](TTransformState& t) { t.cull = D3DCULL_CW; }, true},
        {"flat shading", [](TTransformState& t) { t.flat = true; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const uint32_t format : {uint32_t(D3DFVF_TLVERTEX), uint32_t(D3DFVF_LVERTEX)}) {
            const TFrameCommand before = QuadDraw(format);
            TFrameCommand after = before;
            c.change(after.transform);
            const bool projected = format == D3DFVF_LVERTEX;
            EXPECT_EQ(SameCommand(before, after), !projected && !c.mattersToScreenPlaces)
                << (projected ? "projected" : "in screen places");
        }
    }
}

}  // namespace
