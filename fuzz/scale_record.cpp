// The museum scale's saved text as the game state hands it back: whatever it
// holds, the scale keeps at most one object a kind, only kinds its sprite
// list can draw, finite positions and a beam that settles; and the text it
// then writes reads back, every record, to the very same text.
//
// Bytes: the first byte's low seven bits say which kinds the scene can draw,
// the rest is the text.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/scenes/museum/ScaleModel.h"

namespace {

bool IsFinite(TVec2 position) { return std::isfinite(position.x) && std::isfinite(position.y); }

void CheckScale(const ScaleModel& scale, const ScaleModel::TDrawable& drawable)
{
    int32_t placed = 0;
    for (int32_t kind = 0; kind < ScaleModel::kKinds; ++kind) {
        const ScaleModel::TPlaced* object = scale.Placed(kind);
        if (!object)
            continue;
        ++placed;
        const bool onAPan = object->side == ScaleModel::EPan::kLeft || object->side == ScaleModel::EPan::kRight;
        if (!drawable[kind] || !onAPan || !IsFinite(object->rest) || !IsFinite(object->sprite))
            std::abort();
    }
    if (placed != scale.PlacedCount() || scale.CarriedKind() != -1)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    ScaleModel::TDrawable drawable;
    for (int32_t kind = 0; kind < ScaleModel::kKinds; ++kind)
        drawable[kind] = (data[0] >> kind) & 1;
    TString text;
    text.Assign(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));

    ScaleModel scale;
    scale.Restore(text, drawable);
    CheckScale(scale, drawable);

    const TString saved = scale.Save();
    ScaleModel again;
    if (!again.Restore(saved, drawable) || std::strcmp(again.Save().CStr(), saved.CStr()) != 0)
        std::abort();

    // Weights of any size sum without overflow, and the beam turns a degree
    // a tick towards their difference.
    const int64_t difference = scale.Weight(ScaleModel::EPan::kRight) - scale.Weight(ScaleModel::EPan::kLeft);
    for (int64_t tick = 1; tick <= 4; ++tick) {
        scale.Step();
        if (scale.Angle() != float(std::clamp(difference, -tick, tick)))
            std::abort();
    }
    return 0;
}
