// Whether two recorded draws change the same pixels in the same way: what
// only reaches vertices the device projects (the matrices, the viewport, the
// lighting) tells draws apart only when their vertices are projected. And
// whether a draw hides an area wholly, so that what lies under it there
// need not be drawn again.

#include "host/graphics/damage/FrameRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// A fan of four vertices whose bytes are all 0x3F, so that each float among them is the same
// finite number, about 0.747. The fingerprint is taken last, once the fields set here are in
// place.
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
    // Lighting is negated and so differs from whatever the default is; the other cases write a
    // fixed value, and test something only while the default is another one.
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
            // The copy shares the vertices and keeps the fingerprint, so the two draws differ in
            // nothing but the transform state changed next.
            TFrameCommand after = before;
            c.change(after.transform);
            const bool projected = format == D3DFVF_LVERTEX;
            // The draws count as the same only for vertices in screen places and a state that
            // merely projects. The projection case thus expects true for D3DFVF_TLVERTEX and false
            // for D3DFVF_LVERTEX, while the cull case expects false for both.
            EXPECT_EQ(SameCommand(before, after), !projected && !c.mattersToScreenPlaces)
                << (projected ? "projected" : "in screen places");
        }
    }
}

// A 32 x 32 picture shown twice its size at (0, 0) - (64, 64), blended over,
// its texels opaque but where a case makes one translucent; the area drawn
// again is (4, 4) - (12, 12), which samples the texels about (2, 2) - (6, 6).
TEST(FrameRecord, ADrawHidesAnAreaOnlyWhereEverySampleThereIsOpaque)
{
    // Each change gets the draw, its texture's pixels and the area, all set up so that the area is
    // hidden; a case then departs from that set-up and says whether the area still is.
    struct Case {
        const char* name;
        std::function<void(TFrameCommand&, TPixelBuffer&, RECT&)> change;
        bool hides;
    };
    // Writes four bytes at 4 * x, which fits only a layout of 32 bits a texel, as the Argb8888
    // buffer below has.
    auto texel = [](TPixelBuffer& pixels, int x, int y, uint32_t argb) {
        std::memcpy(pixels.Row(y) + 4 * x, &argb, 4);
    };
    // The vertices are shared and const, so the colour is written into a copy, at the diffuse
    // offset of each of the four vertices, and the draw is then pointed at the copy.
    auto diffuse = [](TFrameCommand& draw, uint32_t argb) {
        auto bytes = std::make_shared<std::vector<uint8_t>>(*draw.vertices);
        for (int i = 0; i < 4; ++i)
            std::memcpy(bytes->data() + size_t(i) * draw.layout.stride + draw.layout.diffuse, &argb, 4);
        draw.vertices = bytes;
    };
    const Case cases[] = {
        {"opaque texels, opaque colour", [](TFrameCommand&, TPixelBuffer&, RECT&) {}, true},
        {"a translucent texel far from the area",
         [&](TFrameCommand&, TPixelBuffer& p, RECT&) { texel(p, 28, 28, 0x80FFFFFF); }, true},
        {"a translucent texel the area samples",
         [&](TFrameCommand&, TPixelBuffer& p, RECT&) { texel(p, 4, 4, 0xFEFFFFFF); }, false},
        {"blending off, whatever the texels",
         [&](TFrameCommand& d, TPixelBuffer& p, RECT&) {
             // This texel is sampled inside the area and is fully clear, yet the area counts as
             // hidden: without blending the draw replaces what lies under it whatever its alpha.
             texel(p, 4, 4, 0x00FFFFFF);
             d.state.blend = false;
         },
         true},
        {"a colour short of opaque", [&](TFrameCommand& d, TPixelBuffer&, RECT&) { diffuse(d, 0xFEFFFFFF); }, false},
        {"an area past the quad's edge", [](TFrameCommand&, TPixelBuffer&, RECT& a) { a.right = 70; }, false},
        // Pixel (i, j) is sampled at (i, j): the quad from -0.5 to 63.5
        // covers the samples of columns 0 to 63, and no more.
        {"an area from the quad's first column", [](TFrameCommand&, TPixelBuffer&, RECT& a) { a.left = 0; }, true},
        {"an area to the quad's last column", [](TFrameCommand&, TPixelBuffer&, RECT& a) { a.right = 64; }, true},
        {"an area a column past the quad's edge", [](TFrameCommand&, TPixelBuffer&, RECT& a) { a.right = 65; }, false},
        {"an area a row above the quad's edge", [](TFrameCommand&, TPixelBuffer&, RECT& a) { a.top = -1; }, false},
        {"added, not blended over",
         [](TFrameCommand& d, TPixelBuffer&, RECT&) { d.state.destBlend = TBlendFactor::One; }, false},
        {"an alpha test that drops opaque pixels",
         [](TFrameCommand& d, TPixelBuffer&, RECT&) {
             // A pixel passes when its alpha is less than 128, so the opaque ones, at 255, are
             // dropped and what lies under them stays visible.
             d.state.alphaTest = true;
             d.state.alphaFunc = D3DCMP_LESS;
             d.state.alphaRef = 128;
         },
         false},
        {"culled", [](TFrameCommand& d, TPixelBuffer&, RECT&) { d.transform.cull = D3DCULL_CW; }, false},
        {"projected, where clipping may cut it",
         [](TFrameCommand& d, TPixelBuffer&, RECT&) { d.layout.transformed = false; }, false},
        {"a scissor inside the area", [](TFrameCommand& d, TPixelBuffer&, RECT&) { d.state.scissor.left = 8; }, false},
    };
    // Pixels, draw and area are built anew for each case, so no change carries over to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPixelBuffer pixels;
        ASSERT_TRUE(pixels.Allocate(TPixelLayout::Argb8888, 32, 32, 0));
        // The low part is at most 31 * 8 + 31 = 279, which never reaches the alpha byte, so every
        // texel starts opaque.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                texel(pixels, x, y, 0xFF000000 | uint32_t(x * 8 + y));
        TFrameCommand draw;
        draw.type = D3DPT_TRIANGLEFAN;
        draw.vertexFormat = D3DFVF_TLVERTEX;
        ASSERT_TRUE(ParseVertexFormat(draw.vertexFormat, draw.layout));
        draw.vertexCount = 4;
        // The quad is 64 pixels wide over 32 texels and starts at -0.5, so pixel i samples at (i +
        // 0.5) / 2 texels. The area's pixels 4 to 11 sample from 2.25 to 5.75: the texel at (4, 4)
        // is met at pixel 8, while the one at (28, 28) is met only from pixel 56 on.
        const D3DTLVERTEX corners[] = {{-0.5f, -0.5f, 0.5f, 1, 0xFFFFFFFF, 0, 0, 0},
                                       {63.5f, -0.5f, 0.5f, 1, 0xFFFFFFFF, 0, 1, 0},
                                       {63.5f, 63.5f, 0.5f, 1, 0xFFFFFFFF, 0, 1, 1},
                                       {-0.5f, 63.5f, 0.5f, 1, 0xFFFFFFFF, 0, 0, 1}};
        const auto* bytes = reinterpret_cast<const uint8_t*>(corners);
        draw.vertices = std::make_shared<const std::vector<uint8_t>>(bytes, bytes + sizeof corners);
        // Wide enough to leave the starting area uncut; the scissor case moves its left edge to 8
        // and so cuts off columns 4 to 7.
        draw.state.scissor = RECT{0, 0, 640, 480};
        draw.state.blend = true;
        draw.state.srcBlend = TBlendFactor::SrcAlpha;
        draw.state.destBlend = TBlendFactor::InvSrcAlpha;
        // Alpha is the texel's times the vertex colour's, so both must be 255 for an opaque pixel;
        // 0xFE in either one is enough to let something through.
        draw.state.alphaOp = D3DTOP_MODULATE;
        draw.state.alphaArg1 = D3DTA_TEXTURE;
        draw.state.alphaArg2 = D3DTA_DIFFUSE;
        draw.addressU = draw.addressV = D3DTADDRESS_CLAMP;
        RECT area{4, 4, 12, 12};
        // Runs after the whole set-up, so that it can override any of it, and before the view is
        // taken, so that changed texels are the ones looked at.
        c.change(draw, pixels, area);
        pixels.Touch();
        // A cache for each case, as the pixels it views last no longer than the case does.
        TTextureCache cache;
        EXPECT_EQ(HidesArea(draw, &cache.View(pixels, draw.addressU, draw.addressV), area), c.hides);
    }
}

}  // namespace
