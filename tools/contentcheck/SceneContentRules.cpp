#include "tools/contentcheck/SceneContentRules.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/graphics/Renderer.h"
#include "core/graphics/Texture.h"
#include "game/scenario/BgLayer.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/ListPicture.h"
#include "game/scenario/SceneDrawing.h"

namespace {

// A pixel is solid from half opacity on; a picture over it takes the click
// from the game's pick threshold on.
constexpr int kSolidAlpha = 128;
constexpr int kPickAlpha = 20;

// The screen a scene is drawn on.
constexpr int32_t kScreenWidth = 1024, kScreenHeight = 768;

std::string Text(const TString& text) { return text.CStr(); }

std::string Whole(float value) { return std::to_string(std::lround(value)); }

// The mode of a render target that collects the drawn alpha, in which the
// game's picking tests a picture.
constexpr int32_t kMaskTarget = 4;

int32_t PowerOfTwoAtLeast(int32_t value)
{
    int32_t power = 1;
    while (power < value)
        power *= 2;
    return power;
}

// A picture drawn as the scene draws it, into a render target in the mask
// mode of the game's picking, and read back: the alpha that the game's
// pick tests at each pixel of the screen box it may cover.
class TDrawnAlpha {
public:
    // Draws the picture with the box's top-left corner at the origin.
    using TDraw = std::function<void(const TVec2& corner)>;

    TDrawnAlpha(const TRect& box, const TDraw& draw) : mBox(box)
    {
        const int32_t width = mBox.right - mBox.left, height = mBox.bottom - mBox.top;
        TRenderer* renderer = TRenderer::GetInstance();
        // Asked in powers of two, the target's surface is made at that size,
        // with the drawing's corner at its own.
        const TTexturePtr target =
            TTexture::CreateRenderTarget(PowerOfTwoAtLeast(width), PowerOfTwoAtLeast(height), true);
        if (!renderer || !target || !renderer->BeginRenderTarget(target, kMaskTarget))
            return;
        renderer->SetBlendMode(TRenderer::kBlendOpaque);
        renderer->FillRect(TRect(0, 0, target->GetWidth(), target->GetHeight()), TVec4(0, 0, 0, 0), nullptr);
        renderer->SetBlendMode(TRenderer::kBlendNormal);
        {
            TBegin2dGuard guard;
            draw(TVec2(float(mBox.left), float(mBox.top)));
        }
        renderer->EndRenderTarget();
        uint32_t* pixels = nullptr;
        uint32_t stride = 0;
        if (!target->Lock(pixels, stride))
            return;
        mAlpha.reserve(size_t(width) * size_t(height));
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                mAlpha.push_back(uint8_t(pixels[size_t(y) * stride + size_t(x)] >> 24));
        target->Unlock();
    }

    // An item's picture where the item rests.
    static TDrawnAlpha OfItem(const CGameItem& item)
    {
        const TRect box(int32_t(std::floor(item.x)), int32_t(std::floor(item.y)),
                        int32_t(std::ceil(item.x + item.width)), int32_t(std::ceil(item.y + item.height)));
        if (!item.sceneSprite)
            return TDrawnAlpha(box, [](const TVec2&) {});
        const TSpritePtr sprite = TSprite::Create(item.layer, item.sceneSprite->GetTexture());
        return TDrawnAlpha(box, [&item, &sprite](const TVec2& corner) {
            DrawWithSpec(*sprite, SceneSpec(TVec2(item.centerX, item.centerY) - corner, 1.0f, 1.0f));
        });
    }

    // A background layer over the whole screen, where it is placed.
    static TDrawnAlpha OfLayer(const CBgLayer& layer, const TRect& screen)
    {
        return TDrawnAlpha(screen, [&layer](const TVec2&) { layer.sprite->Draw(IdentitySpec(), -1); });
    }

    // The picture's alpha at the point of the screen; 0 off it.
    int32_t At(int32_t x, int32_t y) const
    {
        const int32_t width = mBox.right - mBox.left;
        if (!mBox.Contains(TPoint(x, y)) || mAlpha.empty())
            return 0;
        return mAlpha[size_t(y - mBox.top) * size_t(width) + size_t(x - mBox.left)];
    }

