// A frame drawn only where it differs from the frame its target holds gives
// exactly the pixels of the same frame drawn in full: two devices run the
// same frames of random quads, one drawing each frame in full, and every
// surface and the presented picture are compared after each frame. Between
// frames a few quads (pre-transformed or projected) move, change texture,
// filter, addressing or colour, come or go, a texture's pixels change
// (between frames or within one), the projection moves (the projected quads
// with it, the others not), the chain flips or not, a blit lands on the back
// buffer, and all surfaces are lost and restored. A second run draws a
// scene as a waiting screen does: still layers under sparkles that change
// at every frame, now and then a layer among them changing, moving away,
// coming or going.

#include "host/graphics/api/D3DX.h"
#include "host/graphics/api/Direct3D.h"
#include "tests/host/graphics/support/RenderFixture.h"

#include <random>
#include <string>

namespace {

constexpr int kWidth = 640, kHeight = 480, kTextures = 3, kTextureSize = 16;

struct QuadSpec {
    float x = 0, y = 0, w = 0, h = 0;
    uint32_t colour = 0xFFFFFFFF;
    int texture = -1;  // -1: none
    int blend = 0;     // 0 opaque, 1 over, 2 additive
    bool linear = false;
    uint32_t address = D3DTADDRESS_CLAMP;
    bool projected = false;  // untransformed, through an orthographic projection
    // Drawn with the listed quads next to it in one list of triangles, as
    // particles are (their states those of the first).
    bool listed = false;
};

// One device with a flip chain, textures and a rendering device on the back
// buffer; every step is taken the same way by both.
class World {
public:
    explicit World(bool damage)
    {
        device = std::make_unique<TSoftGraphicsDevice>();
        device->Control().SetDamageRendering(damage);
        EXPECT_EQ(device->DirectDrawCreateEx(nullptr, directDraw.out()), DD_OK);
        EXPECT_EQ(directDraw->SetCooperativeLevel(1, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
        EXPECT_EQ(directDraw->SetDisplayMode(kWidth, kHeight, 32, 0, 0), DD_OK);
        DDSURFACEDESC2 desc;
        desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE;
        desc.dwBackBufferCount = 1;
        EXPECT_EQ(directDraw->CreateSurface(&desc, front.out(), nullptr), DD_OK);
        DDSCAPS2 backCaps{DDSCAPS_BACKBUFFER};
        EXPECT_EQ(front->GetAttachedSurface(&backCaps, back.out()), DD_OK);
        void* d3d = nullptr;
        EXPECT_EQ(directDraw->QueryInterface(IID_IDirect3D7, &d3d), DD_OK);
        direct3D = TRef<IDirect3D7>(static_cast<IDirect3D7*>(d3d));
        EXPECT_EQ(direct3D->CreateDevice(IID_IDirect3DRGBDevice, back.get(), device3d.out()), D3D_OK);
        for (int i = 0; i < kTextures; ++i) {
            desc = DDSURFACEDESC2();
            desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
            desc.dwWidth = desc.dwHeight = kTextureSize;
            desc.ddpfPixelFormat = FormatOf(TPixelLayout::Argb8888);
            desc.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
            EXPECT_EQ(directDraw->CreateSurface(&desc, textures[i].out(), nullptr), DD_OK);
        }
        for (auto [state, value] : std::initializer_list<std::pair<D3DRENDERSTATETYPE, uint32_t>>{
                 {D3DRENDERSTATE_LIGHTING, 0},
                 {D3DRENDERSTATE_CULLMODE, D3DCULL_NONE},
                 {D3DRENDERSTATE_ZENABLE, D3DZB_FALSE},
                 {D3DRENDERSTATE_ALPHATESTENABLE, 1},
                 {D3DRENDERSTATE_ALPHAREF, 1},
                 {D3DRENDERSTATE_ALPHAFUNC, D3DCMP_GREATEREQUAL}})
            EXPECT_EQ(device3d->SetRenderState(state, value), D3D_OK);
        EXPECT_EQ(device3d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE), D3D_OK);
        EXPECT_EQ(device3d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE), D3D_OK);
        Project(0);
    }

