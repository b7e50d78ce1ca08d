#include "support/PackWriter.h"

namespace {

void PutLittleEndian32(std::string& out, int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

} // namespace

std::string BuildPack(const std::vector<TPackMember>& members, std::optional<int32_t> count)
{
    size_t directorySize = 0;
    for (const TPackMember& member : members)
        directorySize += 1 + member.name.size() + 8;

    std::string pack = "QZPK";
    PutLittleEndian32(pack, count.value_or(static_cast<int32_t>(members.size())));
    auto offset = static_cast<int32_t>(8 + directorySize);
    for (const TPackMember& member : members) {
        pack.push_back(static_cast<char>(member.name.size()));
        pack += member.name;
        PutLittleEndian32(pack, member.offset.value_or(offset));
        PutLittleEndian32(pack, member.size.value_or(static_cast<int32_t>(member.data.size())));
        offset += static_cast<int32_t>(member.data.size());
    }
    for (const TPackMember& member : members)
        pack += member.data;
    return pack;
}
