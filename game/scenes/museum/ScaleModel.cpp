#include "game/scenes/museum/ScaleModel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

struct TObject {
    const char* item;
    ScaleModel::EPan side;
};

constexpr std::array<TObject, ScaleModel::kKinds> kObjects{{
    {"weight", ScaleModel::EPan::kLeft},
    {"buddha", ScaleModel::EPan::kLeft},
    {"yellowmug", ScaleModel::EPan::kRight},
    {"gross_blue_book", ScaleModel::EPan::kRight},
    {"slim_blue_book", ScaleModel::EPan::kLeft},
    {"brown_book", ScaleModel::EPan::kRight},
    {"red_books", ScaleModel::EPan::kRight},
}};

constexpr float kHalfBeam = 195.0f;
constexpr float kPanReachAbove = 100.0f;
constexpr float kDividingX = 651.0f;
const TVec2 kAcross(420.0f, 5.0f);
constexpr float kPi = 3.14159265358979f;
// The drawn tilt: at most this many degrees, reached half way at this many
// degrees of the beam's angle, so that the least difference of weight (1)
// tilts the beam plainly while all seven on one pan leave the other pan
// above the floor.
constexpr float kMostShownTilt = 18.0f;
constexpr float kShownTiltSpread = 3.0f;

constexpr size_t kFieldCount = 9;
using TFields = std::array<std::string_view, kFieldCount>;

bool IsKind(int32_t kind) { return kind >= 0 && kind < ScaleModel::kKinds; }

bool IsFinite(TVec2 position) { return std::isfinite(position.x) && std::isfinite(position.y); }

// The first nine fields of the record; false when it has fewer.
bool SplitFields(std::string_view record, TFields& fields)
{
    size_t start = 0;
    for (std::string_view& field : fields) {
        if (start > record.size())
            return false;
        const size_t bar = std::min(record.find('|', start), record.size());
        field = record.substr(start, bar - start);
        start = bar + 1;
    }
    return true;
}

// The whole field must be the number: a saved text only ever holds plain
// numbers, so anything around them means the text was damaged.
template <typename TNumber> bool ReadNumber(std::string_view field, TNumber& value)
{
    const char* last = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), last, value);
    return error == std::errc() && stop == last;
}

bool ReadPosition(std::string_view x, std::string_view y, TVec2& position)
{
    return ReadNumber(x, position.x) && ReadNumber(y, position.y) && IsFinite(position);
}

void AppendInteger(TString& text, int32_t value)
{
    char digits[16];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.Append(digits, int(end - digits));
}

// Two decimals with a point whatever the process's locale: the text goes into
// saved games that other machines read back.
void AppendDecimal(TString& text, float value)
{
    char digits[64];
    const char* end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2).ptr;
    text.Append(digits, int(end - digits));
}

}  // namespace

int32_t ScaleModel::KindOfItem(const TString& itemName)
{
    const std::string_view name(itemName.CStr(), size_t(itemName.Length()));
    for (int32_t kind = 0; kind < kKinds; ++kind)
        if (name == kObjects[kind].item)
            return kind;
    return -1;
}

const char* ScaleModel::ItemName(int32_t kind) { return IsKind(kind) ? kObjects[kind].item : ""; }

ScaleModel::EPan ScaleModel::TableSide(int32_t kind) { return IsKind(kind) ? kObjects[kind].side : EPan::kNone; }

TVec2 ScaleModel::EndOffset(EPan pan, float angle)
{
    const float radians = angle * kPi / 180.0f;
    const TVec2 leftEnd(kHalfBeam - kHalfBeam * std::cos(radians), -kHalfBeam * std::sin(radians));
    switch (pan) {
    case EPan::kLeft:
        return leftEnd;
    case EPan::kRight:
        return -leftEnd;
    case EPan::kNone:
        break;
    }
    return TVec2();
}