    // Pixel centres on texel centres, as the renderer projects, moved
    // 'shift' pixels right.
    void Project(int shift)
    {
        D3DMATRIX projection;
        const float left = -0.5f - float(shift);
        D3DXMatrixOrthoOffCenter(&projection, left, left + kWidth, kHeight - 0.5f, -0.5f, 0, 1);
        EXPECT_EQ(device3d->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &projection), D3D_OK);
    }

    void Upload(int texture, const std::vector<uint32_t>& argb)
    {
        DDSURFACEDESC2 desc;
        ASSERT_EQ(textures[texture]->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
        for (int y = 0; y < kTextureSize; ++y)
            RowFromArgb(TPixelLayout::Argb8888, &argb[size_t(y) * kTextureSize],
                        static_cast<uint8_t*>(desc.lpSurface) + y * desc.lPitch, kTextureSize);
        ASSERT_EQ(textures[texture]->Unlock(nullptr), DD_OK);
    }

    // One frame of the quads; some frames begin by clearing a band, some
    // load a texture half-way through.
    void DrawFrame(const std::vector<QuadSpec>& quads, int clearBand, const std::vector<uint32_t>& midway)
    {
        ASSERT_EQ(device3d->BeginScene(), D3D_OK);
        if (clearBand >= 0) {
            D3DRECT band{0, clearBand, kWidth, clearBand + 40};
            ASSERT_EQ(device3d->Clear(1, &band, D3DCLEAR_TARGET, 0xFF203040, 1, 0), D3D_OK);
        }
        for (size_t i = 0; i < quads.size(); ++i) {
            const QuadSpec& q = quads[i];
            if (!midway.empty() && &q == &quads[quads.size() / 2])
                Upload(0, midway);
            const uint32_t blends[][3] = {{0, D3DBLEND_ONE, D3DBLEND_ZERO},
                                          {1, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
                                          {1, D3DBLEND_SRCALPHA, D3DBLEND_ONE}};
            ASSERT_EQ(device3d->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, blends[q.blend][0]), D3D_OK);
            ASSERT_EQ(device3d->SetRenderState(D3DRENDERSTATE_SRCBLEND, blends[q.blend][1]), D3D_OK);
            ASSERT_EQ(device3d->SetRenderState(D3DRENDERSTATE_DESTBLEND, blends[q.blend][2]), D3D_OK);
            ASSERT_EQ(device3d->SetTextureStageState(0, D3DTSS_MAGFILTER, q.linear ? D3DTFG_LINEAR : D3DTFG_POINT),
                      D3D_OK);
            ASSERT_EQ(device3d->SetTextureStageState(0, D3DTSS_ADDRESS, q.address), D3D_OK);
            ASSERT_EQ(device3d->SetTexture(0, q.texture < 0 ? nullptr : textures[q.texture].get()), D3D_OK);
            const float xs[] = {q.x, q.x + q.w, q.x + q.w, q.x}, ys[] = {q.y, q.y, q.y + q.h, q.y + q.h};
            const float us[] = {0, 1, 1, 0}, vs[] = {0, 0, 1, 1};
            if (q.listed) {
                // Corners top-left, top-right, bottom-left, bottom-right;
                // triangles 0 1 2 and 1 3 2 of each.
                std::vector<D3DTLVERTEX> corners;
                std::vector<uint16_t> indices;
                for (; i < quads.size() && quads[i].listed; ++i) {
                    const QuadSpec& l = quads[i];
                    const uint16_t first = uint16_t(corners.size());
                    for (int c : {0, 1, 3, 2})
                        corners.push_back(
                            Vertex(c % 3 == 0 ? l.x : l.x + l.w, c < 2 ? l.y : l.y + l.h, l.colour, us[c], vs[c]));
                    for (int k : {0, 1, 2, 1, 3, 2})
                        indices.push_back(uint16_t(first + k));
                }
                --i;
                ASSERT_EQ(device3d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX, corners.data(),
                                                         uint32_t(corners.size()), indices.data(),
                                                         uint32_t(indices.size()), 0),
                          D3D_OK);
            } else if (q.projected) {
                D3DLVERTEX corners[4];
                for (int c = 0; c < 4; ++c)
                    corners[c] = D3DLVERTEX{xs[c], ys[c], 0.5f, 0, q.colour, 0, us[c], vs[c]};
                ASSERT_EQ(device3d->DrawPrimitive(D3DPT_TRIANGLEFAN, D3DFVF_LVERTEX, corners, 4, 0), D3D_OK);
            } else {
                D3DTLVERTEX corners[4];
                for (int c = 0; c < 4; ++c)
                    corners[c] = Vertex(xs[c], ys[c], q.colour, us[c], vs[c]);
                ASSERT_EQ(device3d->DrawPrimitive(D3DPT_TRIANGLEFAN, D3DFVF_TLVERTEX, corners, 4, 0), D3D_OK);
            }
        }
        ASSERT_EQ(device3d->EndScene(), D3D_OK);
    }

