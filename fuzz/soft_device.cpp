// Random sequences of soft graphics device calls with random arguments:
// surfaces of every layout and size, blits, fills, locks, device contexts,
// render states, viewports, transforms, clears, draws of every primitive
// type with wild vertices and indices, textures from D3DX, render targets,
// z-buffers, lost surfaces and restores. The calls keep their side of each
// contract (a lock is written within its pitch and rows, a vertex count
// never exceeds the vertices given); the device must never crash nor touch
// memory outside a surface.

#include "host/graphics/api/D3DX.h"
#include "host/graphics/device/SoftGraphicsDevice.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Deals the input out as call arguments. Reads past the end give zeros instead of failing, so a
// step that has begun can always finish on a short input, and only More() tells the end from a
// real zero.
class TReader {
public:
    TReader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    bool More() const { return mAt < mSize; }
    uint8_t Byte() { return mAt < mSize ? mData[mAt++] : 0; }
    // High byte first: 01 02 03 04 gives 0x01020304. If the input ends midway, the low bytes are
    // zero.
    uint32_t Word()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = v << 8 | Byte();
        return v;
    }
    // Two bytes make one number: mostly -128 to 127, and for one multiplier byte in four that
    // times 97, so from -12416 to 12319, far off any ordinary surface.
    int32_t Small() { return int32_t(int8_t(Byte())) * (Byte() % 4 == 0 ? 97 : 1); }
    // A kind below 32 picks from the table, so 31 gives entry 31 % 12 = 7, which is -1e30. Any
    // other kind takes the low 16 bits of a word as a signed number and divides by 1 to 16: kind
    // 33 with 3 gives 3 / 2 = 1.5.
    float Real()
    {
        static const float kSpecial[] = {0.0f,
                                         -0.0f,
                                         0.5f,
                                         1.0f,
                                         -1.0f,
                                         1e-30f,
                                         1e30f,
                                         -1e30f,
                                         65536.0f,
                                         std::numeric_limits<float>::infinity(),
                                         -std::numeric_limits<float>::infinity(),
                                         std::numeric_limits<float>::quiet_NaN()};
        uint8_t kind = Byte();
        if (kind < 32)
            return kSpecial[kind % (sizeof kSpecial / sizeof kSpecial[0])];
        return float(int16_t(Word() & 0xFFFF)) / float(1 + (kind & 15));
    }
    // The braces fix the order in which the sides are read. Nothing sorts them, so right may lie
    // left of left, and bottom above top.
    RECT Rect() { return RECT{Small(), Small(), Small(), Small()}; }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mAt = 0;
};

// The order counts: the constructor picks its render target from the first seven, the colour
// layouts, while Step picks from all eleven. Both moduli are written out as numbers and must
// follow any change here.
const TPixelLayout kLayouts[] = {TPixelLayout::Argb8888, TPixelLayout::Xrgb8888, TPixelLayout::Rgb888,
                                 TPixelLayout::Rgb565,   TPixelLayout::Argb1555, TPixelLayout::Xrgb1555,
                                 TPixelLayout::Argb4444, TPixelLayout::Z16,      TPixelLayout::Z24S8,
                                 TPixelLayout::Palette8, TPixelLayout::Unknown};
const uint32_t kCaps[] = {DDSCAPS_OFFSCREENPLAIN,
                          DDSCAPS_TEXTURE,
                          DDSCAPS_3DDEVICE | DDSCAPS_TEXTURE,
                          DDSCAPS_3DDEVICE | DDSCAPS_VIDEOMEMORY,
                          DDSCAPS_ZBUFFER,
                          DDSCAPS_SYSTEMMEMORY};
// Each format must fit the 64 bytes Vertices() gives a vertex. The fifth, a position and three
// texture coordinate pairs, takes 12 + 3 * 8 = 36.
const uint32_t kFormats[] = {
    D3DFVF_TLVERTEX, D3DFVF_LVERTEX, D3DFVF_VERTEX, D3DFVF_XYZRHW | D3DFVF_DIFFUSE, D3DFVF_XYZ | 3 * D3DFVF_TEX1,
    0x12345};