float ScaleModel::ShownAngleOf(float angle) { return kMostShownTilt * std::tanh(angle / kShownTiltSpread); }

TVec2 ScaleModel::MoveAcross(TVec2 position, EPan pan)
{
    if (pan == EPan::kLeft && position.x > kDividingX)
        return position - kAcross;
    if (pan == EPan::kRight && position.x < kDividingX)
        return position + kAcross;
    return position;
}

int32_t ScaleModel::OpeningKind(const std::vector<TString>& miniInventory,
                                const std::function<float(int32_t)>& drawUpTo)
{
    // Drawing from an empty inventory would pick an item that is not there.
    if (miniInventory.empty())
        return -1;
    const int32_t count = int32_t(miniInventory.size());
    const float draw = drawUpTo(count);
    const int32_t index = draw >= 0.0f && draw < float(count) ? int32_t(draw) : 0;
    return KindOfItem(miniInventory[size_t(index)]);
}

bool ScaleModel::Place(int32_t kind, EPan pan, int32_t weight, TVec2 spritePosition)
{
    if (!IsKind(kind) || mPlaced[kind] || pan == EPan::kNone || !IsFinite(spritePosition))
        return false;
    TPlaced placed;
    placed.weight = weight;
    placed.side = pan;
    placed.rest = placed.sprite = MoveAcross(spritePosition, pan);
    mPlaced[kind] = placed;
    return true;
}

ScaleModel::EPan ScaleModel::PanAt(TPoint point, const TPanPicture& left, const TPanPicture& right) const
{
    // The bounds are whole pixels, cut towards zero, as the pictures are
    // placed on the screen.
    const auto holds = [&](EPan pan, const TPanPicture& picture) {
        const TVec2 centre = picture.position + EndOffset(pan, ShownAngle());
        const float halfWidth = float(picture.width / 2);
        const float halfHeight = float(picture.height / 2);
        const float x = float(point.x);
        const float y = float(point.y);
        return std::trunc(centre.x - halfWidth) <= x && x < std::trunc(centre.x + halfWidth) &&
               std::trunc(centre.y - kPanReachAbove) <= y && y < std::trunc(centre.y + halfHeight);
    };
    if (holds(EPan::kLeft, left))
        return EPan::kLeft;
    if (holds(EPan::kRight, right))
        return EPan::kRight;
    return EPan::kNone;
}

void ScaleModel::Click(EPan pan, const std::function<bool(int32_t kind, TVec2 onScreen)>& hits)
{
    if (mCarried >= 0) {
        TPlaced& carried = *mPlaced[mCarried];
        if (pan != EPan::kNone) {
            carried.rest = MoveAcross(carried.rest, pan);
            carried.side = pan;
        }
        carried.sprite = carried.rest;
        carried.lifted = false;
        mCarried = -1;
        return;
    }
    // The later kinds are drawn over the earlier ones, so they are asked first.
    for (int32_t kind = kKinds - 1; kind >= 0; --kind) {
        std::optional<TPlaced>& placed = mPlaced[kind];
        if (!placed || !hits(kind, OnScreen(*placed)))
            continue;
        placed->lifted = true;
        mCarried = kind;
        return;
    }
}

void ScaleModel::Step()
{
    const double difference = double(Weight(EPan::kRight) - Weight(EPan::kLeft));
    if (mAngle < difference)
        mAngle += 1.0f;
    if (mAngle > difference)
        mAngle -= 1.0f;
}

bool ScaleModel::IsSolved() const { return IsBalanced() && mAngle == 0.0f; }

bool ScaleModel::IsBalanced() const
{
    // The carried object does not lie on the scale.
    for (const std::optional<TPlaced>& placed : mPlaced)
        if (!placed || placed->lifted)
            return false;
    return Weight(EPan::kLeft) == Weight(EPan::kRight);
}

