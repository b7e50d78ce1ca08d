// Frames per second of the soft device on a 2D game frame, and of SDL2's own
// software renderer on the same frame: a 1024x768 target, a full-screen
// opaque background, 60 alpha-blended sprites of about 128x128 filtered
// bilinearly, and 600 additive 16x16 particles, every quad its own draw call
// as the renderer makes them. Ends with the ratio of the two.

#include "host/graphics/api/Direct3D.h"
#include "host/graphics/device/SoftGraphicsDevice.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Background relies on this size: x / 4 and y / 3 both end at 255, so a larger frame would spill
// one colour channel into the next.
constexpr int kWidth = 1024, kHeight = 768, kSprites = 60, kParticles = 600;

struct TQuad {
    float x, y, size;
    uint32_t colour;  // ARGB
};

// Where everything is in frame f: the same for both renderers.
struct TScene {
    std::vector<TQuad> sprites, particles;

    // Everything follows from the frame number and nothing carries over from the last call, so
    // equal numbers give equal scenes in either benchmark. Clearing keeps the vectors' capacity,
    // so later frames need no new allocation.
    void At(int frame)
    {
        sprites.clear();
        particles.clear();
        for (int i = 0; i < kSprites; ++i) {
            double t = frame * 0.013 + i * 0.71;
            // The remainder runs from 0 to 10, which gives sizes from 115.2 to 140.8. For i = 1 it
            // is 4, so the factor is 0.98 and the size 125.44; such sizes make the 128-pixel
            // texture go through real scaling.
            float size = float(128 * (0.9 + 0.2 * ((i * 37) % 11) / 10.0));
            // The left edge stays within 28 to 868 and the top within 20 to 620, so even the
            // largest sprite ends inside the 1024x768 target and none is clipped.
            sprites.push_back(TQuad{float(448 + 420 * std::sin(t * 1.3 + i)),
                                    float(320 + 300 * std::cos(t * 0.7 + i * 0.3)), size, 0xFFFFFFFF});
        }
        for (int i = 0; i < kParticles; ++i) {
            double t = frame * 0.021 + i * 0.173;
            // Red stays in 128 to 255, green in 64 to 255 and blue in 0 to 255, so no channel runs
            // into its neighbour. For i = 1 they are 181, 93 and 91, which makes 0xFFB55D5B.
            uint32_t tint = 0xFF000000 | uint32_t(128 + (i * 53) % 128) << 16 | uint32_t(64 + (i * 29) % 192) << 8 |
                            uint32_t((i * 91) % 256);
            particles.push_back(
                TQuad{float(500 + 480 * std::sin(t + i)), float(370 + 360 * std::sin(t * 1.7 + i * 0.5)), 16, tint});
        }
    }
};

std::vector<uint32_t> Background()
{
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels[size_t(y) * kWidth + x] =
                0xFF000000 | uint32_t(x / 4) << 16 | uint32_t(y / 3) << 8 | uint32_t((x ^ y) & 0xFF);
    return pixels;
}

// A round sprite with a soft edge, and a particle's glow.
std::vector<uint32_t> Disc(int size, uint32_t rgb, bool glow)
{
    std::vector<uint32_t> pixels(size_t(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from pixel centres and scaled by the radius: near 0 in the middle, 1 at the
            // rim and above 1 in the corners.
            double d = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) / (size / 2.0);
            // A glow fades evenly from the middle to the rim. A sprite is solid up to d = 0.875
            // and fades over the last eighth. The lower bounds keep the corners, where 1 - d is
            // negative, at zero alpha.
            double a = glow ? std::max(0.0, 1 - d) : std::clamp((1 - d) * 8, 0.0, 1.0);
            uint32_t shade = uint32_t(200 + 55 * std::sin(x * 0.2) * std::cos(y * 0.2));
            // A sprite keeps the red and blue of rgb and takes its green from shade, which varies
            // from 145 to 255 so that filtering has detail to work on. Colour is not multiplied by
            // alpha, as the blend modes of both renderers multiply it themselves.
            pixels[size_t(y) * size + x] = uint32_t(a * 255) << 24 | (glow ? rgb : (rgb & 0xFF00FF) | shade << 8);
        }
    return pixels;
}

