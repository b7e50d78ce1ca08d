#include "host/graphics/device/FrameRecorder.h"

#include "host/graphics/device/SoftSurface.h"
#include "host/graphics/pixels/ByteDifference.h"
#include "host/graphics/pixels/SurfaceBlit.h"

#include <algorithm>
#include <cstring>

namespace {

// A changed region is found in cells of this many rows and columns.
constexpr int kBandRows = 16;
constexpr int kCellColumns = 64;

// Frames drawn over most of the target measure their changes once in this
// many.
constexpr uint32_t kMeasureLarge = 4;

// Targets whose last frames are kept to find repeated draws in, and how
// many commands on from where the last repeat was one is looked for.
constexpr size_t kLastFrames = 4;
constexpr size_t kTwinLookAhead = 8;

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Whether the areas cover more than half of 'whole'.
bool Large(const TRectList& areas, const RECT& whole)
{
    int64_t covered = 0;
    for (const RECT& r : areas.Rects())
        covered += int64_t(r.right - r.left) * int64_t(r.bottom - r.top);
    return covered * 2 > int64_t(whole.right - whole.left) * int64_t(whole.bottom - whole.top);
}

// Whether two frames draw the same commands from 'from' to 'to' in the
// same places of their orders, wherever either reaches into the box.
bool SameCommandsWithin(const TFrameRecord& a, const TFrameRecord& b, size_t from, size_t to, const RECT& box)
{
    if (a.commands.size() < to || b.commands.size() < to)
        return false;
    for (size_t i = from; i < to; ++i)
        if ((a.commands[i].reach.Meets(box) || b.commands[i].reach.Meets(box)) &&
            !SameCommand(a.commands[i], b.commands[i]))
            return false;
    return true;
}

// Calls 'visit(run, key)' for each run of tiles side by side in a row of
// the box (tile-aligned) that have one key.
template <class Key, class Visit> void ForRunsOfTiles(const RECT& box, Key key, Visit visit)
{
    constexpr int kTile = TLayerCache::kTile;
    for (int top = box.top; top < box.bottom; top += kTile) {
        const int bottom = std::min(top + kTile, int(box.bottom));
        RECT run{};
        size_t runKey = 0;
        for (int left = box.left; left < box.right; left += kTile) {
            const RECT tile{left, top, std::min(left + kTile, int(box.right)), bottom};
            const size_t tileKey = key(tile);
            if (!RectEmpty(run) && tileKey != runKey) {
                visit(run, runKey);
                run = RECT{};
            }
            runKey = tileKey;
            run = UniteRects(run, tile);
        }
        if (!RectEmpty(run))
            visit(run, runKey);
    }
}

}  // namespace

TFrameRecorder::~TFrameRecorder() { Finish(false); }

void TFrameRecorder::Hold(TSoftSurface* surface)
{
    if (!surface || std::find(mHeld.begin(), mHeld.end(), surface) != mHeld.end())
        return;
    surface->AddRef();
    mHeld.push_back(surface);
}

void TFrameRecorder::Release()
{
    std::vector<TSoftSurface*> held;
    held.swap(mHeld);
    mTarget = mDepth = nullptr;
    for (TSoftSurface* surface : held)
        surface->Release();
}

bool TFrameRecorder::Involves(const TSoftSurface* surface) const
{
    return std::find(mHeld.begin(), mHeld.end(), surface) != mHeld.end();
}

void TFrameRecorder::Record(TSoftSurface* target, TFrameCommand command)
{
    // One device records at a time, so frames are drawn in call order.
    if (mShared.recording && mShared.recording != this)
        mShared.recording->Finish(false);
    if (mTarget && (mTarget != target || mDepth != target->Depth()))
        Finish(false);
    mShared.recording = this;
    if (!mTarget) {
        mTarget = target;
        mDepth = target->Depth();
        Hold(mTarget);
        Hold(mDepth);
    }
    if (!command.clear) {
        Hold(command.texture);
        mFrame->usesDepth = mFrame->usesDepth || command.state.depth;
        mFrame->readsTarget = mFrame->readsTarget || command.texture == target;
    }
    mFrame->commands.push_back(std::move(command));
}

