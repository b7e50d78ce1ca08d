/*
 * Holds the state of a Direct3D 7 device and turns clears and draws into frame commands for its
 * recorder. Setters check their arguments and store values; Draw later copies those values into a
 * command, so a state change affects later draws and not recorded ones. BeginScene opens a scene,
 * draws are refused outside one, and EndScene finishes what was recorded. A change of render
 * target and the destructor finish the recorder too, before the old target is released. Interface
 * calls other than the reference counting run through mShared.Call, which gets the method's name,
 * the body and a function that writes the arguments as text.
 */
#include "host/graphics/device/SoftDevice3D.h"

#include "host/graphics/device/SoftDirect3D.h"
#include "host/graphics/device/SoftSurface.h"
#include "host/graphics/pixels/SurfaceBlit.h"

#include <algorithm>
#include <string>

namespace {

// Larger calls are refused: more than 65535 vertices or a million indices.
constexpr uint32_t kMaxVertices = 65535;
// This is 1048576, and Draw accepts a count equal to it. With at most 65535 vertices the largest
// valid index is 65534, so every usable index fits in 16 bits and index 65535 is refused in any
// call.
constexpr uint32_t kMaxIndices = 1u << 20;

// Translates a Direct3D blend state into the rasteriser's factor. SetRenderState stores blend
// values unchecked, so a value without a case arrives here and gets the caller's fallback.
// DrawStateNow passes One for the source and Zero for the destination, which together mean a plain
// overwrite.
TBlendFactor FactorOf(uint32_t blend, TBlendFactor otherwise)
{
    switch (blend) {
    case D3DBLEND_ZERO:
        return TBlendFactor::Zero;
    case D3DBLEND_ONE:
        return TBlendFactor::One;
    case D3DBLEND_SRCCOLOR:
        return TBlendFactor::SrcColor;
    case D3DBLEND_INVSRCCOLOR:
        return TBlendFactor::InvSrcColor;
    case D3DBLEND_SRCALPHA:
        return TBlendFactor::SrcAlpha;
    case D3DBLEND_INVSRCALPHA:
        return TBlendFactor::InvSrcAlpha;
    case D3DBLEND_DESTALPHA:
        return TBlendFactor::DestAlpha;
    case D3DBLEND_INVDESTALPHA:
        return TBlendFactor::InvDestAlpha;
    case D3DBLEND_DESTCOLOR:
        return TBlendFactor::DestColor;
    case D3DBLEND_INVDESTCOLOR:
        return TBlendFactor::InvDestColor;
    default:
        return otherwise;
    }
}
}  // namespace

