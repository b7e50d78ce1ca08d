/*
 * Lays out a pack in two passes over the members: the directory first, with offsets worked out in
 * advance, then the data in the same order.
 */
#include "tests/core/support/PackWriter.h"

#include "core/base/ByteOrder.h"

std::string BuildPack(const std::vector<TPackMember>& members, std::optional<int32_t> count)
{
    size_t directorySize = 0;
    for (const TPackMember& member : members)
        directorySize += 1 + member.name.size() + 8;

    std::string pack = "QZPK";
    AppendLittleEndian32(pack, uint32_t(count.value_or(int32_t(members.size()))));
    // Data starts after the 8-byte header and the directory: one member named "a" takes 10
    // directory bytes, so its data is at 18.
    auto offset = static_cast<int32_t>(8 + directorySize);
    for (const TPackMember& member : members) {
        pack.push_back(static_cast<char>(member.name.size()));
        pack += member.name;
        AppendLittleEndian32(pack, uint32_t(member.offset.value_or(offset)));
        AppendLittleEndian32(pack, uint32_t(member.size.value_or(int32_t(member.data.size()))));
        // Advances by the real data size even when an entry is overridden, so the other computed
        // offsets stay right.
        offset += static_cast<int32_t>(member.data.size());
    }
    for (const TPackMember& member : members)
        pack += member.data;
    return pack;
}
