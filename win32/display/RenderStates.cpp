/*
 * Turns the renderer's settings into Direct3D 7 device states. Setters go through three small
 * helpers that do nothing without a device and report failures without returning them. Blend mode,
 * target mode and the texture flag are remembered together, because the texture stages depend on
 * all three. Viewport and clip changes only mark the 2D projection as dirty; PrepareVertexMode
 * rebuilds it just before vertices are drawn in 2D. A target mode has to be set before the blend
 * mode or texture that should follow it.
 */
#include "win32/display/RenderStates.h"

#include "core/base/Color.h"
#include "core/base/Log.h"
#include "core/base/Matrix.h"
#include "core/graphics/Renderer.h"
#include "host/graphics/api/D3DX.h"
#include "win32/display/DxError.h"
#include "win32/display/PlatformData.h"
#include "win32/display/DisplayPlatform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

D3DMATRIX Identity() { return D3DMATRIX(); }

int32_t Width(const TRect& r) { return r.right - r.left; }

int32_t Height(const TRect& r) { return r.bottom - r.top; }

}  // namespace

IDirect3DDevice7* TRenderStates::Device() const { return mDisplay.GetDevice(); }

// A value given while there is no device is dropped, not queued: a new device gets its states from
// ApplyDefaults and from later setters.
void TRenderStates::Render(D3DRENDERSTATETYPE state, uint32_t value)
{
    IDirect3DDevice7* device = Device();
    if (!device)
        return;
    const HRESULT result = device->SetRenderState(state, value);
    if (FAILED(result))
        ReportDxError(result, kDisplayHandlerSource);
}

void TRenderStates::Stage(D3DTEXTURESTAGESTATETYPE state, uint32_t value)
{
    IDirect3DDevice7* device = Device();
    if (!device)
        return;
    // Only stage 0 is ever configured here, so textures are combined with the vertex colour and
    // not with each other.
    const HRESULT result = device->SetTextureStageState(0, state, value);
    if (FAILED(result))
        ReportDxError(result, kDisplayHandlerSource);
}

void TRenderStates::Transform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX& matrix)
{
    IDirect3DDevice7* device = Device();
    if (!device)
        return;
    const HRESULT result = device->SetTransform(type, &matrix);
    if (FAILED(result))
        ReportDxError(result, kDisplayHandlerSource);
}

