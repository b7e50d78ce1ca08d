/*
 * Moves a set of leaf pictures down the screen. Start loads the pictures and places every leaf
 * above the top edge; each Step lets the leaves fall and drift, and sends one that has left the
 * bottom back to the top through Place. All chance comes from NextUnit, so the order of its calls
 * decides which draw feeds which property, and reordering them changes the result for a given
 * source of draws.
 */
#include "game/scenes/temple/FallingLeaves.h"

#include <iterator>

#include "core/anim/AnimationHost.h"
#include "core/base/String.h"
#include "core/graphics/Texture.h"
#include "game/scenario/SceneDrawing.h"

namespace {

// This is 1 / 2^32, so the largest 32-bit draw still gives a unit below 1.
constexpr double kUnitPerDraw = 2.3283064365386963e-10;
constexpr double kScreenWidth = 1024.0;
constexpr double kScreenBottom = 768.0;
constexpr double kHighestStart = 100.0;
constexpr double kSpeedRange = 8.0;
constexpr double kSlowest = 2.0;
constexpr double kDriftRightOdds = 0.5;
constexpr const char* kPictureNames[FallingLeaves::kPictureCount] = {
    "images/effects/levelek/l1", "images/effects/levelek/l2", "images/effects/levelek/l3", "images/effects/levelek/l4",
    "images/effects/levelek/l5"};

uint32_t PlatformDraw()
{
    IAnimationHost* host = IAnimationHost::GetInstance();
    // Without a host every draw is 0, which puts the leaves at the top left corner.
    return host ? host->Rand() : 0;
}

}  // namespace

FallingLeaves::FallingLeaves(const TSetup& setup, TDraw draw) : mSetup(setup), mDraw(draw ? draw : &PlatformDraw) {}

size_t FallingLeaves::PictureFor(double twelfths)
{
    // "l1", "l5", "l2", "l3", "l4", "l5", two twelfths each.
    constexpr size_t kByPair[] = {0, 4, 1, 2, 3, 4};
    // For example, 7.3 falls in pair 3, which gives index 2, "l3". The clamp below keeps 12 or
    // more on the last pair.
    const size_t pair = size_t(twelfths / 2);
    return kByPair[pair < std::size(kByPair) ? pair : std::size(kByPair) - 1];
}

int32_t FallingLeaves::LayerFor(double halves)
{
    if (halves < 0.8)
        return 1;
    // For units spread evenly over 0 to 2, layers 1 and 3 get about 40% each and layer 2 the other
    // 20%.
    return halves < 1.2 ? 2 : 3;
}

double FallingLeaves::NextUnit() { return double(mDraw()) * kUnitPerDraw; }

void FallingLeaves::Start()
{
    for (size_t i = 0; i < kPictureCount; ++i)
        mPictures[i] = TSprite::Create(0, TTexture::Get(kPictureNames[i], 0));
    mLeaves.assign(mSetup.count, TLeaf());
    for (TLeaf& leaf : mLeaves)
        Place(leaf, true);
}

void FallingLeaves::Place(TLeaf& leaf, bool choosePicture)
{
    leaf.position.x = float(NextUnit() * kScreenWidth);
    leaf.position.y = float(-(NextUnit() * kHighestStart));
    if (choosePicture)
        leaf.picture = PictureFor(NextUnit() * 12.0);
    // Speeds run from 2 to about 10 pixels a step.
    leaf.speed = float(NextUnit() * kSpeedRange + kSlowest);
    leaf.scale = float(NextUnit() * mSetup.scaleFactor);
    if (mSetup.layered)
        leaf.layer = LayerFor(NextUnit() * 2.0);
}

void FallingLeaves::Step()
{
    for (TLeaf& leaf : mLeaves) {
        leaf.position.y = float(double(leaf.position.y) + double(leaf.speed));
        const double drift = NextUnit();
        // A unit above 0.1 means right, so a leaf drifts right in about nine steps of ten, by less
        // than a pixel each time.
        const bool right = NextUnit() * 5.0 > kDriftRightOdds;
        leaf.position.x = float(double(leaf.position.x) + (right ? drift : -drift));
        // A leaf sent back keeps its picture but gets a new position, speed and scale, and a new
        // layer when layered.
        if (leaf.position.y > kScreenBottom)
            Place(leaf, false);
    }
}

void FallingLeaves::Draw(std::optional<int32_t> layer) const
{
    for (const TLeaf& leaf : mLeaves) {
        const TSpritePtr& picture = mPictures[leaf.picture];
        // An empty layer draws all leaves; otherwise only those whose layer matches.
        if (picture && (!layer || leaf.layer == *layer))
            DrawWithSpec(*picture, TDrawSpec(leaf.position, 1.0f, leaf.scale, 0));
    }
}