// Best frames per second of three runs of about a second each.
double FramesPerSecond(const std::function<void(int)>& frame)
{
    double best = 0;
    // The frame number runs on across the three runs but starts at 0 in each call, so every
    // renderer measured begins with the same scenes.
    int frames = 0;
    for (int run = 0; run < 3; ++run) {
        auto start = std::chrono::steady_clock::now();
        int drawn = 0;
        double seconds = 0;
        while (seconds < 1.0) {
            frame(frames++);
            ++drawn;
            // The clock is read after each whole frame, so a run lasts slightly over a second.
            // Dividing by the measured time rather than by 1 keeps that overrun out of the rate.
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        best = std::max(best, drawn / seconds);
    }
    return best;
}

// Open must succeed before Frame is called. It sets the states that hold for the whole run, while
// Frame sets just the textures and blending that change within a frame. The pointers start null,
// so the destructor can clean up after an Open that stopped halfway.
class TSoftBench {
public:
    bool Open()
    {
        if (FAILED(mDevice.DirectDrawCreateEx(nullptr, &mDirectDraw)) ||
            FAILED(mDirectDraw->SetCooperativeLevel(1, DDSCL_NORMAL)))
            return false;
        mTarget =
            Surface(kWidth, kHeight, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE | DDSCAPS_VIDEOMEMORY, DDPIXELFORMAT());
        void* d3d = nullptr;
        if (!mTarget || FAILED(mDirectDraw->QueryInterface(IID_IDirect3D7, &d3d)))
            return false;
        mDirect3D = static_cast<IDirect3D7*>(d3d);
        if (FAILED(mDirect3D->CreateDevice(IID_IDirect3DTnLHalDevice, mTarget, &mDevice3D)))
            return false;
        mBackground = Texture(kWidth, kHeight, Background());
        mSprite = Texture(128, 128, Disc(128, 0xFF40C0, false));
        mParticle = Texture(16, 16, Disc(16, 0xFFFFFF, true));
        IDirect3DDevice7* d = mDevice3D;
        d->SetRenderState(D3DRENDERSTATE_LIGHTING, 0);
        d->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
        // Without a depth test the quads cover one another purely in the order they are drawn.
        d->SetRenderState(D3DRENDERSTATE_ZENABLE, D3DZB_FALSE);
        // The test passes alpha of 1 and above, so the fully clear corners of the discs are
        // dropped; blending them would leave the target as it was.
        d->SetRenderState(D3DRENDERSTATE_ALPHATESTENABLE, 1);
        d->SetRenderState(D3DRENDERSTATE_ALPHAREF, 1);
        d->SetRenderState(D3DRENDERSTATE_ALPHAFUNC, D3DCMP_GREATEREQUAL);
        d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTFG_LINEAR);
        d->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTFN_LINEAR);
        // Clamping stops the bilinear filter at a quad's border from mixing in texels from the
        // opposite edge of the texture.
        d->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
        d->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
        return mBackground && mSprite && mParticle;
    }

    ~TSoftBench()
    {
        // The references go in the reverse order of their creation. This body runs before the
        // members are destroyed, so mDevice still exists while its objects are released.
        for (IUnknown* object : std::initializer_list<IUnknown*>{mParticle, mSprite, mBackground, mDevice3D, mDirect3D,
                                                                 mTarget, mDirectDraw})
            if (object)
                object->Release();
    }

    void SetSimd(bool on) { mDevice.Control().SetSimd(on); }
    // Every frame drawn whole, as SDL's renderer draws it.
    void DrawInFull() { mDevice.Control().SetDamageRendering(false); }

    void Frame(int index)
    {
        mScene.At(index);
        IDirect3DDevice7* d = mDevice3D;
        d->BeginScene();
        // The previous frame left blending on, so it has to be turned off again for the opaque
        // background.
        d->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 0);
        d->SetTexture(0, mBackground);
        Quad(0, 0, kWidth, kHeight, 0xFFFFFFFF);
        d->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
        d->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
        d->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
        d->SetTexture(0, mSprite);
        for (const TQuad& q : mScene.sprites)
            Quad(q.x, q.y, q.x + q.size, q.y + q.size, q.colour);
        // Only the destination factor changes: the source is still scaled by its alpha, but the
        // target is now kept whole, so particles add light. This is the same sum as
        // SDL_BLENDMODE_ADD.
        d->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE);
        d->SetTexture(0, mParticle);
        for (const TQuad& q : mScene.particles)
            Quad(q.x, q.y, q.x + q.size, q.y + q.size, q.colour);
        d->EndScene();
    }

