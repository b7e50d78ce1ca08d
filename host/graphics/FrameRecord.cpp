/*
 * Compares two recorded frames command by command and collects the bounds of the commands that
 * differ. SameCommand tests the stored fingerprints before the costly full comparison, so both
 * commands must have theirs filled in beforehand. AddDifferences walks the two lists in step,
 * pairs them up again after an insertion or removal, and adds the bounds of whatever stays
 * unpaired to the damage list.
 */
#include "host/graphics/FrameRecord.h"

#include "host/graphics/SurfaceBlit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Commands looked past on each side to pair the frames again after one
// differs.
constexpr size_t kLookAhead = 16;

// Padding bytes would be compared too, so use this only for types without gaps between their
// fields.
template <class T> bool SameBytes(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool SameState(const TDrawState& a, const TDrawState& b)
{
    // Depth counts only as present or absent: two different depth surfaces compare as equal.
    return (a.depth != nullptr) == (b.depth != nullptr) && SameRect(a.scissor, b.scissor) &&
           a.magLinear == b.magLinear && a.minLinear == b.minLinear && a.colorOp == b.colorOp &&
           a.colorArg1 == b.colorArg1 && a.colorArg2 == b.colorArg2 && a.alphaOp == b.alphaOp &&
           a.alphaArg1 == b.alphaArg1 && a.alphaArg2 == b.alphaArg2 && a.textureFactor == b.textureFactor &&
           a.specular == b.specular && a.alphaTest == b.alphaTest && a.alphaFunc == b.alphaFunc &&
           a.alphaRef == b.alphaRef && a.blend == b.blend && a.srcBlend == b.srcBlend && a.destBlend == b.destBlend &&
           a.depthTest == b.depthTest && a.depthWrite == b.depthWrite && a.depthFunc == b.depthFunc && a.simd == b.simd;
}

bool SameTransform(const TTransformState& a, const TTransformState& b)
{
    // Matrices, viewport and material are plain floats and words: their
    // bytes tell them apart (a negative zero counts as different, which only
    // costs a redraw).
    return SameBytes(a.world, b.world) && SameBytes(a.view, b.view) && SameBytes(a.projection, b.projection) &&
           SameBytes(a.viewport, b.viewport) && SameBytes(a.material, b.material) && a.ambient == b.ambient &&
           a.lighting == b.lighting && a.colorVertex == b.colorVertex && a.clipping == b.clipping && a.flat == b.flat &&
           a.diffuseSource == b.diffuseSource && a.ambientSource == b.ambientSource &&
           a.emissiveSource == b.emissiveSource && a.cull == b.cull;
}

bool SameAreas(const std::vector<RECT>& a, const std::vector<RECT>& b)
{
    // With both ends given, lists of different lengths are unequal rather than read past the end.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameRect);
}

}  // namespace

uint64_t Fingerprint(const TFrameCommand& command)
{
    // FNV-1a over what most often tells commands apart.
    uint64_t hash = 0xCBF29CE484222325ull;
    auto mix = [&](const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i)
            hash = (hash ^ bytes[i]) * 0x100000001B3ull;
    };
    // A clear is hashed by its colour and areas alone. Equal hashes prove nothing by themselves:
    // the fields left out, such as the flags, are compared in SameCommand.
    if (command.clear) {
        mix(&command.colour, sizeof(command.colour));
        mix(command.areas.data(), command.areas.size() * sizeof(RECT));
        return hash;
    }
    mix(command.vertices.data(), command.vertices.size());
    mix(command.indices.data(), command.indices.size() * sizeof(uint16_t));
    mix(&command.textureVersion, sizeof(command.textureVersion));
    mix(&command.state.textureFactor, sizeof(command.state.textureFactor));
    return hash;
}

bool SameCommand(const TFrameCommand& a, const TFrameCommand& b)
{
    if (a.clear != b.clear || a.fingerprint != b.fingerprint)
        return false;
    if (a.clear)
        return a.clearFlags == b.clearFlags && a.colour == b.colour && a.depthValue == b.depthValue &&
               SameAreas(a.areas, b.areas);
    // The texture is told apart by its version number alone, so different pixels must come with a
    // different version.
    return a.type == b.type && a.vertexFormat == b.vertexFormat && a.vertexCount == b.vertexCount &&
           a.indexed == b.indexed && a.textureVersion == b.textureVersion && a.addressU == b.addressU &&
           a.addressV == b.addressV && a.vertices == b.vertices && a.indices == b.indices &&
           SameState(a.state, b.state) && SameTransform(a.transform, b.transform);
}

RECT DrawBounds(const TVertexLayout& layout, const uint8_t* vertices, uint32_t vertexCount, const RECT& scissor)
{
    // Untransformed vertices hold no screen positions yet, so the scissor is the only known limit.
    if (!layout.transformed || vertexCount == 0)
        return scissor;
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (uint32_t i = 0; i < vertexCount; ++i) {
        float xy[2];
        // The vertices are raw bytes with no promised alignment, hence the copy; x and y are the
        // first two floats of each vertex.
        std::memcpy(xy, vertices + size_t(i) * layout.stride, sizeof(xy));
        if (!std::isfinite(xy[0]) || !std::isfinite(xy[1]))
            return scissor;
        minX = std::min(minX, xy[0]);
        maxX = std::max(maxX, xy[0]);
        minY = std::min(minY, xy[1]);
        maxY = std::max(maxY, xy[1]);
    }
    // Far positions are cut to the scissor anyway.
    auto pixel = [](float c) { return int32_t(std::floor(std::clamp(c, -1e8f, 1e8f))); };
    // Right and bottom are exclusive, and each side gets a pixel of margin: x from 10.2 to 20.7
    // gives 9 to 22. The clamp in pixel keeps the conversion to int32_t within range.
    RECT reach{pixel(minX) - 1, pixel(minY) - 1, pixel(maxX) + 2, pixel(maxY) + 2};
    return IntersectRects(reach, scissor);
}

void AddDifferences(const TFrameRecord& now, const TFrameRecord& before, TRectList& damage)
{
    const std::vector<TFrameCommand>& a = now.commands;
    const std::vector<TFrameCommand>& b = before.commands;
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (SameCommand(a[i], b[j])) {
            ++i, ++j;
            continue;
        }
        // The nearest pair further on where both go on alike: the commands
        // skipped on either side differ.
        bool found = false;
        // The reach is the total skipped on both sides, so the pairing that gives up the fewest
        // commands wins. With A C now and A B C before, C meets B; reach 1 with skipA 0 and skipB
        // 1 finds C again, and only B's bounds are damaged.
        for (size_t reach = 1; reach <= 2 * kLookAhead && !found; ++reach) {
            for (size_t skipA = 0; skipA <= reach && !found; ++skipA) {
                const size_t skipB = reach - skipA;
                if (i + skipA >= a.size() || j + skipB >= b.size() || !SameCommand(a[i + skipA], b[j + skipB]))
                    continue;
                for (size_t k = 0; k < skipA; ++k)
                    damage.Add(a[i + k].bounds);
                // Commands that vanished count as well, since what they drew has to be replaced.
                for (size_t k = 0; k < skipB; ++k)
                    damage.Add(b[j + k].bounds);
                // Both indices now stand on the matching pair, which the outer loop compares once
                // more and steps over.
                i += skipA, j += skipB;
                found = true;
            }
        }
        if (!found)
            break;
    }
    // Whatever is left has no partner: the tail of the longer list, or the rest of both when no
    // pairing was found.
    for (; i < a.size(); ++i)
        damage.Add(a[i].bounds);
    for (; j < b.size(); ++j)
        damage.Add(b[j].bounds);
}