// Sets the starting states. Entries not named here keep the zero from their member initialisers,
// so blending, alpha test and specular start switched off.
TSoftDevice3D::TSoftDevice3D(TSoftDirect3D* direct3D, TSoftSurface* target, const GUID& device)
    : mDirect3D(direct3D), mShared(direct3D->Shared()), mDevice(device), mTarget(target), mRecorder(mShared)
{
    mDirect3D->AddRef();
    mTarget->AddRef();
    uint32_t* rs = mRenderStates;
    rs[D3DRENDERSTATE_TEXTUREPERSPECTIVE] = 1;
    // Depth testing starts on only if the target has a depth buffer at this moment. Attaching one
    // later does not change the state; the caller then has to set it.
    rs[D3DRENDERSTATE_ZENABLE] = target->Depth() ? D3DZB_TRUE : D3DZB_FALSE;
    rs[D3DRENDERSTATE_FILLMODE] = 3;
    rs[D3DRENDERSTATE_SHADEMODE] = D3DSHADE_GOURAUD;
    rs[D3DRENDERSTATE_ZWRITEENABLE] = 1;
    // One and Zero make the source replace the destination even when blending is switched on
    // without choosing factors.
    rs[D3DRENDERSTATE_SRCBLEND] = D3DBLEND_ONE;
    rs[D3DRENDERSTATE_DESTBLEND] = D3DBLEND_ZERO;
    rs[D3DRENDERSTATE_CULLMODE] = D3DCULL_CCW;
    rs[D3DRENDERSTATE_ZFUNC] = D3DCMP_LESSEQUAL;
    rs[D3DRENDERSTATE_ALPHAFUNC] = D3DCMP_ALWAYS;
    rs[D3DRENDERSTATE_TEXTUREFACTOR] = 0xFFFFFFFF;
    rs[D3DRENDERSTATE_CLIPPING] = 1;
    rs[D3DRENDERSTATE_LIGHTING] = 1;
    rs[D3DRENDERSTATE_COLORVERTEX] = 1;
    rs[D3DRENDERSTATE_DIFFUSEMATERIALSOURCE] = D3DMCS_COLOR1;
    rs[D3DRENDERSTATE_SPECULARMATERIALSOURCE] = D3DMCS_COLOR2;
    rs[D3DRENDERSTATE_AMBIENTMATERIALSOURCE] = D3DMCS_MATERIAL;
    rs[D3DRENDERSTATE_EMISSIVEMATERIALSOURCE] = D3DMCS_MATERIAL;
    uint32_t* ts = mStageStates;
    ts[D3DTSS_COLOROP] = D3DTOP_MODULATE;
    ts[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
    ts[D3DTSS_COLORARG2] = D3DTA_CURRENT;
    ts[D3DTSS_ALPHAOP] = D3DTOP_SELECTARG1;
    ts[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    ts[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    // The single address state and its two directions start out equal, the same relation
    // SetTextureStageState sets up when it is given the single state.
    ts[D3DTSS_ADDRESS] = ts[D3DTSS_ADDRESSU] = ts[D3DTSS_ADDRESSV] = D3DTADDRESS_WRAP;
    ts[D3DTSS_MAGFILTER] = D3DTFG_POINT;
    ts[D3DTSS_MINFILTER] = D3DTFN_POINT;
    ts[D3DTSS_MIPFILTER] = D3DTFP_NONE;
    // Needs mTarget, whose size it reads, so it cannot run before the member is set.
    FullViewport();
}

TSoftDevice3D::~TSoftDevice3D()
{
    // Recorded commands point at the target's pixels, so the recorder is finished while the
    // references on target and texture are still held.
    mRecorder.Finish(false);
    if (mTexture)
        mTexture->Release();
    mTarget->Release();
    mDirect3D->Release();
}

uint32_t TSoftDevice3D::Release()
{
    // The count is kept in a local because the member is gone after the delete. Since the
    // decrement is atomic, just one caller can see it reach zero.
    uint32_t left = --mRefs;
    if (left == 0) {
        std::lock_guard lock(mShared.mutex);
        delete this;
    }
    return left;
}

// Makes the viewport cover the whole target: a 640 by 480 target gives width 640 and height 480.
// Assigning a fresh struct first puts the origin and the depth range back to the struct's
// defaults, so nothing of the former viewport survives.
void TSoftDevice3D::FullViewport()
{
    mViewport = D3DVIEWPORT7();
    mViewport.dwWidth = uint32_t(mTarget->Pixels().Width());
    mViewport.dwHeight = uint32_t(mTarget->Pixels().Height());
}

// The device is looked up by its GUID on each call instead of keeping a description. If the
// adapter's list no longer holds it, the answer is DDERR_INVALIDPARAMS.
HRESULT TSoftDevice3D::GetCaps(D3DDEVICEDESC7* desc)
{
    return mShared.Call(
        "IDirect3DDevice7::GetCaps",
        [&] {
            const TSoft3DDevice* listed = mDirect3D->FindDevice(mDevice);
            if (!desc || !listed)
                return DDERR_INVALIDPARAMS;
            *desc = DescribeDevice(mDirect3D->Adapter(), *listed);
            return D3D_OK;
        },
        [] { return std::string(); });
}

// The formats come from the adapter, so they are the same for every device type listed on it.
HRESULT TSoftDevice3D::EnumTextureFormats(LPD3DENUMPIXELFORMATSCALLBACK callback, void* context)
{
    return mShared.Call(
        "IDirect3DDevice7::EnumTextureFormats",
        [&] {
            if (!callback)
                return DDERR_INVALIDPARAMS;
            TSoftDirect3D::ListFormats(mDirect3D->Adapter().textureFormats, callback, context);
            return D3D_OK;
        },
        [] { return std::string(); });
}

// Scenes do not nest: a second call is refused and leaves the open scene as it was. With a lost
// target no scene is opened, so no EndScene is due.
HRESULT TSoftDevice3D::BeginScene()
{
    return mShared.Call(
        "IDirect3DDevice7::BeginScene",
        [&] {
            if (mInScene)
                return D3DERR_SCENE_IN_SCENE;
            if (mTarget->Lost())
                return DDERR_SURFACELOST;
            mInScene = true;
            return D3D_OK;
        },
        [] { return std::string(); });
}

HRESULT TSoftDevice3D::EndScene()
{
    return mShared.Call(
        "IDirect3DDevice7::EndScene",
        [&] {
            if (!mInScene)
                return D3DERR_SCENE_NOT_IN_SCENE;
            // The scene is closed and the recorder finished before the target is tested for loss.
            // A caller that gets DDERR_SURFACELOST is therefore out of the scene, and calling
            // EndScene again would answer D3DERR_SCENE_NOT_IN_SCENE.
            mInScene = false;
            mRecorder.Finish(true);
            return mTarget->Lost() ? DDERR_SURFACELOST : D3D_OK;
        },
        [] { return std::string(); });
}

HRESULT TSoftDevice3D::GetDirect3D(IDirect3D7** out)
{
    return mShared.Call(
        "IDirect3DDevice7::GetDirect3D",
        [&] {
            // The reference is added only after the pointer was handed over, so a failed call
            // leaves no count that nobody would release.
            HRESULT result = Give<IDirect3D7*>(out, mDirect3D);
            if (SUCCEEDED(result))
                mDirect3D->AddRef();
            return result;
        },
        [] { return std::string(); });
}

HRESULT TSoftDevice3D::SetRenderTarget(IDirectDrawSurface7* surface, uint32_t flags)
{
    return mShared.Call(
        "IDirect3DDevice7::SetRenderTarget",
        [&] {
            // All tests come before the first change, so a refused surface leaves the old target,
            // the viewport and the recorded commands alone.
            TSoftSurface* target = mTarget->Own(surface);
            if (!target)
                return DDERR_INVALIDPARAMS;
            if (!(target->Caps().dwCaps & DDSCAPS_3DDEVICE))
                return DDERR_INVALIDCAPS;
            if (target->Lost())
                return DDERR_SURFACELOST;
            TPixelLayout layout = target->Pixels().Layout();
            if (!IsColourLayout(layout))
                return DDERR_INVALIDPIXELFORMAT;
            if (BitsPerPixel(layout) == 16 && mDirect3D->Adapter().refuses16BitRenderTargets)
                return DDERR_CURRENTLYNOTAVAIL;
            // What was recorded belongs to the old target and must be finished before that target
            // may go away.
            mRecorder.Finish(false);
            // The new target is referenced before the old one is released. If both are the same
            // surface and the device holds its last reference, the other order would destroy it in
            // between.
            target->AddRef();
            mTarget->Release();
            mTarget = target;
            // The old viewport may reach outside the new target, so it is replaced. A caller that
            // wants a smaller one must set it again after this call.
            FullViewport();
            return D3D_OK;
        },
        [&] { return ArgText({flags}); });
}

HRESULT TSoftDevice3D::GetRenderTarget(IDirectDrawSurface7** out)
{
    return mShared.Call(
        "IDirect3DDevice7::GetRenderTarget",
        [&] {
            HRESULT result = Give<IDirectDrawSurface7*>(out, mTarget);
            if (SUCCEEDED(result))
                mTarget->AddRef();
            return result;
        },
        [] { return std::string(); });
}

// The last parameter, the stencil value, is unnamed and unused. The argument text leaves out z and
// the rectangles.
HRESULT TSoftDevice3D::Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR color, float z, uint32_t)
{
    return mShared.Call(
        "IDirect3DDevice7::Clear", [&] { return DoClear(count, rects, flags, color, z); },
        [&] {
            return ArgText({count, flags, color});
        });
}

HRESULT TSoftDevice3D::DoClear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR color, float z)
{
    // Writing the range test as a negated "inside" also refuses a NaN depth, which would slip
    // through a test for z < 0 or z > 1. A null rectangle list is fine as long as the count is
    // zero.
    if ((count && !rects) || !(flags & (D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) || !(z >= 0 && z <= 1))
        return DDERR_INVALIDPARAMS;
    TSoftSurface* depth = mTarget->Depth();
    if ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) && !depth)
        return D3DERR_ZBUFFER_NOTPRESENT;
    // An attached depth buffer that is lost or busy stops the call even when only the target is to
    // be cleared.
    if (mTarget->Lost() || (depth && depth->Lost()))
        return DDERR_SURFACELOST;
    if (mTarget->Busy() || (depth && depth->Busy()))
        return DDERR_SURFACEBUSY;
    RECT viewport{int32_t(mViewport.dwX), int32_t(mViewport.dwY), int32_t(mViewport.dwX + mViewport.dwWidth),
                  int32_t(mViewport.dwY + mViewport.dwHeight)};
    TFrameCommand clear;
    clear.clear = true;
    // The stencil bit takes part in the checks above but is not carried into the command.
    clear.clearFlags = flags & (D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    // A count of zero means the whole viewport, whatever the rectangle pointer holds.
    if (count == 0)
        clear.areas.push_back(viewport);
    // Rectangles are cut to the viewport. With a viewport from (0,0) to (640,480), a rectangle
    // from (-5,10) to (50,60) becomes (0,10) to (50,60).
    for (uint32_t i = 0; i < count; ++i)
        clear.areas.push_back(IntersectRects(viewport, RECT{rects[i].x1, rects[i].y1, rects[i].x2, rects[i].y2}));
    // Colour and depth are converted once to the formats of their surfaces, so the command carries
    // values ready to be stored.
    clear.colour = PackArgb(mTarget->Pixels().Layout(), color);
    if (depth)
        clear.depthValue = QuantiseDepth(depth->Pixels().Layout(), z);
    // Only a clear of the target changes its pixels.
    if (flags & D3DCLEAR_TARGET)
        for (const RECT& area : clear.areas)
            clear.reach.Add(area);
    // Taken after the other fields are filled, since it is computed from the command as it stands.
    clear.fingerprint = Fingerprint(clear);
    // Inside a scene the clear has to keep its place among the draws around it. Outside one no
    // EndScene would follow to finish it, so it is carried out at once.
    if (mInScene)
        mRecorder.Record(mTarget, std::move(clear));
    else
        mRecorder.DrawNow(mTarget, std::move(clear));
    return D3D_OK;
}

// Gives the member that holds the matrix of this type, so the setter and the getter share one
// mapping. Types other than these three give null, which both callers answer with
// DDERR_INVALIDPARAMS.
D3DMATRIX* TSoftDevice3D::Transform(D3DTRANSFORMSTATETYPE type)
{
    switch (type) {
    case D3DTRANSFORMSTATE_WORLD:
        return &mWorld;
    case D3DTRANSFORMSTATE_VIEW:
        return &mView;
    case D3DTRANSFORMSTATE_PROJECTION:
        return &mProjection;
    }
    return nullptr;
}

// The caller's matrix is copied and may change afterwards. TransformStateNow copies it again for
// each draw, so a new matrix does not move what was already recorded.
HRESULT TSoftDevice3D::SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix)
{
    return mShared.Call(
        "IDirect3DDevice7::SetTransform",
        [&] {
            D3DMATRIX* slot = Transform(type);
            if (!slot || !matrix)
                return DDERR_INVALIDPARAMS;
            *slot = *matrix;
            return D3D_OK;
        },
        [&] { return ArgText({type}); });
}