const TFrameCommand* TFrameRecorder::Twin(const TSoftSurface* target, const TFrameCommand& draw,
                                          const uint8_t* vertices, size_t size)
{
    auto last = std::find_if(mLastFrames.begin(), mLastFrames.end(),
                             [&](const TLastFrame& entry) { return entry.target == target; });
    if (last == mLastFrames.end())
        return nullptr;
    const std::vector<TFrameCommand>& commands = last->frame->commands;
    const size_t end = std::min(commands.size(), last->next + kTwinLookAhead);
    for (size_t i = last->next; i < end; ++i) {
        const TFrameCommand& twin = commands[i];
        if (SameDrawSettings(twin, draw) && twin.indices == draw.indices && twin.vertices->size() == size &&
            std::memcmp(twin.vertices->data(), vertices, size) == 0) {
            last->next = i + 1;
            return &twin;
        }
    }
    return nullptr;
}

void TFrameRecorder::NoteLastFrame(const TSoftSurface* target, std::shared_ptr<const TFrameRecord> frame)
{
    auto last = std::find_if(mLastFrames.begin(), mLastFrames.end(),
                             [&](const TLastFrame& entry) { return entry.target == target; });
    if (last != mLastFrames.end())
        mLastFrames.erase(last);
    else if (mLastFrames.size() == kLastFrames)
        mLastFrames.erase(mLastFrames.begin());
    mLastFrames.push_back(TLastFrame{target, std::move(frame), 0});
}

void TFrameRecorder::DrawNow(TSoftSurface* target, TFrameCommand command)
{
    const bool broken = mBroken;
    Record(target, std::move(command));
    Finish(false);
    mBroken = broken;
}

void TFrameRecorder::Finish(bool sceneEnd)
{
    if (mShared.recording == this)
        mShared.recording = nullptr;
    const bool broken = mBroken;
    if (mFrame->commands.empty()) {
        mBroken = mBroken && !sceneEnd;
        Release();
        return;
    }
    mBroken = !sceneEnd;
    std::shared_ptr<TFrameRecord> frame = std::move(mFrame);
    mFrame = std::make_shared<TFrameRecord>();
    const bool remember = sceneEnd && !broken && mShared.damage;
    Draw(*frame, remember ? frame : nullptr);
    if (sceneEnd && !broken)
        NoteLastFrame(mTarget, frame);
    Release();
}

void TFrameRecorder::Draw(const TFrameRecord& frame, std::shared_ptr<const TFrameRecord> remembered)
{
    mShared.ShowHeldPresents(mTarget);
    TPixelBuffer& pixels = mTarget->Pixels();
    const RECT whole = WholeRect(pixels);
    const uint64_t start = pixels.Version();
    TRectList areas;
    TMovedFrame moved;
    const TPixelsRecord* before =
        remembered && !frame.usesDepth && !frame.readsTarget ? mShared.ledger.Find(start) : nullptr;
    if (before && before->frame) {
        const TRectList differences = Differences(frame, *before);
        for (const RECT& area : differences.Rects())
            areas.Add(IntersectRects(area, whole));
        moved = FindMovedFrame(frame, *before);
    } else {
        areas.Add(whole);
    }
    // Only pixels within a command's reach can change. Which of them did is
    // measured, so that the next frame need not draw what stood still; over
    // most of the target that costs more than it saves, and is done only
    // now and then to find the way back to small frames.
    TRectList reach;
    if (remembered)
        for (const TFrameCommand& command : frame.commands)
            for (const RECT& part : command.reach.Rects())
                for (const RECT& area : areas.Rects())
                    reach.Add(IntersectRects(part, area));
    // While the last large frame measured changed little, every large one is
    // measured: a whole redraw over a picture that mostly stands still would
    // otherwise make the next few frames on these pixels whole redraws too.
    const bool large = Large(areas, whole);
    const bool measure = remembered && (!large || mLargeChangedLittle || ++mLargeFrames % kMeasureLarge == 0);
    if (measure)
        Save(pixels, reach);
    mDrawing = remembered;
    if (areas.Rects().size() == 1 && SameRect(areas.Rects()[0], whole)) {
        Replay(frame, whole, true);
        // A frame drawn whole is most often a new screen: the tiles let go
        // of the frames they were drawn by.
        mLayers.Drop();
    } else {
        // No draw uses depth: the depth buffer's clears stand apart.
        for (const TFrameCommand& command : frame.commands)
            if (command.clear && (command.clearFlags & D3DCLEAR_ZBUFFER))
                ClearDepth(command);
        for (const RECT& area : areas.Rects())
            ReplayOrCopy(frame, area, moved);
    }
    mDrawing = nullptr;
    if (!remembered)
        return;
    mDrawnLast = remembered;
    const TRectList changes = measure ? Changes(pixels, reach) : reach;
    if (measure && large)
        mLargeChangedLittle = !Large(changes, whole);
    mShared.ledger.NoteFrame(start, pixels.Version(), std::move(remembered), changes);
}

