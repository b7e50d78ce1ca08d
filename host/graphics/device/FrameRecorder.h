#pragma once
// The frame a rendering device draws within a scene, recorded instead of
// drawn, and drawn when its pixels are needed: at the scene's end, or before
// anything reads or writes the target, its depth buffer or a texture it
// uses. At the scene's end the frame is compared with the one that drew the
// target's pixels, and drawn only inside the rectangles where the two can
// differ (where their commands differ, where that frame changed pixels, and
// where the pixels were written since). It is drawn in full when nothing is
// known of the pixels, when a draw uses depth or samples its own target, and
// for a scene drawn in parts. Every frame's changes are measured against the
// pixels it began on, so the next one knows where they stand. Where a flip
// left the target the pixels of the frame before last, the last frame's
// pixels stand on the surface the flip moved them to: where the new frame
// repeats the last one over a backdrop, they are copied from there rather
// than drawn a second time. Where something changes at every frame over
// layers that stand still (sparkles over a scene), the still layers' pixels
// are kept and copied under it rather than drawn again.

#include "host/graphics/damage/FrameRecord.h"
#include "host/graphics/damage/LayerCache.h"
#include "host/graphics/device/SoftShared.h"

#include <memory>
#include <vector>

class TFrameRecorder {
public:
    explicit TFrameRecorder(TSoftShared& shared) : mShared(shared) {}
    ~TFrameRecorder();
    TFrameRecorder(const TFrameRecorder&) = delete;
    TFrameRecorder& operator=(const TFrameRecorder&) = delete;

    // Records a command for the target (of this depth buffer, or none).
    void Record(TSoftSurface* target, TFrameCommand command);
    // The draw of the target's last whole frame that the draw about to be
    // recorded repeats, with these vertex bytes (its settings and indices
    // given in 'draw'), near where the frame had reached; null when none.
    // Most draws of a frame repeat the frame before's, in the same order:
    // the twin's vertices, reach and fingerprint serve again.
    const TFrameCommand* Twin(const TSoftSurface* target, const TFrameCommand& draw, const uint8_t* vertices,
                              size_t size);
    // Draws a command at once (a clear outside a scene).
    void DrawNow(TSoftSurface* target, TFrameCommand command);
    // Whether the recorded commands draw on, or read, the surface.
    bool Involves(const TSoftSurface* surface) const;
    // Draws what was recorded: the whole frame at the scene's end, else
    // the part recorded so far.
    void Finish(bool sceneEnd);

private:
    void Hold(TSoftSurface* surface);
    void Release();
    void Draw(const TFrameRecord& frame, std::shared_ptr<const TFrameRecord> remembered);
    // Where the frame can differ from the pixels the record tells of.
    static TRectList Differences(const TFrameRecord& frame, const TPixelsRecord& pixels);
    // The last command before 'end' that sets every pixel of the area
    // whatever was there before: a clear over it, or a draw that hides it
    // (the screen's fill under a picture, a scene under a panel); 'end'
    // when none does.
    static size_t Backdrop(const TFrameRecord& frame, const RECT& area, size_t end);
    // Whether a command of the frame is a backdrop over the whole area.
    static bool Covers(const TFrameRecord& frame, const RECT& area);
    // Draws the commands inside 'area', from the backdrop there (or the
    // first); the depth clears too when asked, and then every command.
    void Replay(const TFrameRecord& frame, const RECT& area, bool depth);
    // Draws the commands 'from' to 'to' inside the area onto 'into'.
    void DrawCommands(const TFrameRecord& frame, const RECT& area, size_t from, size_t to, TPixelBuffer& into,
                      bool depth);
    // Draws the area over the layers the cache keeps there, brought up to
    // the frame first where they are not; false when it keeps none.
    bool ReplayOverKeptLayers(const TFrameRecord& frame, const RECT& area);
    // The cache's tiles over the box (tile-aligned) made to hold the frame's
    // commands up to the end 'layers' names, or further where a tile holds
    // more that the frame draws the same; the most any of them holds.
    size_t BringTilesUpTo(const TFrameRecord& frame, const RECT& box, size_t backdrop,
                          const std::shared_ptr<const TLayerCache::TKept>& layers);
    // The first command from 'from' within the box that the frame drawn
    // before did not draw in the same place of its order.
    size_t FirstChange(const TFrameRecord& frame, size_t from, const RECT& box) const;
    // The pixels of the target's last frame, moved by a flip to another
    // surface, and where the frame about to be drawn differs from it there.
    struct TMovedFrame {
        const TPixelBuffer* pixels = nullptr;
        TRectList differences;
    };
    TMovedFrame FindMovedFrame(const TFrameRecord& frame, const TPixelsRecord& before) const;
    // Brings the area up to the frame: copied from the moved frame's pixels
    // where the two frames draw alike over a backdrop, drawn elsewhere.
    void ReplayOrCopy(const TFrameRecord& frame, const RECT& area, const TMovedFrame& moved);
    void ClearDepth(const TFrameCommand& clear);
    void Save(const TPixelBuffer& pixels, const TRectList& areas);
    TRectList Changes(const TPixelBuffer& pixels, const TRectList& areas) const;

    // A target's last whole frame, and how far the frame recorded now has
    // repeated it.
    struct TLastFrame {
        const TSoftSurface* target = nullptr;
        std::shared_ptr<const TFrameRecord> frame;
        size_t next = 0;
    };
    void NoteLastFrame(const TSoftSurface* target, std::shared_ptr<const TFrameRecord> frame);

    TSoftShared& mShared;
    std::shared_ptr<TFrameRecord> mFrame = std::make_shared<TFrameRecord>();
    std::vector<TLastFrame> mLastFrames;  // the targets drawn last, a few
    // The frame being drawn while it will be remembered, and the last one.
    std::shared_ptr<const TFrameRecord> mDrawing, mDrawnLast;
    TLayerCache mLayers;
    TSoftSurface* mTarget = nullptr;
    TSoftSurface* mDepth = nullptr;
    std::vector<TSoftSurface*> mHeld;  // one reference each, until drawn
    bool mBroken = false;              // part of this scene was drawn already
    // A depth buffer cleared whole to one value, while its version stays.
    uint64_t mClearDepthVersion = 0;
    uint32_t mClearDepthValue = 0;
    std::vector<uint8_t> mSaved;  // the pixels under the areas before drawing
    uint32_t mLargeFrames = 0;
    bool mLargeChangedLittle = false;  // the last large frame measured
};