HRESULT TSoftDevice3D::GetTransform(D3DTRANSFORMSTATETYPE type, D3DMATRIX* matrix)
{
    return mShared.Call(
        "IDirect3DDevice7::GetTransform",
        [&] {
            D3DMATRIX* slot = Transform(type);
            if (!slot || !matrix)
                return DDERR_INVALIDPARAMS;
            *matrix = *slot;
            return D3D_OK;
        },
        [&] { return ArgText({type}); });
}

HRESULT TSoftDevice3D::SetViewport(const D3DVIEWPORT7* viewport)
{
    return mShared.Call(
        "IDirect3DDevice7::SetViewport",
        [&] {
            if (!viewport)
                return DDERR_INVALIDPARAMS;
            const TPixelBuffer& target = mTarget->Pixels();
            // The sums are made in 64 bits because 32 would wrap: an x of 0xFFFFFFFF with a width
            // of 2 would give 1 and pass as inside the target.
            uint64_t right = uint64_t(viewport->dwX) + viewport->dwWidth;
            uint64_t bottom = uint64_t(viewport->dwY) + viewport->dwHeight;
            // An edge may touch the target's border: on a width of 640, x 540 with width 100
            // passes and x 541 fails. The negated depth tests refuse NaN as well. A minimum depth
            // above the maximum is accepted.
            if (viewport->dwWidth == 0 || viewport->dwHeight == 0 || right > uint64_t(target.Width()) ||
                bottom > uint64_t(target.Height()) || !(viewport->dvMinZ >= 0 && viewport->dvMinZ <= 1) ||
                !(viewport->dvMaxZ >= 0 && viewport->dvMaxZ <= 1))
                return DDERR_INVALIDPARAMS;
            mViewport = *viewport;
            return D3D_OK;
        },
        [&] {
            // The text is built from the same pointer as the body uses, so it needs a null test of
            // its own.
            if (!viewport)
                return std::string("null");
            return ArgText({viewport->dwX, viewport->dwY, viewport->dwWidth, viewport->dwHeight});
        });
}

