#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Builds pack files for tests: "QZPK", a count, the directory, then the
// members' bytes in order. Offsets and sizes are computed unless an entry
// overrides them (to make damaged packs).
struct TPackMember {
    TPackMember(std::string name, std::string data, std::optional<int32_t> offset = std::nullopt,
                std::optional<int32_t> size = std::nullopt)
        : name(std::move(name)), data(std::move(data)), offset(offset), size(size)
    {}

    std::string name;
    std::string data;
    std::optional<int32_t> offset;
    std::optional<int32_t> size;
};

std::string BuildPack(const std::vector<TPackMember>& members, std::optional<int32_t> count = std::nullopt);