private:
    IDirectDrawSurface7* Surface(int width, int height, uint32_t caps, const DDPIXELFORMAT& format)
    {
        DDSURFACEDESC2 desc;
        // A format with no flags is left out of the request, which leaves the choice of pixel
        // format to the device. The caller owns the surface returned.
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | (format.dwFlags ? DDSD_PIXELFORMAT : 0);
        desc.dwWidth = uint32_t(width);
        desc.dwHeight = uint32_t(height);
        desc.ddpfPixelFormat = format;
        desc.ddsCaps.dwCaps = caps;
        IDirectDrawSurface7* surface = nullptr;
        mDirectDraw->CreateSurface(&desc, &surface, nullptr);
        return surface;
    }

    IDirectDrawSurface7* Texture(int width, int height, const std::vector<uint32_t>& pixels)
    {
        // This layout matches how Background and Disc pack their pixels, so the rows can be copied
        // without conversion.
        IDirectDrawSurface7* texture = Surface(width, height, DDSCAPS_TEXTURE, FormatOf(TPixelLayout::Argb8888));
        DDSURFACEDESC2 desc;
        if (!texture || FAILED(texture->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr)))
            return texture;
        // Rows are copied one at a time because lPitch, the distance between rows in bytes, may be
        // larger than width * 4.
        for (int y = 0; y < height; ++y)
            std::copy(&pixels[size_t(y) * width], &pixels[size_t(y) * width] + width,
                      reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(desc.lpSurface) + y * desc.lPitch));
        texture->Unlock(nullptr);
        return texture;
    }

    // A quad as the renderer's 2D drawing places it: half a pixel up and
    // left, so that pixels sample texel centres.
    void Quad(float x0, float y0, float x1, float y1, uint32_t colour)
    {
        // A 16-pixel quad at x = 100 spans 99.5 to 115.5. Pixel 100 then samples at 0.5 / 16, the
        // centre of the first texel.
        x0 -= 0.5f, y0 -= 0.5f, x1 -= 0.5f, y1 -= 0.5f;
        // The corners run round the edge from the top left, as a triangle fan needs. Equal depth
        // and reciprocal w at all four keep the texture mapping flat, and the black specular
        // colour adds nothing. The positions are already in screen space, so no matrices are set.
        D3DTLVERTEX quad[] = {{x0, y0, 0.1f, 0.5f, colour, 0xFF000000, 0, 0},
                              {x1, y0, 0.1f, 0.5f, colour, 0xFF000000, 1, 0},
                              {x1, y1, 0.1f, 0.5f, colour, 0xFF000000, 1, 1},
                              {x0, y1, 0.1f, 0.5f, colour, 0xFF000000, 0, 1}};
        mDevice3D->DrawPrimitive(D3DPT_TRIANGLEFAN, D3DFVF_TLVERTEX, quad, 4, 0);
    }

    TSoftGraphicsDevice mDevice;
    IDirectDraw7* mDirectDraw = nullptr;
    IDirect3D7* mDirect3D = nullptr;
    IDirect3DDevice7* mDevice3D = nullptr;
    IDirectDrawSurface7* mTarget = nullptr;
    IDirectDrawSurface7* mBackground = nullptr;
    IDirectDrawSurface7* mSprite = nullptr;
    IDirectDrawSurface7* mParticle = nullptr;
    TScene mScene;
};