HRESULT TSoftDevice3D::GetViewport(D3DVIEWPORT7* viewport)
{
    return mShared.Call(
        "IDirect3DDevice7::GetViewport", [&] { return Give(viewport, mViewport); }, [] { return std::string(); });
}

HRESULT TSoftDevice3D::SetMaterial(const D3DMATERIAL7* material)
{
    return mShared.Call(
        "IDirect3DDevice7::SetMaterial",
        [&] {
            if (!material)
                return DDERR_INVALIDPARAMS;
            mMaterial = *material;
            return D3D_OK;
        },
        [] { return std::string(); });
}

HRESULT TSoftDevice3D::GetMaterial(D3DMATERIAL7* material)
{
    return mShared.Call(
        "IDirect3DDevice7::GetMaterial", [&] { return Give(material, mMaterial); }, [] { return std::string(); });
}

// The state is checked because it indexes the array directly; entry 0 is refused and
// D3DRENDERSTATE_COUNT - 1 is the last one accepted. The value is stored as given and interpreted
// when a draw is made, so an unknown value reads back unchanged.
HRESULT TSoftDevice3D::SetRenderState(D3DRENDERSTATETYPE state, uint32_t value)
{
    return mShared.Call(
        "IDirect3DDevice7::SetRenderState",
        [&] {
            if (state == 0 || state >= D3DRENDERSTATE_COUNT)
                return DDERR_INVALIDPARAMS;
            mRenderStates[state] = value;
            return D3D_OK;
        },
        [&] {
            return ArgText({state, value});
        });
}