TRectList TFrameRecorder::Differences(const TFrameRecord& frame, const TPixelsRecord& pixels)
{
    TRectList differences;
    AddDifferences(frame, *pixels.frame, differences);
    differences.Add(pixels.writtenSince);
    // What the earlier frame changed holds its picture wherever the new
    // frame hides the pixels under it wholly (a scene's backdrop): the two
    // frames' commands paired there draw the same. Elsewhere its pixels
    // came of blending over older ones, and are drawn again.
    for (const RECT& changed : pixels.changedByFrame.Rects())
        if (!Covers(frame, changed))
            differences.Add(changed);
    return differences;
}

TFrameRecorder::TMovedFrame TFrameRecorder::FindMovedFrame(const TFrameRecord& frame, const TPixelsRecord& before) const
{
    auto last = std::find_if(mLastFrames.begin(), mLastFrames.end(),
                             [&](const TLastFrame& entry) { return entry.target == mTarget; });
    if (last == mLastFrames.end() || last->frame == before.frame)
        return {};
    const TPixelsRecord* drawn = mShared.ledger.FindDrawnBy(last->frame.get());
    if (!drawn)
        return {};
    const TPixelBuffer& target = mTarget->Pixels();
    for (TSoftSurface* surface : mShared.surfaces) {
        const TPixelBuffer& pixels = surface->Pixels();
        if (surface != mTarget && pixels.Version() == drawn->version && pixels.Layout() == target.Layout() &&
            pixels.Width() == target.Width() && pixels.Height() == target.Height())
            return TMovedFrame{&pixels, Differences(frame, *drawn)};
    }
    return {};
}

void TFrameRecorder::ReplayOrCopy(const TFrameRecord& frame, const RECT& area, const TMovedFrame& moved)
{
    const std::vector<RECT>& differences = moved.differences.Rects();
    const bool changedThroughout = std::any_of(differences.begin(), differences.end(), [&](const RECT& difference) {
        return SameRect(IntersectRects(difference, area), area);
    });
    if (!moved.pixels || changedThroughout || !Covers(frame, area)) {
        Replay(frame, area, false);
        return;
    }
    // Over a backdrop the frame's pixels are its commands' alone: where they
    // repeat the moved frame's, so do the pixels.
    CopyPixels(mTarget->Pixels(), area, area, *moved.pixels, area);
    for (const RECT& difference : differences)
        if (const RECT part = IntersectRects(difference, area); !RectEmpty(part))
            Replay(frame, part, false);
}

size_t TFrameRecorder::Backdrop(const TFrameRecord& frame, const RECT& area, size_t end)
{
    for (size_t i = end; i-- > 0;) {
        const TFrameCommand& command = frame.commands[i];
        if (command.clear) {
            if ((command.clearFlags & D3DCLEAR_TARGET) &&
                std::any_of(command.areas.begin(), command.areas.end(),
                            [&](const RECT& cleared) { return SameRect(IntersectRects(cleared, area), area); }))
                return i;
            continue;
        }
        if (!command.reach.Meets(area))
            continue;
        const TTextureView* view =
            command.texture ? &command.texture->TextureView(command.addressU, command.addressV) : nullptr;
        if (HidesArea(command, view, area))
            return i;
    }
    return end;
}

bool TFrameRecorder::Covers(const TFrameRecord& frame, const RECT& area)
{
    return Backdrop(frame, area, frame.commands.size()) < frame.commands.size();
}

