#include "tools/contentcheck/SceneContentRules.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "core/graphics/Renderer.h"
#include "core/graphics/Texture.h"
#include "game/scenario/GameScenario.h"
#include "game/scenario/ListPicture.h"
#include "game/scenario/SceneDrawing.h"

namespace {

// A pixel is solid from half opacity on; a picture over it takes the click
// from the game's pick threshold on.
constexpr int kSolidAlpha = 128;
constexpr int kPickAlpha = 20;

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

// An item's picture where the item rests, drawn as the scene draws it into
// a render target in the mask mode of the game's picking, and read back:
// the alpha that the game's pick tests at each pixel.
class TRestingPicture {
public:
    explicit TRestingPicture(const CGameItem& item)
        : mBox(int32_t(std::floor(item.x)), int32_t(std::floor(item.y)), int32_t(std::ceil(item.x + item.width)),
               int32_t(std::ceil(item.y + item.height)))
    {
        const int32_t width = mBox.right - mBox.left, height = mBox.bottom - mBox.top;
        TRenderer* renderer = TRenderer::GetInstance();
        // Asked in powers of two, the target's surface is made at that size,
        // with the drawing's corner at its own.
        const TTexturePtr target =
            TTexture::CreateRenderTarget(PowerOfTwoAtLeast(width), PowerOfTwoAtLeast(height), true);
        if (!renderer || !target || !item.sceneSprite || !renderer->BeginRenderTarget(target, kMaskTarget))
            return;
        renderer->SetBlendMode(TRenderer::kBlendOpaque);
        renderer->FillRect(TRect(0, 0, target->GetWidth(), target->GetHeight()), TVec4(0, 0, 0, 0), nullptr);
        renderer->SetBlendMode(TRenderer::kBlendNormal);
        {
            TBegin2dGuard guard;
            const TSpritePtr sprite = TSprite::Create(item.layer, item.sceneSprite->GetTexture());
            DrawWithSpec(*sprite,
                         SceneSpec(TVec2(item.centerX - float(mBox.left), item.centerY - float(mBox.top)), 1.0f, 1.0f));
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

struct TFindable {
    const CGameItem* item;
    size_t order;
    TRestingPicture picture;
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

// Whether the later of the two is drawn over the earlier: the scene draws
// its layers in turn, each layer's items in the table's order.
bool DrawnOver(const TFindable& over, const TFindable& under)
{
    return over.item->layer != under.item->layer ? over.item->layer > under.item->layer : over.order > under.order;
}

// The complaint about the share of the item's solid pixels that a listed
// item drawn over it would take the click on, when that is more than half;
// empty otherwise.
std::string Covered(const TFindable& findable, const std::vector<TFindable>& listed)
{
    const TRestingPicture& own = findable.picture;
    std::vector<const TFindable*> above;
    for (const TFindable& other : listed) {
        if (&other != &findable && DrawnOver(other, findable))
            above.push_back(&other);
    }
    std::vector<bool> covering(above.size(), false);
    int64_t solid = 0, covered = 0;
    for (int32_t y = own.Box().top; y < own.Box().bottom; ++y) {
        for (int32_t x = own.Box().left; x < own.Box().right; ++x) {
            if (own.At(x, y) < kSolidAlpha)
                continue;
            ++solid;
            bool hidden = false;
            for (size_t i = 0; i < above.size(); ++i) {
                if (above[i]->picture.At(x, y) >= kPickAlpha)
                    hidden = covering[i] = true;
            }
            covered += hidden ? 1 : 0;
        }
    }
    if (solid == 0)
        return "no solid pixel to click (alpha " + std::to_string(kSolidAlpha) + " or more)";
    if (covered * 2 <= solid)
        return std::string();
    std::string names;
    for (size_t i = 0; i < above.size(); ++i) {
        if (covering[i])
            names += (names.empty() ? "" : ", ") + Text(above[i]->item->name);
    }
    return "more than half under listed items drawn over it (" + std::to_string(covered * 100 / solid) +
           "% of its solid pixels, under " + names + ")";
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

    std::vector<TFindable> listed;
    for (size_t order = 0; order < scenario.mItems.size(); ++order) {
        const CGameItem& item = *scenario.mItems[order];
        const std::string itemName = Text(item.name);
        if (item.state == CGameItem::kStateBox && item.name.Find("_shd") < 0) {
            checkInside("box item " + itemName, item.x, item.y, item.x + item.width, item.y + item.height);
            continue;
        }
        if (!IsFindable(item))
            continue;
        if (!item.sceneSprite) {
            complain(itemName, "no picture to measure (\"images/sprites/" + Text(item.spriteName) + "\")");
            continue;
        }
        checkInside(itemName, item.x, item.y, item.x + item.width, item.y + item.height);
        if (item.width * item.height < float(kSmallestSide * kSmallestSide))
            complain(itemName, "smaller than " + std::to_string(kSmallestSide) + " x " + std::to_string(kSmallestSide) +
                                   " px (" + Whole(item.width) + " x " + Whole(item.height) + ")");
        if (item.listSpriteIsScene)
            complain(itemName, "no list picture of its own (\"images/listsprites/" +
                                   Text(ListSpriteName(item.spriteName)) + "\")");
        listed.push_back(TFindable{&item, order, TRestingPicture(item)});
    }
    for (const TFindable& findable : listed) {
        const std::string covered = Covered(findable, listed);
        if (!covered.empty())
            complain(Text(findable.item->name), covered);
    }
    for (const std::unique_ptr<CUseablePlace>& place : scenario.mPlaces)
        checkInside("place " + Text(place->name), float(place->rect.left), float(place->rect.top),
                    float(place->rect.right), float(place->rect.bottom));
    return complaints;
}