HRESULT TSoftDevice3D::GetRenderState(D3DRENDERSTATETYPE state, uint32_t* value)
{
    return mShared.Call(
        "IDirect3DDevice7::GetRenderState",
        [&] {
            if (state == 0 || state >= D3DRENDERSTATE_COUNT || !value)
                return DDERR_INVALIDPARAMS;
            *value = mRenderStates[state];
            return D3D_OK;
        },
        [&] { return ArgText({state}); });
}

HRESULT TSoftDevice3D::SetTexture(uint32_t stage, IDirectDrawSurface7* texture)
{
    return mShared.Call(
        "IDirect3DDevice7::SetTexture",
        [&] {
            // A null texture is a valid request to unbind and must be told apart from a surface
            // that Own does not recognise; both leave own null, so the next test looks at texture
            // too.
            TSoftSurface* own = texture ? mTarget->Own(texture) : nullptr;
            if (stage != 0 || (texture && !own))
                return DDERR_INVALIDPARAMS;
            if (own && !(own->Caps().dwCaps & DDSCAPS_TEXTURE))
                return DDERR_INVALIDCAPS;
            if (own && !IsColourLayout(own->Pixels().Layout()))
                return DDERR_INVALIDPIXELFORMAT;
            // The new texture is referenced before the old one is released, so binding the same
            // surface again cannot drop its last reference.
            if (own)
                own->AddRef();
            if (mTexture)
                mTexture->Release();
            mTexture = own;
            return D3D_OK;
        },
        [&] { return ArgText({stage}) + (texture ? " surface" : " null"); });
}