void TRenderStates::ApplyDefaults()
{
    if (!Device())
        return;
    // With viewports pushed, the current rectangle belongs to whoever pushed it and PopViewport
    // will restore the saved ones, so both rectangles are kept.
    if (mViewportStack.empty())
        mViewport = mClip = mDisplay.GetDisplayRect();
    mProjectionDirty = true;
    Render(D3DRENDERSTATE_AMBIENT, kOpaqueWhite);
    Render(D3DRENDERSTATE_ZENABLE, D3DZB_TRUE);
    Render(D3DRENDERSTATE_ZWRITEENABLE, 1);
    Render(D3DRENDERSTATE_COLORVERTEX, 1);
    Render(D3DRENDERSTATE_LIGHTING, 1);
    Render(D3DRENDERSTATE_NORMALIZENORMALS, 1);
    // Lit vertices take all four colours from the material set at the end, even though vertex
    // colours are enabled above.
    for (D3DRENDERSTATETYPE source : {D3DRENDERSTATE_DIFFUSEMATERIALSOURCE, D3DRENDERSTATE_AMBIENTMATERIALSOURCE,
                                      D3DRENDERSTATE_SPECULARMATERIALSOURCE, D3DRENDERSTATE_EMISSIVEMATERIALSOURCE})
        Render(source, D3DMCS_MATERIAL);
    Render(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
    Render(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
    Render(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
    Render(D3DRENDERSTATE_WRAP0, 0);
    Stage(D3DTSS_MAGFILTER, D3DTFG_LINEAR);
    Stage(D3DTSS_MINFILTER, D3DTFN_LINEAR);
    Stage(D3DTSS_MIPFILTER, D3DTFP_LINEAR);
    Stage(D3DTSS_COLORARG1, D3DTA_TEXTURE);
    Stage(D3DTSS_COLORARG2, D3DTA_CURRENT);
    Stage(D3DTSS_COLOROP, D3DTOP_MODULATE);
    Stage(D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    Stage(D3DTSS_ALPHAARG2, D3DTA_CURRENT);
    Stage(D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    // Texels of alpha 0 are never drawn.
    Render(D3DRENDERSTATE_ALPHATESTENABLE, 1);
    // The lowest alpha that passes is 1 of 255: alpha 0 fails the test 0 >= 1, alpha 1 passes.
    Render(D3DRENDERSTATE_ALPHAREF, 1);
    Render(D3DRENDERSTATE_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    Render(D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD);
    // The states above need only a device object; the transforms and the material wait until the
    // display calls the device valid.
    if (!mDisplay.IsDeviceValid())
        return;
    Transform(D3DTRANSFORMSTATE_WORLD, Identity());
    Transform(D3DTRANSFORMSTATE_VIEW, Identity());
    // A field of view of 45 degrees; aspect 0 is worked out from the visible rectangle, which is
    // why the viewport and clip are set first.
    SetPerspective(0.1f, 1000.0f, std::numbers::pi_v<float> / 4, 0.0f);
    Render(D3DRENDERSTATE_AMBIENT, TColor32(TVec4(1, 1, 1, 1)).argb);
    D3DMATERIAL7 material;
    material.diffuse = {1, 1, 1, 1};
    material.ambient = {0.5f, 0.5f, 0.5f, 1};
    material.specular = {1, 1, 1, 1};
    material.emissive = {0, 0, 0, 1};
    material.power = 1.0f;
    const HRESULT result = Device()->SetMaterial(&material);
    if (FAILED(result))
        ReportDxError(result, kDisplayHandlerSource);
}

// Prepares flat drawing: with depth test and depth writes off, later drawing covers earlier
// drawing. SetBlendMode also sets the texture stages for the current target mode.
bool TRenderStates::Begin2d()
{
    Render(D3DRENDERSTATE_SPECULARENABLE, 0);
    Render(D3DRENDERSTATE_CLIPPING, 0);
    SetTextureAddress(0, 0);
    SetBlendMode(TRenderer::kBlendNormal);
    SetTextureFilter(1);
    Render(D3DRENDERSTATE_ZENABLE, D3DZB_FALSE);
    Render(D3DRENDERSTATE_ZWRITEENABLE, 0);
    SetCullMode(TRenderer::kCullNone);
    Transform(D3DTRANSFORMSTATE_WORLD, Identity());
    Transform(D3DTRANSFORMSTATE_VIEW, Identity());
    // A 3D perspective may still be on the device, so the next PrepareVertexMode has to put the 2D
    // projection back.
    mProjectionDirty = true;
    return true;
}

void TRenderStates::End2d()
{
    Transform(D3DTRANSFORMSTATE_WORLD, Identity());
    Transform(D3DTRANSFORMSTATE_VIEW, Identity());
}

// Turns back on what Begin2d switched off, namely clipping and depth. It leaves the transforms
// alone, so the projection on the device stays until SetPerspective or SetProjectionTransform
// replaces it.
bool TRenderStates::Begin3d()
{
    Render(D3DRENDERSTATE_SPECULARENABLE, mDisplay.HasNoSpecular() ? 0 : 1);
    Render(D3DRENDERSTATE_CLIPPING, 1);
    Render(D3DRENDERSTATE_ZENABLE, D3DZB_TRUE);
    Render(D3DRENDERSTATE_ZWRITEENABLE, 1);
    SetBlendMode(TRenderer::kBlendNormal);
    SetTextureFilter(1);
    SetTextureAddress(1, 1);
    SetCullMode(TRenderer::kCullCounterClockwise);
    return true;
}

// Sets the blend factors, then the texture stages that feed them. An unknown mode leaves the
// factors as they were but is still remembered and passed on to the stages.
void TRenderStates::SetBlendMode(int32_t mode)
{
    mBlendMode = mode;
    const bool maskTarget = mTargetMode == kMaskTarget;
    switch (mode) {
    case TRenderer::kBlendNormal:
        Render(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
        // On the mask target the source alpha is fixed at 1 and the colour carries the drawn
        // alpha, so coverage adds up: 0.25 drawn over 0.5 gives 0.75, held at 1.
        Render(D3DRENDERSTATE_DESTBLEND, maskTarget ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
        Render(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
        break;
    case TRenderer::kBlendOpaque:
        Render(D3DRENDERSTATE_ALPHABLENDENABLE, 0);
        break;
    case TRenderer::kBlendAdditiveAlpha:
        Render(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
        Render(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE);
        Render(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
        break;
    case TRenderer::kBlendSubtractive:
        if (!maskTarget) {
            // The target is multiplied by one minus the source colour: 0.25 drawn over 0.8 leaves
            // 0.8 * 0.75 = 0.6.
            Render(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ZERO);
            Render(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCCOLOR);
        } else if (mDisplay.IsNewSubtractive()) {
            Render(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE);
            Render(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE);
        } else {
            // The mask target's stages give alpha 1, so these factors replace what was there with
            // the new value.
            Render(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
            Render(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
        }
        Render(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
        break;
    case TRenderer::kBlendMultiplicative:
        // The target is multiplied by the source colour: 0.5 drawn over 0.8 gives 0.4.
        Render(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ZERO);
        Render(D3DRENDERSTATE_DESTBLEND, D3DBLEND_SRCCOLOR);
        Render(D3DRENDERSTATE_ALPHABLENDENABLE, 1);
        break;
    default:
        break;
    }
    ApplyTextureStages(mode);
}

// Chooses what stage 0 hands to the blender. Both SetBlendMode and SetTexture call it, since
// either can change the choice.
void TRenderStates::ApplyTextureStages(int32_t mode)
{
    const bool newSubtractive = mDisplay.IsNewSubtractive();
    const bool newRenderBlend = mDisplay.IsNewRenderBlend();
    // White with alpha 1: the constant that the D3DTA_TFACTOR arguments below read.
    Render(D3DRENDERSTATE_TEXTUREFACTOR, kOpaqueWhite);
    if (mTargetMode != kMaskTarget) {
        Stage(D3DTSS_COLORARG1, D3DTA_TEXTURE);
        // Only the mask branch under this same option changes the second colour argument, so only
        // then does it need restoring; otherwise the value from ApplyDefaults still stands.
        if (newRenderBlend)
            Stage(D3DTSS_COLORARG2, D3DTA_CURRENT);
        Stage(D3DTSS_COLOROP, D3DTOP_MODULATE);
        // The drawn alpha is 1.
        const bool opaqueAlpha =
            mode == TRenderer::kBlendOpaque || (mode == TRenderer::kBlendSubtractive && newSubtractive);
        // Selecting the constant bypasses texture and vertex alpha. The alpha test then sees 1, so
        // texels of alpha 0 are drawn too in these modes.
        Stage(D3DTSS_ALPHAARG1, opaqueAlpha ? D3DTA_TFACTOR : D3DTA_TEXTURE);
        Stage(D3DTSS_ALPHAOP, opaqueAlpha ? D3DTOP_SELECTARG1 : D3DTOP_MODULATE);
        return;
    }
    // The mask target: the colour written is the source alpha.
    if (mode == TRenderer::kBlendSubtractive && newSubtractive) {
        Stage(D3DTSS_COLORARG1, D3DTA_TFACTOR);
    } else if (mHasTexture) {
        // Alpha replication copies the alpha into red, green and blue. With the new render blend
        // it is multiplied by the vertex alpha, so 0.5 and 0.5 write 0.25; without it the
        // texture's alpha is used alone.
        Stage(D3DTSS_COLORARG1, D3DTA_TEXTURE | D3DTA_ALPHAREPLICATE);
        if (newRenderBlend) {
            Stage(D3DTSS_COLORARG2, D3DTA_DIFFUSE | D3DTA_ALPHAREPLICATE);
            Stage(D3DTSS_COLOROP, D3DTOP_MODULATE);
        }
    } else {
        // Without a texture the vertex alpha is the only source.
        Stage(D3DTSS_COLORARG1, D3DTA_DIFFUSE | D3DTA_ALPHAREPLICATE);
        if (newRenderBlend)
            Stage(D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    }
    if (!newRenderBlend)
        Stage(D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    // The mask is in the colour, so the alpha itself is held at 1 and gives factors based on
    // source alpha their full weight.
    Stage(D3DTSS_ALPHAARG1, D3DTA_TFACTOR);
    Stage(D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
}

void TRenderStates::SetTexture(IDirectDrawSurface7* surface, bool hasTexture)
{
    // Kept while the device is away too: the mask target's stages follow it.
    mHasTexture = hasTexture;
    if (!mDisplay.IsDeviceValid())
        return;
    const HRESULT result = Device()->SetTexture(0, surface);
    if (FAILED(result))
        ReportDxError(result, kDisplayHandlerSource);
    // The bound texture decides between texture and vertex alpha on the mask target, so the stages
    // are redone for the remembered blend mode.
    ApplyTextureStages(mBlendMode);
}

// Nothing reaches the device here: the blend factors follow at the next SetBlendMode, the stages
// also at the next SetTexture. GetViewportScale reads the mode as well, so viewports applied from
// now on may be scaled differently.
void TRenderStates::SetTargetMode(int32_t mode) { mTargetMode = mode; }

void TRenderStates::SetCullMode(int32_t mode)
{
    switch (mode) {
    case TRenderer::kCullNone:
        Render(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
        break;
    case TRenderer::kCullClockwise:
        Render(D3DRENDERSTATE_CULLMODE, D3DCULL_CW);
        break;
    case TRenderer::kCullCounterClockwise:
        Render(D3DRENDERSTATE_CULLMODE, D3DCULL_CCW);
        break;
    default:
        break;
    }
}

void TRenderStates::SetTextureAddress(int32_t u, int32_t v)
{
    auto address = [](int32_t mode) {
        return mode == 1 ? D3DTADDRESS_WRAP : mode == 2 ? D3DTADDRESS_MIRROR : D3DTADDRESS_CLAMP;
    };
    Stage(D3DTSS_ADDRESSU, address(u));
    Stage(D3DTSS_ADDRESSV, address(v));
}

// Sets all three filters together; a value other than 0 or 1 leaves the current filters in place.
void TRenderStates::SetTextureFilter(int32_t filter)
{
    if (filter == 0) {
        Stage(D3DTSS_MINFILTER, D3DTFN_POINT);
        Stage(D3DTSS_MAGFILTER, D3DTFG_POINT);
        Stage(D3DTSS_MIPFILTER, D3DTFP_POINT);
    } else if (filter == 1) {
        Stage(D3DTSS_MINFILTER, D3DTFN_LINEAR);
        Stage(D3DTSS_MAGFILTER, D3DTFG_LINEAR);
        Stage(D3DTSS_MIPFILTER, D3DTFP_LINEAR);
    }
}

void TRenderStates::SetProjectionTransform(const D3DMATRIX& matrix)
{
    Transform(D3DTRANSFORMSTATE_PROJECTION, matrix);
    // The matrix displaces any 2D projection on the device, so 2D drawing has to build its own
    // again.
    mProjectionDirty = true;
}

TRect TRenderStates::VisibleRect() const
{
    return TRect::Intersect(TRect::Intersect(mViewport, mDisplay.GetDisplayRect()), mClip);
}

// Builds a perspective for the visible part of the viewport, so that clipping cuts the picture
// instead of squeezing it.
void TRenderStates::SetPerspective(float nearZ, float farZ, float fieldOfView, float aspect)
{
    if (!Device())
        return;
    // Kept even when nothing is visible and the function returns early; Build2dProjection reads
    // both.
    mNearZ = nearZ;
    mFarZ = farZ;
    const TRect visible = VisibleRect();
    const float w = float(Width(visible)), h = float(Height(visible));
    const float viewportWidth = float(Width(mViewport)), viewportHeight = float(Height(mViewport));
    // Nothing is visible: the aspect and the offsets would divide by zero
    // and give the device an infinite or NaN projection. The previous one
    // stays.
    if (!(w > 0 && h > 0 && viewportWidth > 0 && viewportHeight > 0))
        return;
    // The aspect is height over width: 800 by 600 gives 0.75.
    if (aspect == 0.0f)
        aspect = h / w;
    // Narrows the angle to the share of the height that is visible. With 300 of 600 rows and 90
    // degrees, tan(45) * 0.5 = 0.5, which gives about 53 degrees, so the scale of the picture is
    // unchanged.
    const float r = h / viewportHeight;
    if (r != 1.0f)
        fieldOfView = 2.0f * std::atan(std::tan(fieldOfView / 2.0f) * r);
    // Moves the centre of the projection to the visible part. A viewport of 0 to 800 cut to 0 to
    // 400 gives (400 - 800) / 800 + 0 = -0.5 across; equal cuts on both sides cancel to 0.
    const TVec2 offset(float(visible.right - mViewport.right) / viewportWidth +
                           float(visible.left - mViewport.left) / viewportWidth,
                       float(visible.bottom - mViewport.bottom) / viewportHeight +
                           float(visible.top - mViewport.top) / viewportHeight);
    TMat4 projection;
    projection.SetPerspective(nearZ, farZ, fieldOfView, aspect, offset);
    D3DMATRIX matrix;
    std::copy(&projection.m[0][0], &projection.m[0][0] + 16, &matrix._11);
    // Sent directly and not through SetProjectionTransform, so the dirty flag keeps its value;
    // Begin2d is what asks for the 2D projection again.
    Transform(D3DTRANSFORMSTATE_PROJECTION, matrix);
}

// Modes 1 and 2 bring their own colours and mode 3 is already in screen coordinates; any other
// mode is lit by the device. Call it before drawing, as it also brings the 2D projection up to
// date.
uint32_t TRenderStates::PrepareVertexMode(int32_t vertexMode)
{
    uint32_t format = D3DFVF_VERTEX;
    if (vertexMode == 1 || vertexMode == 2)
        format = D3DFVF_LVERTEX;
    else if (vertexMode == 3)
        format = D3DFVF_TLVERTEX;
    Render(D3DRENDERSTATE_LIGHTING, format == D3DFVF_VERTEX ? 1 : 0);
    // Transformed vertices bypass the projection, so a dirty one is left for a later call that
    // needs it.
    if (format == D3DFVF_TLVERTEX)
        return format;
    TRenderer* renderer = TRenderer::GetInstance();
    if (mProjectionDirty && renderer && renderer->IsIn2d())
        Build2dProjection();
    return format;
}

void TRenderStates::Build2dProjection()
{
    mProjectionDirty = false;
    // Coordinates count from the viewport's corner, but the device's viewport starts where the
    // clip does. Viewport left 100 and clip left 150 give dx 50, so a visible width of 200 spans x
    // 50 to 250 before the pixel offset.
    const float dx = float(std::max(mClip.left - mViewport.left, 0));
    const float dy = float(std::max(mClip.top - mViewport.top, 0));
    const TRect visible = VisibleRect();
    const float w = float(Width(visible)), h = float(Height(visible)), o = mPixelOffset;
    D3DXMATRIX matrix;
    // The bottom edge is the larger y, which makes y grow downwards. The depth terms made from
    // near and far are overwritten below.
    D3DXMatrixOrthoOffCenter(&matrix, dx - o, dx + w - o, dy + h - o, dy - o, mNearZ, mFarZ);
    // z passes unchanged.
    matrix._33 = 1;
    matrix._34 = 0;
    matrix._43 = 0;
    matrix._44 = 1;
    SetProjectionTransform(matrix);
}

// Needs a device, which both callers check first. Only the size of the bounds counts, not their
// corner: a rectangle of -50, 100, 900, 700 in 800 by 600 becomes x 0, y 100, 800 wide and 500
// high.
HRESULT TRenderStates::ApplyDeviceViewport(const TRect& rect, const TRect& bounds)
{
    const int32_t boundsWidth = Width(bounds), boundsHeight = Height(bounds);
    int32_t x0 = std::max(0, rect.left), y0 = std::max(0, rect.top);
    int32_t x1 = std::max(rect.right, x0), y1 = std::max(rect.bottom, y0);
    // A start beyond the edge moves to the last column, so a rectangle wholly to the right becomes
    // a strip one pixel wide.
    if (x0 >= boundsWidth)
        x0 = boundsWidth - 1;
    if (y0 >= boundsHeight)
        y0 = boundsHeight - 1;
    x1 = std::min(x1, boundsWidth);
    y1 = std::min(y1, boundsHeight);
    D3DVIEWPORT7 viewport;
    // Bounds of zero width make x0 -1, which would wrap to a huge unsigned number.
    viewport.dwX = uint32_t(std::max(x0, 0));
    viewport.dwY = uint32_t(std::max(y0, 0));
    viewport.dwWidth = uint32_t(std::max(x1 - x0, 0));
    viewport.dwHeight = uint32_t(std::max(y1 - y0, 0));
    float scale = 1.0f;
    if (GetViewportScale(scale)) {
        // Corner and size are rounded separately, so their sum can pass the edge. At scale 1.5, x
        // 1 and width 1 both become 2 and end at 4; if the display is 2 wide, the check below cuts
        // the width to 3 - 2 = 1.
        auto scaled = [scale](uint32_t v) { return uint32_t(float(v) * scale + 0.5f); };
        viewport.dwX = scaled(viewport.dwX);
        viewport.dwY = scaled(viewport.dwY);
        viewport.dwWidth = scaled(viewport.dwWidth);
        viewport.dwHeight = scaled(viewport.dwHeight);
        if (scale != 0.0f) {
            int width = 0, height = 0;
            bool fullScreen = false;
            mDisplay.GetDisplayMode(width, height, fullScreen);
            if (float(width) < float(viewport.dwX + viewport.dwWidth) / scale)
                viewport.dwWidth = uint32_t(float(width) * scale + 0.5f) - viewport.dwX;
            if (float(height) < float(viewport.dwY + viewport.dwHeight) / scale)
                viewport.dwHeight = uint32_t(float(height) * scale + 0.5f) - viewport.dwY;
        }
    }
    return Device()->SetViewport(&viewport);
}

// On false the scale is left untouched, so the caller must give it a starting value.
bool TRenderStates::GetViewportScale(float& scale) const
{
    IDisplayPlatform& platform = mDisplay.GetPlatform();
    if (!platform.GetOptions().embedded || mTargetMode != kNoTarget)
        return false;
    bool scaling = false;
    platform.GetViewportScale(scale, scaling);
    return true;
}

bool TRenderStates::ApplyViewport()
{
    if (!Device())
        return false;
    const HRESULT result = ApplyDeviceViewport(TRect::Intersect(mViewport, mClip), mDisplay.GetDisplayRect());
    if (FAILED(result)) {
        ReportDxError(result, kDisplayHandlerSource);
        return false;
    }
    return true;
}

void TRenderStates::SetViewport(const TRect& viewport)
{
    if (!Device())
        return;
    mProjectionDirty = true;
    const TRect old = mViewport;
    // Set before applying, because ApplyViewport reads the member; a refusal puts the old
    // rectangle back.
    mViewport = viewport;
    if (!ApplyViewport()) {
        TraceLog("Bad viewport: %d, %d, %d, %d", viewport.left, viewport.top, viewport.right, viewport.bottom);
        mViewport = old;
    }
    mProjectionDirty = true;
}

void TRenderStates::PushViewport(const TRect& viewport)
{
    // Saved even if the new viewport is refused or there is no device, so each push still matches
    // one pop.
    mViewportStack.push_back(mViewport);
    SetViewport(viewport);
}

bool TRenderStates::PopViewport()
{
    if (mViewportStack.empty())
        return false;
    mViewport = mViewportStack.back();
    mViewportStack.pop_back();
    mProjectionDirty = true;
    // With the clip rectangle: drawing after a pop stays inside the clip.
    if (Device())
        ApplyViewport();
    return true;
}

// Unlike a viewport, the clip is kept when the device is absent or refuses the result.
void TRenderStates::SetClipRect(const TRect& clip)
{
    mClip = clip;
    mProjectionDirty = true;
    ApplyViewport();
}
