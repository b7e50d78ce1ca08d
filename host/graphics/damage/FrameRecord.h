#pragma once
// A frame as the soft device records it within a scene: every clear and
// draw with all it needs to be drawn later (states, vertices, the texture's
// version) and the target pixels it can change. Two frames compared command
// by command tell where their pictures can differ.

#include "host/graphics/damage/RectList.h"
#include "host/graphics/raster/DrawState.h"
#include "host/graphics/raster/VertexPipeline.h"

#include <cstdint>
#include <memory>
#include <vector>

class TSoftSurface;

struct TFrameCommand {
    bool clear = false;

    // A clear: 'areas' (cut to the viewport) of the target to the raw
    // colour and of the depth buffer to the raw depth, as the flags say.
    uint32_t clearFlags = 0;
    uint32_t colour = 0, depthValue = 0;
    std::vector<RECT> areas;

    // A draw. The state's texture view is taken again when it is drawn;
    // the texture's pixels are those of 'textureVersion' until then.
    TDrawState state;
    TTransformState transform;
    TSoftSurface* texture = nullptr;  // not held: only drawing dereferences it
    uint64_t textureVersion = 0;
    uint32_t addressU = 0, addressV = 0;
    D3DPRIMITIVETYPE type = D3DPT_POINTLIST;
    uint32_t vertexFormat = 0;
    TVertexLayout layout;
    uint32_t vertexCount = 0;
    // Shared with the same draw of the frames before and after, which the
    // device finds by their bytes rather than copying them again.
    std::shared_ptr<const std::vector<uint8_t>> vertices;
    std::vector<uint16_t> indices;
    bool indexed = false;

    // The target pixels the command can change.
    TRectList reach;
    // Told apart quickly: equal commands have equal fingerprints.
    uint64_t fingerprint = 0;
};

// The fingerprint of a command's contents.
uint64_t Fingerprint(const TFrameCommand& command);
// Whether two commands change the same pixels in the same way.
bool SameCommand(const TFrameCommand& a, const TFrameCommand& b);
// Whether two draws are alike in all but their vertices and indices.
bool SameDrawSettings(const TFrameCommand& a, const TFrameCommand& b);

// The pixels a draw can change within the scissor, from its vertices' screen
// places: the box around them (a pixel wider on each side for snapping and
// the nearest-pixel rules of points and lines), one box for each triangle of
// a list, and for an upright quad of a texture whose clear texels leave the
// target ('clearTexture', else null) only where its other texels land.
void DrawReach(D3DPRIMITIVETYPE type, const std::vector<TScreenVertex>& screen, const uint16_t* indices,
               uint32_t indexCount, const RECT& scissor, const TTextureView* clearTexture, TRectList& reach);

// Whether the draw sets every pixel of 'area' to what it alone decides, so
// that nothing drawn there before it shows: an upright quad in screen places
// over the whole area, without depth, drawn with blending off or blended
// over where every sample is opaque (its diffuse alpha, its factor, its
// texture's texels in 'view', or null without texture).
bool HidesArea(const TFrameCommand& draw, const TTextureView* view, const RECT& area);

struct TFrameRecord {
    std::vector<TFrameCommand> commands;
    bool usesDepth = false;    // a draw tests or writes depth
    bool readsTarget = false;  // a draw samples its own target
};

// Adds where the pictures of two frames can differ: the reach of the
// commands of each that are not paired with an equal one of the other, the
// pairs kept in order. A pixel outside them meets the same commands in the
// same order in both frames.
void AddDifferences(const TFrameRecord& now, const TFrameRecord& before, TRectList& damage);