HRESULT TSoftDevice3D::GetTexture(uint32_t stage, IDirectDrawSurface7** out)
{
    return mShared.Call(
        "IDirect3DDevice7::GetTexture",
        [&] {
            if (stage != 0 || !out)
                return DDERR_INVALIDPARAMS;
            // With nothing bound the call still succeeds and hands out null. Otherwise the caller
            // receives a reference of its own to release.
            if (mTexture)
                mTexture->AddRef();
            *out = mTexture;
            return D3D_OK;
        },
        [&] { return ArgText({stage}); });
}

HRESULT TSoftDevice3D::SetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE state, uint32_t value)
{
    return mShared.Call(
        "IDirect3DDevice7::SetTextureStageState",
        [&] {
            if (stage != 0 || state == 0 || state >= D3DTSS_COUNT)
                return DDERR_INVALIDPARAMS;
            mStageStates[state] = value;
            // The old single address state sets both directions.
            if (state == D3DTSS_ADDRESS)
                mStageStates[D3DTSS_ADDRESSU] = mStageStates[D3DTSS_ADDRESSV] = value;
            return D3D_OK;
        },
        [&] {
            return ArgText({stage, state, value});
        });
}

// D3DTSS_ADDRESS reads back the value last set through it, even if one of the two directions has
// been changed separately since.
HRESULT TSoftDevice3D::GetTextureStageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE state, uint32_t* value)
{
    return mShared.Call(
        "IDirect3DDevice7::GetTextureStageState",
        [&] {
            if (stage != 0 || state == 0 || state >= D3DTSS_COUNT || !value)
                return DDERR_INVALIDPARAMS;
            *value = mStageStates[state];
            return D3D_OK;
        },
        [&] {
            return ArgText({stage, state});
        });
}

// The null index pointer tells Draw to take the vertices in their order.
HRESULT TSoftDevice3D::DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t vertexFormat, const void* vertices,
                                     uint32_t vertexCount, uint32_t)
{
    return mShared.Call(
        "IDirect3DDevice7::DrawPrimitive", [&] { return Draw(type, vertexFormat, vertices, vertexCount, nullptr, 0); },
        [&] {
            return ArgText({type, vertexFormat, vertexCount});
        });
}

HRESULT TSoftDevice3D::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, uint32_t vertexFormat, const void* vertices,
                                            uint32_t vertexCount, const uint16_t* indices, uint32_t indexCount,
                                            uint32_t)
{
    return mShared.Call(
        "IDirect3DDevice7::DrawIndexedPrimitive",
        [&] {
            // Null has to be caught here, because Draw would take it for a call without indices
            // and draw something else.
            if (!indices)
                return DDERR_INVALIDPARAMS;
            return Draw(type, vertexFormat, vertices, vertexCount, indices, indexCount);
        },
        [&] {
            return ArgText({type, vertexFormat, vertexCount, indexCount});
        });
}