// One device's life for one input: the constructor sets up the interfaces and a first render
// target, Run() takes steps until the input or its step limit ends, and the destructor gives every
// reference back. The steps share the surface pool, so one call's surface turns up later as
// another's source, texture or target.
class TSession {
public:
    explicit TSession(TReader& in) : mIn(in)
    {
        // Set before any surface is made. The limit is 1048576, while the largest surface Step
        // asks for, 16555 by 80, has 1324400 pixels.
        mDevice.Control().Adapter().videoMemory = 1u << 20;
        mDevice.DirectDrawCreateEx(nullptr, &mDirectDraw);
        mDirectDraw->SetCooperativeLevel(1, DDSCL_NORMAL);
        void* d3d = nullptr;
        mDirectDraw->QueryInterface(IID_IDirect3D7, &d3d);
        mDirect3D = static_cast<IDirect3D7*>(d3d);
        IDirectDrawSurface7* target =
            Make(kLayouts[mIn.Byte() % 7], 1 + mIn.Byte() % 64, 1 + mIn.Byte() % 64, DDSCAPS_3DDEVICE);
        // Without a target there is no 3D device, and mDevice3D stays null. Steps that call its
        // methods test for that first.
        if (target)
            mDirect3D->CreateDevice(IID_IDirect3DRGBDevice, target, &mDevice3D);
        // The target goes in first and so holds slot 0, which the releasing step never touches.
        if (target)
            mPool.push_back(target);
    }

    // Surfaces go before the 3D device, and the DirectDraw object they came from goes last.
    // mDevice is a member, so it outlives all these calls.
    ~TSession()
    {
        for (IDirectDrawSurface7* surface : mPool)
            surface->Release();
        if (mDevice3D)
            mDevice3D->Release();
        mDirect3D->Release();
        mDirectDraw->Release();
    }

    void Run()
    {
        // The step limit bounds the time a long input can take. Operations 0 to 18 have their own
        // cases and 19 falls to the default.
        for (int steps = 0; mIn.More() && steps < 200; ++steps)
            Step(mIn.Byte() % 20);
    }

private:
    // Returns null when no surface is made, since the result code is not looked at. Otherwise the
    // caller owns the one reference and must pool or release it.
    IDirectDrawSurface7* Make(TPixelLayout layout, uint32_t width, uint32_t height, uint32_t caps)
    {
        DDSURFACEDESC2 desc;
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        desc.dwWidth = width;
        desc.dwHeight = height;
        desc.ddpfPixelFormat = FormatOf(layout);
        desc.ddsCaps.dwCaps = caps;
        IDirectDrawSurface7* surface = nullptr;
        mDirectDraw->CreateSurface(&desc, &surface, nullptr);
        return surface;
    }

    // Null comes back for an empty pool and for one byte in eight, so calls also meet missing
    // surfaces. The pointer is borrowed: the pool keeps the reference, and two picks may give the
    // same surface.
    IDirectDrawSurface7* Pick()
    {
        if (mPool.empty() || mIn.Byte() % 8 == 0)
            return nullptr;
        return mPool[mIn.Byte() % mPool.size()];
    }

    // Room for 'count' vertices of any format (64 bytes each), every word
    // a random or wild number, or a colour where the 32-byte formats keep one.
    void Vertices(uint32_t count)
    {
        mVertices.assign(size_t(count) * 64, 0);
        for (uint32_t i = 0; i < count * 16; ++i) {
            uint32_t word;
            // Words 4 and 5 of each 32 bytes are where a transformed vertex keeps its diffuse and
            // specular colours, after x, y, z and rhw.
            if (i % 8 == 4 || i % 8 == 5) {
                word = mIn.Word();
            } else {
                // Two times in three the number lies from -16 to just under 80, around the size of
                // the first target, so that many shapes cross its edges: 50 and 128 give 34 + 0.5
                // = 34.5.
                float f = mIn.Byte() % 3 ? float(mIn.Byte() % 96) - 16.0f + mIn.Byte() / 256.0f : mIn.Real();
                std::memcpy(&word, &f, 4);
            }
            std::memcpy(&mVertices[size_t(i) * 4], &word, 4);
        }
    }