void ScaleModel::LevelOut()
{
    for (int32_t kind = 0; kind < kKinds; ++kind) {
        std::optional<TPlaced>& placed = mPlaced[kind];
        if (!placed)
            continue;
        const EPan side = TableSide(kind);
        placed->rest = MoveAcross(placed->rest, side);
        placed->sprite = placed->rest;
        placed->side = side;
        placed->lifted = false;
    }
    mCarried = -1;
    // Weights that the table's split does not balance (saved by an older
    // scene, or read from a damaged record) come off: the skip finishes the
    // scale whatever they are.
    if (Weight(EPan::kLeft) != Weight(EPan::kRight))
        for (std::optional<TPlaced>& placed : mPlaced)
            if (placed)
                placed->weight = 0;
}

TString ScaleModel::Save() const
{
    TString text;
    for (int32_t kind = 0; kind < kKinds; ++kind) {
        const std::optional<TPlaced>& placed = mPlaced[kind];
        if (!placed)
            continue;
        for (const int32_t value : {placed->weight, int32_t(placed->side), kind}) {
            AppendInteger(text, value);
            text += '|';
        }
        AppendDecimal(text, placed->rest.x);
        text += '|';
        AppendDecimal(text, placed->rest.y);
        text += '|';
        AppendInteger(text, SpriteIndex(kind));
        text += placed->lifted ? "|1|" : "|0|";
        AppendDecimal(text, placed->sprite.x);
        text += '|';
        AppendDecimal(text, placed->sprite.y);
        text += ';';
    }
    return text;
}

bool ScaleModel::Restore(const TString& text, const TDrawable& drawable)
{
    mPlaced.fill(std::nullopt);
    mCarried = -1;
    const std::string_view records(text.CStr(), size_t(text.Length()));
    bool everyRecordRead = true;
    size_t start = 0;
    while (start < records.size()) {
        const size_t end = records.find(';', start);
        const std::string_view record = records.substr(start, end - start);
        start = end == std::string_view::npos ? records.size() : end + 1;
        if (record.empty())
            continue;
        TFields fields;
        int32_t side = 0;
        int32_t kind = -1;
        int32_t spriteIndex = -1;
        int32_t lifted = 0;
        TPlaced placed;
        // A text cut short may have lost the end of a number, so the record
        // without its ";" is not trusted.
        const bool read = end != std::string_view::npos && SplitFields(record, fields) &&
                          ReadNumber(fields[0], placed.weight) && ReadNumber(fields[1], side) &&
                          ReadNumber(fields[2], kind) && ReadPosition(fields[3], fields[4], placed.rest) &&
                          ReadNumber(fields[5], spriteIndex) && ReadNumber(fields[6], lifted) &&
                          ReadPosition(fields[7], fields[8], placed.sprite);
        if (!read || !IsKind(kind) || !drawable[kind] || spriteIndex != SpriteIndex(kind) || mPlaced[kind]) {
            everyRecordRead = false;
            continue;
        }
        placed.side = side == 0 ? EPan::kLeft : EPan::kRight;
        // Saved while carried (the player walked away with it in hand), the
        // object is back where it rested: hidden and out of both pans, it
        // could never be picked up again.
        if (lifted == 1)
            placed.sprite = placed.rest;
        mPlaced[kind] = placed;
    }
    return everyRecordRead;
}

int64_t ScaleModel::Weight(EPan pan) const
{
    int64_t sum = 0;
    for (const std::optional<TPlaced>& placed : mPlaced)
        if (placed && placed->side == pan && !placed->lifted)
            sum += placed->weight;
    return sum;
}

const ScaleModel::TPlaced* ScaleModel::Placed(int32_t kind) const
{
    return IsKind(kind) && mPlaced[kind] ? &*mPlaced[kind] : nullptr;
}

int32_t ScaleModel::PlacedCount() const
{
    int32_t count = 0;
    for (const std::optional<TPlaced>& placed : mPlaced)
        count += placed ? 1 : 0;
    return count;
}