    // The pixels the picture may cover.
    const TRect& Box() const { return mBox; }

private:
    TRect mBox;
    std::vector<uint8_t> mAlpha;
};

// What the item list may ask the player to find.
bool IsFindable(const CGameItem& item)
{
    return item.name.Find("_shd") < 0 && item.state != CGameItem::kStateBox &&
           item.state != CGameItem::kStateInventoryEffect && item.state != CGameItem::kStateUnlisted;
}

// Which sides of the box leave the area, "x 180 < 192, bottom 800 > 768";
// empty when it lies inside.
std::string SidesOutside(float left, float top, float right, float bottom, const TRect& area)
{
    std::string sides;
    const auto add = [&sides](const std::string& side) { sides += (sides.empty() ? "" : ", ") + side; };
    if (left < float(area.left))
        add("x " + Whole(left) + " < " + std::to_string(area.left));
    if (top < float(area.top))
        add("y " + Whole(top) + " < " + std::to_string(area.top));
    if (right > float(area.right))
        add("right " + Whole(right) + " > " + std::to_string(area.right));
    if (bottom > float(area.bottom))
        add("bottom " + Whole(bottom) + " > " + std::to_string(area.bottom));
    return sides;
}

// A picture of the scene as it starts, in its place in the drawing order:
// each layer's background picture, then the layer's items in the table's
// order.
struct TDrawnPart {
    int32_t layer;
    // The item's place in the table; -1 for the layer's background.
    int64_t order;
    // Null for a background.
    const CGameItem* item;
    TDrawnAlpha picture;
};

bool Overlap(const TRect& a, const TRect& b)
{
    const TRect both = TRect::Intersect(a, b);
    return both.left < both.right && both.top < both.bottom;
}

bool DrawnOver(const TDrawnPart& over, const TDrawnPart& under)
{
    return over.layer != under.layer ? over.layer > under.layer : over.order > under.order;
}

// What covers a findable item's solid pixels.
struct TCoverCount {
    int64_t solid = 0;
    // Inside the item's filled shapes: a 5 x 5 square of solid pixels
    // round them.
    int64_t filled = 0;
    // Under a solid pixel of anything drawn over it.
    int64_t hidden = 0;
    // Where a listed item drawn over it would take the click.
    int64_t underListed = 0;
    // Neither: what a click on the item finds.
    int64_t clickable = 0;
    std::vector<const CGameItem*> listedOver;
};

bool Filled(const TDrawnAlpha& own, int32_t x, int32_t y)
{
    for (int32_t dy = -2; dy <= 2; ++dy)
        for (int32_t dx = -2; dx <= 2; ++dx)
            if (own.At(x + dx, y + dy) < kSolidAlpha)
                return false;
    return true;
}

TCoverCount CountCover(const TDrawnPart& findable, const std::vector<TDrawnPart>& parts)
{
    const TDrawnAlpha& own = findable.picture;
    std::vector<const TDrawnPart*> above;
    for (const TDrawnPart& other : parts) {
        if (&other != &findable && DrawnOver(other, findable) && Overlap(other.picture.Box(), own.Box()))
            above.push_back(&other);
    }
    std::vector<bool> listedOver(above.size(), false);
    TCoverCount count;
    for (int32_t y = own.Box().top; y < own.Box().bottom; ++y) {
        for (int32_t x = own.Box().left; x < own.Box().right; ++x) {
            if (own.At(x, y) < kSolidAlpha)
                continue;
            ++count.solid;
            count.filled += Filled(own, x, y) ? 1 : 0;
            bool hidden = false, underListed = false;
            for (size_t i = 0; i < above.size(); ++i) {
                const int32_t alpha = above[i]->picture.At(x, y);
                hidden = hidden || alpha >= kSolidAlpha;
                if (above[i]->item && IsFindable(*above[i]->item) && alpha >= kPickAlpha)
                    underListed = listedOver[i] = true;
            }
            count.hidden += hidden ? 1 : 0;
            count.underListed += underListed ? 1 : 0;
            count.clickable += hidden || underListed ? 0 : 1;
        }
    }
    for (size_t i = 0; i < above.size(); ++i) {
        if (listedOver[i])
            count.listedOver.push_back(above[i]->item);
    }
    return count;
}

std::string Percent(int64_t part, int64_t whole) { return std::to_string(whole > 0 ? part * 100 / whole : 0) + "%"; }

// The complaints about what covers the item: none when it keeps its rules.
std::vector<std::string> CoverComplaints(const TCoverCount& count)
{
    if (count.solid == 0)
        return {"no solid pixel to click (alpha " + std::to_string(kSolidAlpha) + " or more)"};
    std::vector<std::string> complaints;
    constexpr int64_t kSmallestArea = int64_t(TSceneContentRules::kSmallestSide) * TSceneContentRules::kSmallestSide;
    const std::string side = std::to_string(TSceneContentRules::kSmallestSide);
    if (count.clickable < kSmallestArea)
        complaints.push_back("a solid area a click finds of " + std::to_string(count.clickable) + " px, less than " +
                             side + " x " + side);
    if (count.hidden * 100 < count.solid * TSceneContentRules::kLeastCover)
        complaints.push_back("in plain view (" + Percent(count.hidden, count.solid) + " of its solid pixels covered, " +
                             "at least " + std::to_string(TSceneContentRules::kLeastCover) + "%)");
    if (count.hidden * 100 > count.solid * TSceneContentRules::kMostCover)
        complaints.push_back("buried (" + Percent(count.hidden, count.solid) + " of its solid pixels covered, " +
                             "at most " + std::to_string(TSceneContentRules::kMostCover) + "%)");
    if (count.filled * 100 < count.solid * TSceneContentRules::kLeastFilled)
        complaints.push_back("bare line art (" + Percent(count.filled, count.solid) + " of its solid pixels filled, " +
                             "at least " + std::to_string(TSceneContentRules::kLeastFilled) + "%)");
    if (count.underListed * 2 > count.solid) {
        std::string names;
        for (const CGameItem* item : count.listedOver)
            names += (names.empty() ? "" : ", ") + Text(item->name);
        complaints.push_back("more than half under listed items drawn over it (" +
                             Percent(count.underListed, count.solid) + " of its solid pixels, under " + names + ")");
    }
    return complaints;
}

}  // namespace