    void Step(int op)
    {
        IDirect3DDevice7* d = mDevice3D;
        switch (op) {
        case 0:
            if (mPool.size() < 10) {
                // One side may be near or past the largest size, or zero.
                uint32_t w = 1 + mIn.Byte() % 80, h = 1 + mIn.Byte() % 80;
                // One time in five a side becomes 16300 to 16555, or 0 to 2. The other side stays
                // at 80 or less.
                if (mIn.Byte() % 5 == 0)
                    (mIn.Byte() % 2 ? w : h) = mIn.Byte() % 3 ? 16300 + mIn.Byte() : mIn.Word() % 3;
                if (IDirectDrawSurface7* s = Make(kLayouts[mIn.Byte() % 11], w, h, kCaps[mIn.Byte() % 6]))
                    mPool.push_back(s);
            }
            break;
        case 1:
            // The size test keeps slot 0 and also keeps the modulo from being by zero. With four
            // surfaces, byte 5 gives 1 + 5 % 3 = slot 3. The surface is not unbound first, so it
            // may still be a texture or an attachment.
            if (mPool.size() > 1) {
                size_t i = 1 + mIn.Byte() % (mPool.size() - 1);
                mPool[i]->Release();
                mPool.erase(mPool.begin() + long(i));
            }
            break;
        case 2: {
            IDirectDrawSurface7* to = Pick();
            if (!to)
                break;
            RECT a = mIn.Rect(), b = mIn.Rect();
            DDBLTFX fx;
            fx.dwFillColor = mIn.Word();
            fx.dwFillDepth = mIn.Word();
            uint32_t flags = mIn.Byte() & 3 ? DDBLT_WAIT : DDBLT_COLORFILL;
            if (mIn.Byte() % 7 == 0)
                flags = DDBLT_DEPTHFILL;
            to->Blt(mIn.Byte() % 3 ? &a : nullptr, Pick(), mIn.Byte() % 3 ? &b : nullptr, flags, &fx);
            break;
        }
        case 3:
            if (IDirectDrawSurface7* to = Pick()) {
                RECT r = mIn.Rect();
                // Negative positions wrap when made unsigned: -1 arrives as 4294967295.
                to->BltFast(uint32_t(mIn.Small()), uint32_t(mIn.Small()), Pick(), mIn.Byte() % 2 ? &r : nullptr,
                            DDBLTFAST_WAIT);
            }
            break;
        case 4:
            if (IDirectDrawSurface7* s = Pick()) {
                RECT r = mIn.Rect();
                bool part = mIn.Byte() % 2;
                DDSURFACEDESC2 desc;
                // The rectangle is random, so the writes below rest on Lock refusing one that is
                // inverted or reaches outside. An accepted right edge left of the left one would
                // wrap to a huge width.
                if (s->Lock(part ? &r : nullptr, &desc, DDLOCK_WAIT, nullptr) == DD_OK) {
                    // Writes within the locked rectangle, row by row through the pitch.
                    int bytes = BytesPerPixel(LayoutOf(desc.ddpfPixelFormat));
                    RECT area = part ? r : RECT{0, 0, int32_t(desc.dwWidth), int32_t(desc.dwHeight)};
                    uint32_t width = uint32_t(area.right - area.left);
                    // lpSurface is taken as the first pixel of the locked area, so rows count from
                    // 0 even for a part. Only width * bytes of each row is written, which leaves
                    // the rest of the pitch alone.
                    for (uint32_t y = 0; y < uint32_t(area.bottom - area.top); ++y)
                        std::memset(static_cast<uint8_t*>(desc.lpSurface) + size_t(y) * size_t(desc.lPitch), mIn.Byte(),
                                    size_t(width) * size_t(bytes));
                    s->Unlock(nullptr);
                }
            }
            break;
        case 5:
            // State numbers run from 0 to 256, known or not. Three values in four are below 12 and
            // the rest are whole words.
            if (d)
                d->SetRenderState(D3DRENDERSTATETYPE(mIn.Byte() + (mIn.Byte() & 1)),
                                  mIn.Byte() % 4 ? mIn.Byte() % 12 : mIn.Word());
            break;
        case 6:
            if (d)
                d->SetTextureStageState(mIn.Byte() % 8 == 0, D3DTEXTURESTAGESTATETYPE(mIn.Byte() % 40),
                                        mIn.Byte() % 4 ? mIn.Byte() % 8 : mIn.Word());
            break;
        case 7:
            if (d)
                d->SetTexture(0, Pick());
            break;
        case 8:
            if (d) {
                // The viewport may start or end beyond the target, and the depth range may be
                // reversed, infinite or NaN.
                D3DVIEWPORT7 v;
                v.dwX = mIn.Byte() % 70;
                v.dwY = mIn.Byte() % 70;
                v.dwWidth = mIn.Byte() % 4 ? mIn.Byte() % 70 : mIn.Word();
                v.dwHeight = mIn.Byte() % 70;
                v.dvMinZ = mIn.Real();
                v.dvMaxZ = mIn.Real();
                d->SetViewport(&v);
            }
            break;
        case 9:
        case 10:
        case 11:
            if (d) {
                uint32_t count = 1 + mIn.Byte() % 40;
                uint32_t format = kFormats[mIn.Byte() % 6];
                Vertices(count);
                // Direct3D's primitive types are 1 to 6, so 0 and 7 are types the device must turn
                // down.
                auto type = D3DPRIMITIVETYPE(mIn.Byte() % 8);
                if (op == 11) {
                    std::vector<uint16_t> indices(1 + mIn.Byte() % 60);
                    // Most indices name a given vertex: with 10 vertices, byte 23 gives 3. One in
                    // eight is any 16-bit number and may point far past the last vertex, while the
                    // count passed to the draw stays true.
                    for (uint16_t& i : indices)
                        i = uint16_t(mIn.Byte() % 8 == 0 ? mIn.Word() : mIn.Byte() % count);
                    d->DrawIndexedPrimitive(type, format, mVertices.data(), count, indices.data(),
                                            uint32_t(indices.size()), 0);
                } else {
                    d->DrawPrimitive(type, format, mVertices.data(), count, 0);
                }
            }
            break;
        case 12:
            if (d) {
                D3DRECT rects[2] = {{mIn.Small(), mIn.Small(), mIn.Small(), mIn.Small()},
                                    {mIn.Small(), mIn.Small(), mIn.Small(), mIn.Small()}};
                // The count, 0 to 2, never exceeds the two rectangles given. The flags cover every
                // mix of target, z-buffer and stencil.
                d->Clear(mIn.Byte() % 3, rects, mIn.Byte() % 8, mIn.Word(), mIn.Real(), 0);
            }
            break;
        case 13:
            // Losing, restoring and changing the cooperative answer are separate draws, so other
            // steps can run in between on surfaces that are still lost.
            switch (mIn.Byte() % 4) {
            case 0:
                mDevice.Control().LoseAllSurfaces(mIn.Byte() % 2 ? DDERR_WRONGMODE : DD_OK);
                break;
            case 1:
                mDirectDraw->RestoreAllSurfaces();
                break;
            case 2:
                mDevice.Control().SetCooperativeAnswer(DD_OK);
                break;
            default:
                if (IDirectDrawSurface7* s = Pick())
                    s->Restore();
            }
            break;
        case 14:
            if (d && mIn.Byte() % 3 == 0)
                d->SetRenderTarget(Pick(), 0);
            break;
        case 15: {
            IDirectDrawSurface7* a = Pick();
            IDirectDrawSurface7* b = Pick();
            HDC from = nullptr, to = nullptr;
            // Each context is released only if it was obtained, the inner one first. The two
            // surfaces must differ, so that no surface is asked for a second context while its
            // first is out.
            if (a && b && a != b && a->GetDC(&from) == DD_OK) {
                if (b->GetDC(&to) == DD_OK) {
                    StretchBlt(to, mIn.Small(), mIn.Small(), mIn.Small(), mIn.Small(), from, mIn.Small(), mIn.Small(),
                               mIn.Small(), mIn.Small(), SRCCOPY);
                    b->ReleaseDC(to);
                }
                a->ReleaseDC(from);
            }
            break;
        }
        case 16: {
            IDirectDrawSurface7* a = Pick();
            IDirectDrawSurface7* b = Pick();
            // The second surface may be null or the first one itself, and a detach need not follow
            // an attach.
            if (a && mIn.Byte() % 2)
                a->AddAttachedSurface(b);
            else if (a)
                a->DeleteAttachedSurface(0, b);
            break;
        }
        case 17:
            if (IDirectDrawSurface7* s = Pick()) {
                RECT r{mIn.Byte() % 40, mIn.Byte() % 40, 0, 0};
                r.right = r.left + 1 + mIn.Byte() % 90;
                r.bottom = r.top + 1 + mIn.Byte() % 90;
                // One 32-bit pixel for each pixel of the rectangle and no more, all of one colour,
                // so reading beyond width * height leaves the buffer. The rectangle can reach 129,
                // past the edge of many surfaces.
                std::vector<uint32_t> source(size_t(r.right - r.left) * size_t(r.bottom - r.top), mIn.Word());
                D3DXLoadTextureFromMemory(d, s, 0, source.data(), nullptr, D3DX_SF_A8R8G8B8, 0, &r,
                                          mIn.Byte() % 2 ? D3DX_FT_POINT : D3DX_FT_LINEAR);
            }
            break;
        case 18:
            if (d) {
                D3DMATRIX m;
                float* f = &m._11;
                for (int i = 0; i < 16; ++i)
                    f[i] = mIn.Byte() % 2 ? mIn.Real() : f[i];
                // Types 1 to 3 are the world, view and projection transforms.
                d->SetTransform(D3DTRANSFORMSTATETYPE(1 + mIn.Byte() % 3), &m);
            }
            break;
        default:
            // Begin and end are drawn independently, so scenes may nest, end unopened or be
            // missing around draws.
            if (d) {
                if (mIn.Byte() % 2)
                    d->BeginScene();
                else
                    d->EndScene();
            }
            // Outside the device test, so it also runs without a 3D device. The switch comes in
            // mid-session, and later steps work on surfaces filled under the other setting.
            mDevice.Control().SetSimd(mIn.Byte() % 2);
        }
    }

    TReader& mIn;
    TSoftGraphicsDevice mDevice;
    IDirectDraw7* mDirectDraw = nullptr;
    IDirect3D7* mDirect3D = nullptr;
    IDirect3DDevice7* mDevice3D = nullptr;
    // Holds one reference for each entry, and at most ten entries.
    std::vector<IDirectDrawSurface7*> mPool;
    std::vector<uint8_t> mVertices;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Declared before the session, which keeps a reference to it. Both are new for each input, so
    // a failing input repeats alone.
    TReader in(data, size);
    TSession session(in);
    session.Run();
    return 0;
}