// Checks the call, copies states and geometry into a command and records it. The caller's arrays
// are not used after the return. Vertex data, reach and fingerprint are worked out last, as an
// earlier matching command may already supply them.
HRESULT TSoftDevice3D::Draw(D3DPRIMITIVETYPE type, uint32_t vertexFormat, const void* vertices, uint32_t vertexCount,
                            const uint16_t* indices, uint32_t indexCount)
{
    if (!mInScene)
        return D3DERR_SCENE_NOT_IN_SCENE;
    // Relies on the primitive types being numbered without a break from D3DPT_POINTLIST to
    // D3DPT_TRIANGLEFAN.
    if (type < D3DPT_POINTLIST || type > D3DPT_TRIANGLEFAN)
        return D3DERR_INVALIDPRIMITIVETYPE;
    TVertexLayout layout;
    if (!ParseVertexFormat(vertexFormat, layout))
        return D3DERR_INVALIDVERTEXTYPE;
    if (!vertices || vertexCount == 0 || vertexCount > kMaxVertices || (indices && indexCount > kMaxIndices))
        return DDERR_INVALIDPARAMS;
    // One index out of range refuses the whole call, so later stages can use indices without
    // testing them. With 4 vertices, 0 to 3 pass and 4 fails. An empty index list passes.
    if (indices && std::any_of(indices, indices + indexCount, [&](uint16_t i) { return i >= vertexCount; }))
        return DDERR_INVALIDPARAMS;
    TSoftSurface* depth = mTarget->Depth();
    // Unlike in DoClear, a lost depth buffer is no error here: DrawStateNow leaves it out and the
    // draw goes on without depth.
    if (mTarget->Lost())
        return DDERR_SURFACELOST;
    if (mTarget->Busy() || (mTexture && mTexture->Busy()) || (depth && depth->Busy()))
        return DDERR_SURFACEBUSY;
    TFrameCommand draw;
    draw.state = DrawStateNow();
    draw.transform = TransformStateNow();
    draw.texture = mTexture;
    // The surface pointer alone would not show that the texture's pixels have changed since an
    // earlier draw, so their version is noted with it. Without a texture it is 0.
    draw.textureVersion = mTexture ? mTexture->Pixels().Version() : 0;
    draw.addressU = mStageStates[D3DTSS_ADDRESSU];
    draw.addressV = mStageStates[D3DTSS_ADDRESSV];
    draw.type = type;
    draw.vertexFormat = vertexFormat;
    draw.layout = layout;
    draw.vertexCount = vertexCount;
    draw.indexed = indices != nullptr;
    if (indices)
        draw.indices.assign(indices, indices + indexCount);
    const auto* bytes = static_cast<const uint8_t*>(vertices);
    // Widened before multiplying, so the product is made in size_t. Four vertices with a stride of
    // 32 take 128 bytes.
    const size_t size = size_t(vertexCount) * layout.stride;
    // The recorder looks for an earlier command equal to this one, so every field except the three
    // set below must be filled by now. A match saves copying the vertices, projecting them and
    // computing the fingerprint. The vertex data is shared, not copied.
    if (const TFrameCommand* twin = mRecorder.Twin(mTarget, draw, bytes, size)) {
        draw.vertices = twin->vertices;
        draw.reach = twin->reach;
        draw.fingerprint = twin->fingerprint;
    } else {
        // The caller may reuse its vertex memory right after the call, while the command can be
        // drawn as late as EndScene, so the bytes are copied.
        draw.vertices = std::make_shared<const std::vector<uint8_t>>(bytes, bytes + size);
        // Where the texture is clear, a texture whose clear texels leave the
        // target changes nothing.
        const TTextureView* clearTexture = mTexture && ClearLeavesTarget(draw.state) && AlphaFollowsTexture(draw.state)
                                               ? &mTexture->TextureView(draw.addressU, draw.addressV)
                                               : nullptr;
        // The reach is the area the draw may change. If the vertices cannot be projected there are
        // no screen positions to bound it with, so the whole scissor is added as the widest
        // possible area.
        std::vector<TScreenVertex> screen;
        if (ProjectVertices(draw.transform, bytes, layout, vertexCount, screen))
            DrawReach(type, screen, indices, indexCount, draw.state.scissor, clearTexture, draw.reach);
        else
            draw.reach.Add(draw.state.scissor);
        draw.fingerprint = Fingerprint(draw);
    }
    mRecorder.Record(mTarget, std::move(draw));
    return D3D_OK;
}