std::vector<std::string> TSceneContentRules::Check(const CGameScenario& scenario, const TRect& playArea)
{
    const TString name = scenario.mScenarioName.Length() > 0 ? scenario.mScenarioName : scenario.mName;
    const std::string scene = name.Length() > 0 ? Text(name) : "scene " + std::to_string(scenario.mId);
    std::vector<std::string> complaints;
    const auto complain = [&](const std::string& what, const std::string& broken) {
        complaints.push_back(scene + " " + what + ": " + broken);
    };
    const auto checkInside = [&](const std::string& what, float left, float top, float right, float bottom) {
        const std::string sides = SidesOutside(left, top, right, bottom, playArea);
        if (!sides.empty())
            complain(what, "outside the play area (" + sides + ")");
    };

    // The scene as it starts: its layers' backgrounds and the items in it.
    std::vector<TDrawnPart> parts;
    const TRect screen(0, 0, kScreenWidth, kScreenHeight);
    for (const std::unique_ptr<CBgLayer>& layer : scenario.mBgLayers) {
        if (layer && layer->sprite)
            parts.push_back(TDrawnPart{layer->layer, -1, nullptr, TDrawnAlpha::OfLayer(*layer, screen)});
    }
    std::vector<size_t> findable;
    for (size_t order = 0; order < scenario.mItems.size(); ++order) {
        const CGameItem& item = *scenario.mItems[order];
        const std::string itemName = Text(item.name);
        if (item.state == CGameItem::kStateBox && item.name.Find("_shd") < 0) {
            checkInside("box item " + itemName, item.x, item.y, item.x + item.width, item.y + item.height);
            continue;
        }
        if (IsFindable(item) && !item.sceneSprite) {
            complain(itemName, "no picture to measure (\"images/sprites/" + Text(item.spriteName) + "\")");
            continue;
        }
        if (IsFindable(item)) {
            checkInside(itemName, item.x, item.y, item.x + item.width, item.y + item.height);
            if (item.listSpriteIsScene)
                complain(itemName, "no list picture of its own (\"images/listsprites/" +
                                       Text(ListSpriteName(item.spriteName)) + "\")");
            findable.push_back(parts.size());
        } else if (item.inScene <= 0 || !item.sceneSprite) {
            continue;
        }
        parts.push_back(TDrawnPart{item.layer, int64_t(order), &item, TDrawnAlpha::OfItem(item)});
    }
    for (const size_t index : findable) {
        const TDrawnPart& part = parts[index];
        for (const std::string& broken : CoverComplaints(CountCover(part, parts)))
            complain(Text(part.item->name), broken);
    }
    for (const std::unique_ptr<CUseablePlace>& place : scenario.mPlaces)
        checkInside("place " + Text(place->name), float(place->rect.left), float(place->rect.top),
                    float(place->rect.right), float(place->rect.bottom));
    return complaints;
}