void TFrameRecorder::Replay(const TFrameRecord& frame, const RECT& area, bool depth)
{
    const size_t end = frame.commands.size();
    if (depth) {
        DrawCommands(frame, area, 0, end, mTarget->Pixels(), true);
        return;
    }
    if (ReplayOverKeptLayers(frame, area))
        return;
    const size_t backdrop = Backdrop(frame, area, end);
    DrawCommands(frame, area, backdrop == end ? 0 : backdrop, end, mTarget->Pixels(), false);
}

void TFrameRecorder::DrawCommands(const TFrameRecord& frame, const RECT& area, size_t from, size_t to,
                                  TPixelBuffer& into, bool depth)
{
    static const uint16_t kNoIndex = 0;
    for (size_t i = from; i < to; ++i) {
        const TFrameCommand& command = frame.commands[i];
        if (command.clear) {
            if (command.clearFlags & D3DCLEAR_TARGET)
                for (const RECT& clear : command.areas)
                    FillPixels(into, IntersectRects(clear, area), command.colour);
            if (depth && (command.clearFlags & D3DCLEAR_ZBUFFER))
                ClearDepth(command);
            continue;
        }
        TDrawState state = command.state;
        state.target = &into;
        state.scissor = IntersectRects(state.scissor, area);
        if (RectEmpty(state.scissor) || !command.reach.Meets(area))
            continue;
        if (command.texture)
            state.texture = &command.texture->TextureView(command.addressU, command.addressV);
        const uint16_t* indices = !command.indexed          ? nullptr
                                  : command.indices.empty() ? &kNoIndex
                                                            : command.indices.data();
        {
            TRasterizer rasterizer(state);
            TVertexPipeline pipeline(command.transform, rasterizer);
            pipeline.Draw(command.type, command.vertices->data(), command.layout, command.vertexCount, indices,
                          uint32_t(command.indices.size()));
        }  // the last spans the rasteriser gathered are drawn as it goes
        into.Touch();
    }
}

bool TFrameRecorder::ReplayOverKeptLayers(const TFrameRecord& frame, const RECT& area)
{
    if (!mDrawing || !mLayers.Fit(mTarget->Pixels()))
        return false;
    const size_t end = frame.commands.size();
    // Whole tiles around the area are kept, so that an area that moves a
    // little from one frame to the next finds its layers kept still.
    const RECT box = mLayers.TilesAround(area);
    const size_t backdrop = Backdrop(frame, box, end);
    if (backdrop == end)
        return false;
    // The layers kept reach up to the first that changed since the frame
    // drawn before; the backdrop alone is not worth keeping.
    const size_t split = FirstChange(frame, backdrop, box);
    if (split < backdrop + 2)
        return false;
    // Tiles may keep more than the split, where what changed does not reach
    // them: the commands up to the most any keeps are drawn over the others.
    const size_t most = BringTilesUpTo(frame, box, backdrop,
                                       std::make_shared<const TLayerCache::TKept>(TLayerCache::TKept{mDrawing, split}));
    TPixelBuffer& pixels = mTarget->Pixels();
    CopyPixels(pixels, area, area, mLayers.Pixels(), area);
    pixels.Touch();
    ForRunsOfTiles(
        box, [&](const RECT& tile) { return mLayers.TileAt(tile.left, tile.top)->end; },
        [&](const RECT& run, size_t kept) {
            if (const RECT part = IntersectRects(run, area); kept < most && !RectEmpty(part))
                DrawCommands(frame, part, kept, most, pixels, false);
        });
    DrawCommands(frame, area, most, end, pixels, false);
    return true;
}

size_t TFrameRecorder::BringTilesUpTo(const TFrameRecord& frame, const RECT& box, size_t backdrop,
                                      const std::shared_ptr<const TLayerCache::TKept>& layers)
{
    // A tile keeps what it holds where the frame draws the same there, and
    // is drawn on up to the split if it holds less; it is drawn from the
    // backdrop otherwise.
    const size_t split = layers->end;
    size_t most = split;
    auto from = [&](const RECT& tile) {
        std::shared_ptr<const TLayerCache::TKept>& held = mLayers.TileAt(tile.left, tile.top);
        const bool holds =
            held && held->end > backdrop && SameCommandsWithin(frame, *held->frame, backdrop, held->end, tile);
        const size_t start = holds ? held->end : backdrop;
        if (start < split)
            held = layers;
        most = std::max(most, start);
        return start;
    };
    ForRunsOfTiles(box, from, [&](const RECT& run, size_t start) {
        if (start < split)
            DrawCommands(frame, run, start, split, mLayers.Pixels(), false);
    });
    return most;
}

