#pragma once
// A render target of the soft device with a rendering device on it, and
// helpers to make textures and draw pre-transformed vertices.

#include "host/graphics/api/Direct3D.h"
#include "tests/host/graphics/support/SoftDeviceFixture.h"

#include <vector>

// A pre-transformed vertex (rhw 1).
D3DTLVERTEX Vertex(float x, float y, uint32_t colour, float u = 0, float v = 0, float z = 0.5f, uint32_t specular = 0);

class RenderTest : public SoftDeviceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new render target (and device), cleared to black, with a z-buffer
    // when asked; the device is in a scene.
    void MakeTarget(int width, int height, TPixelLayout layout = TPixelLayout::Xrgb8888, bool depth = false);
    // A texture of the pixels (ARGB, row by row).
    TRef<IDirectDrawSurface7> MakeTexture(int width, int height, const std::vector<uint32_t>& argb,
                                          TPixelLayout layout = TPixelLayout::Argb8888);
    void Draw(D3DPRIMITIVETYPE type, const std::vector<D3DTLVERTEX>& vertices);
    // An axis-aligned quad as a fan, texture coordinates from (u0, v0) to (u1, v1).
    void Quad(float x0, float y0, float x1, float y1, uint32_t colour, float u0 = 0, float v0 = 0, float u1 = 1,
              float v1 = 1);
    void State(D3DRENDERSTATETYPE state, uint32_t value) { ASSERT_EQ(device3d->SetRenderState(state, value), D3D_OK); }
    void Stage(D3DTEXTURESTAGESTATETYPE state, uint32_t value)
    {
        ASSERT_EQ(device3d->SetTextureStageState(0, state, value), D3D_OK);
    }
    void Texture(IDirectDrawSurface7* texture) { ASSERT_EQ(device3d->SetTexture(0, texture), D3D_OK); }
    // The usual 2D states of the renderer: no lighting, no culling, no z,
    // texture times diffuse, alpha blending, alpha test >= 1, bilinear.
    void States2d();
    TArgbImage Picture() { return Read(target.get()); }

    TRef<IDirect3D7> direct3D;
    TRef<IDirectDrawSurface7> target, depth;
    TRef<IDirect3DDevice7> device3d;
};