    std::unique_ptr<TSoftGraphicsDevice> device;
    TRef<IDirectDraw7> directDraw;
    TRef<IDirectDrawSurface7> front, back;
    TRef<IDirectDrawSurface7> textures[kTextures];
    TRef<IDirect3D7> direct3D;
    TRef<IDirect3DDevice7> device3d;
};

// Clear, opaque and translucent texels inside a box, clear ones around it
// (as a layer's picture has them), at times reaching an edge; now and then
// opaque throughout (as a scene's picture), hiding what lies under it.
std::vector<uint32_t> RandomTexels(std::mt19937& random)
{
    std::vector<uint32_t> texels(kTextureSize * kTextureSize);
    if (random() % 3 == 0) {
        for (uint32_t& texel : texels)
            texel = random() | 0xFF000000;
        return texels;
    }
    const int left = int(random() % 8), top = int(random() % 8);
    const int right = kTextureSize - int(random() % 8), bottom = kTextureSize - int(random() % 8);
    for (int y = 0; y < kTextureSize; ++y)
        for (int x = 0; x < kTextureSize; ++x) {
            uint32_t& texel = texels[size_t(y * kTextureSize + x)];
            texel = random();
            if (x < left || x >= right || y < top || y >= bottom || random() % 4 == 0)
                texel &= 0xFFFFFF;
            else if (random() % 2 == 0)
                texel |= 0xFF000000;
        }
    return texels;
}

QuadSpec RandomQuad(std::mt19937& random)
{
    auto real = [&](double low, double high) { return float(low + (high - low) * (random() % 10000) / 10000.0); };
    QuadSpec q;
    q.w = real(2, 60);
    q.h = real(2, 40);
    q.x = real(-40, kWidth);
    q.y = real(-40, kHeight);
    q.colour = random() % 3 == 0 ? random() | 0xFF000000 : random() | 0x40000000;
    q.texture = int(random() % (kTextures + 1)) - 1;
    q.blend = int(random() % 3);
    q.linear = random() % 2 == 0;
    const uint32_t addressing[] = {D3DTADDRESS_WRAP, D3DTADDRESS_MIRROR, D3DTADDRESS_CLAMP};
    q.address = addressing[random() % 3];
    q.projected = random() % 2 == 0;
    return q;
}

// The pixels that differ, and where the first one is.
std::string Differences(const TArgbImage& a, const TArgbImage& b)
{
    if (a.width != b.width || a.height != b.height)
        return "sizes differ";
    int count = 0, first = -1;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        if (a.pixels[i] != b.pixels[i] && count++ == 0)
            first = int(i);
    if (count == 0)
        return "";
    return std::to_string(count) + " pixels, the first at (" + std::to_string(first % a.width) + ", " +
           std::to_string(first / a.width) + ")";
}

