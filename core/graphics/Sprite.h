#pragma once
// The drawable node of the framework: an optional texture drawn with the
// sprite's own drawing parameters, a visibility flag, a drawing layer, and
// child sprites kept in layer order. A tree is drawn by passing the parent's
// composed drawing parameters down; children of negative layers go under their
// parent's texture, the others over it. Sprites are measured by bounding
// rectangles and picked by a pixel-accurate hit test that draws the sprite
// into a small render target and reads the alpha under the point.
// Shared through TSpritePtr; a child knows its parent by a plain pointer.
// Main thread only.

#include "core/base/Rect.h"
#include "core/graphics/DrawSpec.h"
#include "core/graphics/Texture.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class TSprite;
using TSpritePtr = std::shared_ptr<TSprite>;
// Identifies a sprite class: the address of the class's static ClassId.
using TSpriteClassId = const void*;

class TSprite : public std::enable_shared_from_this<TSprite> {
public:
    static TSpriteClassId ClassId() { return reinterpret_cast<TSpriteClassId>(&TSprite::ClassId); }
    // The bounding rectangle of a sprite without a texture: empty, the start
    // of a union.
    static constexpr int32_t kNoBound = 10000000;

    // Use Create; public for make_shared and derived classes.
    explicit TSprite(int32_t layer);
    // The children lose their parent (they live on while others hold them).
    virtual ~TSprite();
    TSprite(const TSprite&) = delete;
    TSprite& operator=(const TSprite&) = delete;

    static TSpritePtr Create(int32_t layer, const TTexturePtr& texture = nullptr);
    // Live sprites; mirrored into the setting "current_sprite_count".
    static int32_t GetCount();

    virtual const char* GetClassName() const { return "TSprite"; }
    virtual bool IsKindOf(TSpriteClassId id) const { return id == ClassId(); }

    // Depth: children are visited only while it is not 0, each with depth
    // minus 1; -1 reaches the whole tree, 0 this sprite alone.
    virtual void Draw(const TDrawSpec& parent, int32_t depth);
    // False when the child is not one of this sprite's.
    virtual bool RemoveChild(const TSpritePtr& child);
    // The rectangle of the drawn texture and of the children, visible or
    // not; (kNoBound, kNoBound, -kNoBound, -kNoBound) without either.
    virtual void GetBoundingRect(TRect& out, const TDrawSpec& parent, int32_t depth);
    // Whether the point lies on the sprite: within its bounding rectangle,
    // and (for a threshold of 0 or more) on a drawn pixel whose alpha reaches
    // the threshold. A sprite without a texture takes part only when
    // "hittestchildren" is on.
    virtual bool HitTest(const TPoint& point, const TDrawSpec& parent, int32_t threshold, int32_t depth);
    // The alpha the hit test reads at each pixel of the area, row by row:
    // the sprite drawn once over all of it. Empty when the area is empty,
    // larger than 1024 on a side, or cannot be drawn.
    std::vector<uint8_t> DrawnAlphas(const TRect& area, const TDrawSpec& parent, int32_t depth);
    virtual void SetTexture(TTexturePtr texture);
    // Stable: equal layers keep their order.
    virtual void SortChildren();

    // Moves the child here from another parent; a child (or an ancestor of
    // this sprite) is never added twice.
    void AddChild(const TSpritePtr& child);
    void SetVisible(bool visible) { mVisible = visible; }
    bool IsVisible() const { return mVisible; }
    // Re-sorts the parent's children at once.
    void SetLayer(int32_t layer);
    int32_t GetLayer() const { return mLayer; }
    TTexturePtr GetTexture() const { return mTexture; }
    TSprite* GetParent() const { return mParent; }
    const std::list<TSpritePtr>& GetChildren() const { return mChildren; }

    // Owners change its fields directly.
    TDrawSpec spec{TVec2(0, 0), 1.0f, 1.0f, 0};

private:
    static void CountChanged(int32_t change);

    TSprite* mParent = nullptr;
    bool mVisible = true;
    // Draws the sprite into the target with the screen point origin at the
    // target's corner, over the cleared rectangle of the target.
    bool DrawIntoTarget(const TTexturePtr& target, const TPoint& origin, const TRect& cleared, const TDrawSpec& parent,
                        int32_t depth);

    int32_t mLayer;
    TTexturePtr mTexture;
    std::list<TSpritePtr> mChildren;
};

// Begins 2D drawing for its lifetime, and ends it when it did begin.
class TBegin2dGuard {
public:
    TBegin2dGuard();
    ~TBegin2dGuard();
    TBegin2dGuard(const TBegin2dGuard&) = delete;
    TBegin2dGuard& operator=(const TBegin2dGuard&) = delete;

private:
    bool mBegan = false;
};