// Draws the same scenes through SDL into a surface in memory, so no window is involved. Blending,
// filtering and scaling are chosen to match TSoftBench; a difference there would make the ratio
// compare unlike work.
class TSdlBench {
public:
    bool Open()
    {
        mSurface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
        mRenderer = mSurface ? SDL_CreateSoftwareRenderer(mSurface) : nullptr;
        if (!mRenderer)
            return false;
        // SDL keeps the blend mode with the texture, so it is set once here and Frame has no blend
        // states to switch.
        mBackground = Texture(kWidth, kHeight, Background(), SDL_BLENDMODE_NONE);
        mSprite = Texture(128, 128, Disc(128, 0xFF40C0, false), SDL_BLENDMODE_BLEND);
        mParticle = Texture(16, 16, Disc(16, 0xFFFFFF, true), SDL_BLENDMODE_ADD);
        return mBackground && mSprite && mParticle;
    }

    ~TSdlBench()
    {
        // Textures go before their renderer, since destroying the renderer frees the textures it
        // still holds. The surface goes last because the renderer draws into it.
        for (SDL_Texture* texture : {mBackground, mSprite, mParticle})
            if (texture)
                SDL_DestroyTexture(texture);
        if (mRenderer)
            SDL_DestroyRenderer(mRenderer);
        if (mSurface)
            SDL_FreeSurface(mSurface);
    }

    void Frame(int index)
    {
        mScene.At(index);
        // With both rectangles null the whole texture covers the whole target, here pixel for
        // pixel.
        SDL_RenderCopy(mRenderer, mBackground, nullptr, nullptr);
        for (const TQuad& q : mScene.sprites) {
            SDL_FRect to{q.x, q.y, q.size, q.size};
            SDL_RenderCopyF(mRenderer, mSprite, nullptr, &to);
        }
        for (const TQuad& q : mScene.particles) {
            // The tint belongs to the texture rather than to the quad, so it must be set before
            // each copy. The casts keep the low byte of each shift: 0xFFB55D5B gives B5, 5D and
            // 5B. Sprites are white and need no tint.
            SDL_SetTextureColorMod(mParticle, uint8_t(q.colour >> 16), uint8_t(q.colour >> 8), uint8_t(q.colour));
            SDL_FRect to{q.x, q.y, q.size, q.size};
            SDL_RenderCopyF(mRenderer, mParticle, nullptr, &to);
        }
        // SDL may queue the copies; flushing makes their drawing happen inside the timed frame.
        SDL_RenderFlush(mRenderer);
    }

private:
    SDL_Texture* Texture(int width, int height, std::vector<uint32_t> pixels, SDL_BlendMode mode)
    {
        // The surface borrows the vector's memory instead of copying it, so pixels must live until
        // the surface is freed. The texture has its own copy by then.
        SDL_Surface* image =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Texture* texture = image ? SDL_CreateTextureFromSurface(mRenderer, image) : nullptr;
        if (image)
            SDL_FreeSurface(image);
        if (texture) {
            SDL_SetTextureBlendMode(texture, mode);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        }
        return texture;
    }

    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    SDL_Texture* mBackground = nullptr;
    SDL_Texture* mSprite = nullptr;
    SDL_Texture* mParticle = nullptr;
    TScene mScene;
};

}  // namespace

int main()
{
    TSoftBench soft;
    TSdlBench sdl;
    if (!soft.Open() || !sdl.Open()) {
        std::fprintf(stderr, "soft_device: the benchmark could not set up (%s)\n", SDL_GetError());
        return 1;
    }
    std::printf("frame: %dx%d, an opaque background, %d blended bilinear sprites of about 128x128, %d additive "
                "16x16 particles\n",
                kWidth, kHeight, kSprites, kParticles);
    // This holds for both soft device measurements below, which differ in the SIMD setting alone.
    soft.DrawInFull();
    soft.SetSimd(false);
    double plain = FramesPerSecond([&](int f) { soft.Frame(f); });
    soft.SetSimd(true);
    double ours = FramesPerSecond([&](int f) { soft.Frame(f); });
    double theirs = FramesPerSecond([&](int f) { sdl.Frame(f); });
    std::printf("soft device (plain inner loops): %.1f frames per second\n", plain);
    std::printf("soft device: %.1f frames per second\n", ours);
    std::printf("SDL2 software renderer: %.1f frames per second\n", theirs);
    // The SIMD figure is the one compared; a ratio above 1 means the soft device draws more frames
    // per second than SDL.
    std::printf("soft device vs SDL2 software renderer: ratio %.2f\n", ours / theirs);
    return 0;
}
