#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "core/base/Rect.h"
#include "core/graphics/DrawSpec.h"
#include "core/graphics/Texture.h"
#include "core/runtime/Asset.h"

class TSpriteNode;
using TSpriteNodePtr = std::shared_ptr<TSpriteNode>;

// The part of a sprite tree that animated sprites build on: a texture with
// the node's own draw spec, a layer, a parent known by a plain pointer and
// children kept in layer order. Trees are walked to a depth: 0 is the node
// alone, a negative depth the whole tree.
class TSpriteNode : public std::enable_shared_from_this<TSpriteNode> {
public:
    static TAssetClassId ClassId() { return reinterpret_cast<TAssetClassId>(&TSpriteNode::ClassId); }

    explicit TSpriteNode(int32_t layer) : mLayer(layer) {}
    virtual ~TSpriteNode();
    TSpriteNode(const TSpriteNode&) = delete;
    TSpriteNode& operator=(const TSpriteNode&) = delete;

    virtual const char* GetClassName() const { return "TSprite"; }
    virtual bool IsKindOf(TAssetClassId id) const { return id == ClassId(); }

    // Draws the children with the node's spec composed with the parent's.
    // Textures are not drawn here: the node only stands in for the sprite
    // tree of the graphics code until that exists.
    virtual void Draw(const TDrawSpec& parent, int32_t depth);
    // False when the child is not this node's.
    virtual bool RemoveChild(const TSpriteNodePtr& child);
    // The rectangle the texture covers under the composed spec, merged with
    // the children's; an empty start (10000000, 10000000, -10000000,
    // -10000000) without a texture.
    virtual void GetBoundingRect(TRect& result, const TDrawSpec& parent, int32_t depth);
    virtual void SetTexture(const TTexturePtr& texture) { mTexture = texture; }

    // Placed after the children of the same layer.
    void AddChild(const TSpriteNodePtr& child);
    // Re-sorts the parent's children.
    void SetLayer(int32_t layer);
    int32_t GetLayer() const { return mLayer; }
    TSpriteNode* GetParent() const { return mParent; }
    const std::list<TSpriteNodePtr>& GetChildren() const { return mChildren; }
    TTexturePtr GetTexture() const { return mTexture; }

    // The node's own placement; owners change it directly.
    TDrawSpec spec{TVec2{0, 0}, 1.0f, 1.0f, 0};

private:
    void SortChildren();

    TSpriteNode* mParent = nullptr;
    int32_t mLayer;
    TTexturePtr mTexture;
    std::list<TSpriteNodePtr> mChildren;
};