TDrawState TSoftDevice3D::DrawStateNow()
{
    const uint32_t* rs = mRenderStates;
    const uint32_t* ts = mStageStates;
    TDrawState s;
    TPixelBuffer& target = mTarget->Pixels();
    s.target = &target;
    // The depth buffer is left unset if depth is disabled, absent or lost. That is how ZENABLE
    // takes effect, since depthTest below is set regardless of it.
    TSoftSurface* depth = mTarget->Depth();
    if (rs[D3DRENDERSTATE_ZENABLE] != D3DZB_FALSE && depth && !depth->Lost())
        s.depth = &depth->Pixels();
    // The viewport also serves as the scissor, cut to the target's bounds. An x of 10 and a width
    // of 100 give left 10 and right 110.
    s.scissor =
        IntersectRects(RECT{int32_t(mViewport.dwX), int32_t(mViewport.dwY), int32_t(mViewport.dwX + mViewport.dwWidth),
                            int32_t(mViewport.dwY + mViewport.dwHeight)},
                       WholeRect(target));
    // Filter kinds numbered above linear are drawn as linear too, as there is one flag for each
    // direction. The mip filter is not passed on.
    s.magLinear = ts[D3DTSS_MAGFILTER] >= D3DTFG_LINEAR;
    s.minLinear = ts[D3DTSS_MINFILTER] >= D3DTFN_LINEAR;
    s.colorOp = ts[D3DTSS_COLOROP];
    s.colorArg1 = ts[D3DTSS_COLORARG1];
    s.colorArg2 = ts[D3DTSS_COLORARG2];
    s.alphaOp = ts[D3DTSS_ALPHAOP];
    s.alphaArg1 = ts[D3DTSS_ALPHAARG1];
    s.alphaArg2 = ts[D3DTSS_ALPHAARG2];
    s.textureFactor = rs[D3DRENDERSTATE_TEXTUREFACTOR];
    s.specular = rs[D3DRENDERSTATE_SPECULARENABLE] != 0;
    s.alphaTest = rs[D3DRENDERSTATE_ALPHATESTENABLE] != 0;
    s.alphaFunc = rs[D3DRENDERSTATE_ALPHAFUNC];
    // The low eight bits are kept, so 0x1FF acts as 0xFF.
    s.alphaRef = rs[D3DRENDERSTATE_ALPHAREF] & 0xFF;
    s.blend = rs[D3DRENDERSTATE_ALPHABLENDENABLE] != 0;
    s.srcBlend = FactorOf(rs[D3DRENDERSTATE_SRCBLEND], TBlendFactor::One);
    s.destBlend = FactorOf(rs[D3DRENDERSTATE_DESTBLEND], TBlendFactor::Zero);
    s.depthTest = true;
    s.depthWrite = rs[D3DRENDERSTATE_ZWRITEENABLE] != 0;
    s.depthFunc = rs[D3DRENDERSTATE_ZFUNC];
    s.simd = mShared.simd;
    return s;
}

// Copies all that the vertex stage needs by value, so a recorded draw does not depend on later
// changes to the device.
TTransformState TSoftDevice3D::TransformStateNow() const
{
    const uint32_t* rs = mRenderStates;
    TTransformState t;
    t.world = mWorld;
    t.view = mView;
    t.projection = mProjection;
    t.viewport = mViewport;
    t.material = mMaterial;
    t.ambient = rs[D3DRENDERSTATE_AMBIENT];
    t.lighting = rs[D3DRENDERSTATE_LIGHTING] != 0;
    t.colorVertex = rs[D3DRENDERSTATE_COLORVERTEX] != 0;
    t.clipping = rs[D3DRENDERSTATE_CLIPPING] != 0;
    // Any value other than D3DSHADE_FLAT is treated as smooth shading.
    t.flat = rs[D3DRENDERSTATE_SHADEMODE] == D3DSHADE_FLAT;
    t.diffuseSource = rs[D3DRENDERSTATE_DIFFUSEMATERIALSOURCE];
    t.ambientSource = rs[D3DRENDERSTATE_AMBIENTMATERIALSOURCE];
    t.emissiveSource = rs[D3DRENDERSTATE_EMISSIVEMATERIALSOURCE];
    t.cull = rs[D3DRENDERSTATE_CULLMODE];
    return t;
}