// Both devices' back buffer, front buffer and presented picture alike.
void ExpectSamePictures(World& damaged, World& full)
{
    ASSERT_EQ(Differences(damaged.device->Control().ReadPixels(damaged.back.get()),
                          full.device->Control().ReadPixels(full.back.get())),
              "");
    ASSERT_EQ(Differences(damaged.device->Control().ReadPixels(damaged.front.get()),
                          full.device->Control().ReadPixels(full.front.get())),
              "");
    ASSERT_EQ(Differences(damaged.device->Control().Screenshot(), full.device->Control().Screenshot()), "");
}

TEST(DamageRendering, EveryFrameShowsThePixelsOfAFullRedraw)
{
    World damaged(true), full(false);
    std::mt19937 random(20261212);
    for (int i = 0; i < kTextures; ++i) {
        std::vector<uint32_t> texels = RandomTexels(random);
        damaged.Upload(i, texels);
        full.Upload(i, texels);
    }
    // Translucent quads over nothing opaque: a full redraw blends them over
    // the frame before last, again and again, until the pixels settle.
    std::vector<QuadSpec> quads;
    for (int i = 0; i < 40; ++i)
        quads.push_back(RandomQuad(random));

    for (int frame = 0; frame < 160; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        for (int changes = int(random() % 3); changes > 0; --changes) {
            QuadSpec& q = quads[random() % quads.size()];
            switch (random() % 13) {
            case 0:
                q.linear = !q.linear;
                q.address = q.address == D3DTADDRESS_WRAP ? D3DTADDRESS_CLAMP : D3DTADDRESS_WRAP;
                break;
            case 1:
                q.texture = int(random() % (kTextures + 1)) - 1;
                break;
            case 2:
                q.colour = random() % 3 == 0 ? random() | 0xFF000000 : random() | 0x40000000;
                break;
            case 3:
                quads.insert(quads.begin() + std::ptrdiff_t(random() % quads.size()), RandomQuad(random));
                break;
            case 4:
                if (quads.size() > 2)
                    quads.erase(quads.begin() + std::ptrdiff_t(random() % quads.size()));
                break;
            case 5: {
                const int texture = int(random() % kTextures);
                std::vector<uint32_t> texels = RandomTexels(random);
                damaged.Upload(texture, texels);
                full.Upload(texture, texels);
                break;
            }
            case 6:
                q = RandomQuad(random);
                break;
            case 7: {
                const int shift = int(random() % 5) - 2;
                damaged.Project(shift);
                full.Project(shift);
                break;
            }
            default:  // a small move, as an animation makes
                q.x += float(int(random() % 9) - 4) * 0.75f;
                q.y += float(int(random() % 9) - 4) * 0.5f;
                break;
            }
        }
        // Half the time over an opaque backdrop, where frames settle at
        // once and differ only around what changed.
        std::vector<QuadSpec> drawn = quads;
        if (frame / 40 % 2 == 1)
            drawn.insert(drawn.begin(), QuadSpec{-0.5f, -0.5f, float(kWidth), float(kHeight), 0xFF336699, -1, 0});
        const int clearBand = random() % 5 == 0 ? int(random() % kHeight) : -1;
        const std::vector<uint32_t> midway = random() % 12 == 0 ? RandomTexels(random) : std::vector<uint32_t>();
        damaged.DrawFrame(drawn, clearBand, midway);
        full.DrawFrame(drawn, clearBand, midway);

        // What happens to the surfaces between frames: mostly a flip, as a
        // game shows its frames.
        const uint32_t event = random() % 16;
        for (World* world : {&damaged, &full}) {
            if (event < 11) {
                ASSERT_EQ(world->front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
            } else if (event < 14) {
                // A pointer's image blitted onto the back buffer.
                RECT from{0, 0, kTextureSize, kTextureSize};
                RECT to{frame * 7 % kWidth, frame * 5 % kHeight, 0, 0};
                to.right = std::min(to.left + kTextureSize, kWidth);
                to.bottom = std::min(to.top + kTextureSize, kHeight);
                from.right = to.right - to.left;
                from.bottom = to.bottom - to.top;
                ASSERT_EQ(world->back->Blt(&to, world->textures[event % kTextures].get(), &from, DDBLT_WAIT, nullptr),
                          DD_OK);
            } else if (event == 14) {
                world->device->Control().LoseAllSurfaces();
                ASSERT_EQ(world->device3d->BeginScene(), DDERR_SURFACELOST);
                ASSERT_EQ(world->directDraw->RestoreAllSurfaces(), DD_OK);
            }
        }
        if (event == 14) {
            // The textures come back scribbled: loaded again.
            for (int i = 0; i < kTextures; ++i) {
                std::vector<uint32_t> texels = RandomTexels(random);
                damaged.Upload(i, texels);
                full.Upload(i, texels);
            }
        }
        ASSERT_NO_FATAL_FAILURE(ExpectSamePictures(damaged, full));
    }
}

TEST(DamageRendering, AWaitingSceneShowsThePixelsOfAFullRedraw)
{
    World damaged(true), full(false);
    std::mt19937 random(20261218);
    for (int i = 0; i < kTextures; ++i) {
        std::vector<uint32_t> texels = RandomTexels(random);
        damaged.Upload(i, texels);
        full.Upload(i, texels);
    }
    auto real = [&](double low, double high) { return float(low + (high - low) * (random() % 10000) / 10000.0); };
    // Large translucent layers over a backdrop, sparkles over them, a panel
    // over all.
    std::vector<QuadSpec> layers;
    for (int i = 0; i < 12; ++i) {
        QuadSpec layer = RandomQuad(random);
        layer.w = real(60, 300);
        layer.h = real(60, 240);
        layer.x = real(0, kWidth - 100);
        layer.y = real(0, kHeight - 100);
        layers.push_back(layer);
    }
    const QuadSpec backdrop{-0.5f, -0.5f, float(kWidth), float(kHeight), 0xFF336699, -1, 0};
    const QuadSpec panel{100, 400, 300, 60, 0x80FFFFFF, 1, 1};
    float sparklesX = 200, sparklesY = 150, spread = 60;
    for (int frame = 0; frame < 120; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        // Now and then a layer steps, as an animation does.
        if (random() % 2 == 0) {
            QuadSpec& layer = layers[random() % layers.size()];
            switch (random() % 5) {
            case 0:  // moves far away, or back
                layer.x = real(0, kWidth - 100);
                layer.y = real(0, kHeight - 100);
                break;
            case 1:
                layer.colour = random() | 0x40000000;
                break;
            case 2:
                layer.texture = int(random() % (kTextures + 1)) - 1;
                break;
            case 3:
                layers.insert(layers.begin() + std::ptrdiff_t(random() % layers.size()), layer);
                break;
            default:
                if (layers.size() > 4)
                    layers.erase(layers.begin() + std::ptrdiff_t(random() % layers.size()));
                break;
            }
        }
        // Now and then the sparkles move on, onto a layer.
        if (random() % 10 == 0) {
            const QuadSpec& under = layers[random() % layers.size()];
            sparklesX = under.x + real(0, under.w / 2);
            sparklesY = under.y + real(0, under.h / 2);
        }
        spread = std::clamp(spread + real(-8, 8), 10.0f, 120.0f);
        std::vector<QuadSpec> drawn = {backdrop};
        drawn.insert(drawn.end(), layers.begin(), layers.end());
        for (int i = 0; i < 8; ++i)
            drawn.push_back(QuadSpec{sparklesX + real(0, spread), sparklesY + real(0, spread), real(3, 12), real(3, 12),
                                     uint32_t(random()) | 0x20000000, int(random() % kTextures), 2, true,
                                     D3DTADDRESS_CLAMP, false, true});
        drawn.push_back(panel);
        damaged.DrawFrame(drawn, -1, {});
        full.DrawFrame(drawn, -1, {});
        for (World* world : {&damaged, &full})
            ASSERT_EQ(world->front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
        ASSERT_NO_FATAL_FAILURE(ExpectSamePictures(damaged, full));
    }
}

}  // namespace