size_t TFrameRecorder::FirstChange(const TFrameRecord& frame, size_t from, const RECT& box) const
{
    const size_t end = frame.commands.size();
    for (size_t i = from; i < end; ++i) {
        const TFrameCommand& command = frame.commands[i];
        if (command.reach.Meets(box) &&
            (!mDrawnLast || i >= mDrawnLast->commands.size() || !SameCommand(command, mDrawnLast->commands[i])))
            return i;
    }
    return end;
}

void TFrameRecorder::ClearDepth(const TFrameCommand& clear)
{
    if (!mDepth)
        return;
    TPixelBuffer& buffer = mDepth->Pixels();
    const TPixelLayout layout = buffer.Layout();
    const uint32_t value = clear.depthValue;
    const bool wholeBuffer = clear.areas.size() == 1 && SameRect(clear.areas[0], WholeRect(buffer));
    // A buffer that holds the value everywhere already stays as it is.
    if (wholeBuffer && buffer.Version() == mClearDepthVersion && value == mClearDepthValue)
        return;
    for (const RECT& area : clear.areas) {
        if (layout == TPixelLayout::Z24S8) {
            // The stencil bits stay.
            RECT inside = IntersectRects(area, WholeRect(buffer));
            for (int y = inside.top; y < inside.bottom; ++y)
                for (int x = inside.left; x < inside.right; ++x)
                    WriteDepth(layout, buffer.Pixel(x, y), value);
            buffer.Touch();
        } else {
            FillPixels(buffer, area, layout == TPixelLayout::Z24 ? value & 0xFFFFFF : value);
        }
    }
    if (wholeBuffer) {
        mClearDepthVersion = buffer.Version();
        mClearDepthValue = value;
    }
}

void TFrameRecorder::Save(const TPixelBuffer& pixels, const TRectList& areas)
{
    const int bytes = BytesPerPixel(pixels.Layout());
    mSaved.clear();
    for (const RECT& area : areas.Rects())
        for (int y = area.top; y < area.bottom; ++y) {
            const uint8_t* row = pixels.Row(y) + area.left * bytes;
            mSaved.insert(mSaved.end(), row, row + size_t(area.right - area.left) * size_t(bytes));
        }
}

TRectList TFrameRecorder::Changes(const TPixelBuffer& pixels, const TRectList& areas) const
{
    const int bytes = BytesPerPixel(pixels.Layout());
    TRectList changed;
    const uint8_t* saved = mSaved.data();
    std::vector<RECT> cells;
    auto flush = [&] {
        for (RECT& cell : cells) {
            changed.Add(cell);
            cell = RECT{};
        }
    };
    for (const RECT& area : areas.Rects()) {
        const int width = area.right - area.left;
        const size_t rowBytes = size_t(width) * size_t(bytes);
        cells.assign(size_t((width + kCellColumns - 1) / kCellColumns), RECT{});
        for (int y = area.top; y < area.bottom; ++y, saved += rowBytes) {
            const uint8_t* row = pixels.Row(y) + area.left * bytes;
            if (std::memcmp(saved, row, rowBytes) != 0) {
                for (size_t cell = 0; cell < cells.size(); ++cell) {
                    const int from = int(cell) * kCellColumns, to = std::min(width, from + kCellColumns);
                    const uint8_t* was = saved + size_t(from) * size_t(bytes);
                    const uint8_t* now = row + size_t(from) * size_t(bytes);
                    const size_t count = size_t(to - from) * size_t(bytes);
                    const size_t firstByte = FirstDifference(was, now, count);
                    if (firstByte == count)
                        continue;
                    const int first = int(firstByte) / bytes;
                    const int last = (int(EndOfDifference(was, now, count)) + bytes - 1) / bytes;
                    cells[cell] =
                        UniteRects(cells[cell], RECT{area.left + from + first, y, area.left + from + last, y + 1});
                }
            }
            if ((y + 1 - area.top) % kBandRows == 0)
                flush();
        }
        flush();
    }
    return changed;
}
