/*
 * Gathers the "fit" rules of a screen folder's ".rules" files into a map from sprite to source
 * picture, which BestSource looks up, so Read has to come first.
 */
#include "tools/scenepictures/SpriteOrigins.h"

#include <algorithm>
#include <filesystem>

#include "tools/common/SourceLine.h"

bool TSpriteOrigins::Read(const std::string& sources, const std::string& screen)
{
    const std::filesystem::path folder = std::filesystem::path(sources) / "images/sprites" / screen;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".rules")
            files.push_back(entry.path().string());
    // Directory order is unspecified and emplace keeps the first rule for a sprite, so sorting
    // lets the same file win between runs.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        std::vector<TSourceLine> rules;
        if (!ReadSourceFile(file, rules))
            return false;
        for (const TSourceLine& rule : rules)
            if (rule.words.size() >= 3 && rule.words[0] == "fit")
                fittedFrom.emplace(rule.words[1], rule.words[2]);
    }
    return true;
}

std::string TSpriteOrigins::BestSource(const std::string& sprite) const
{
    const auto found = fittedFrom.find(sprite);
    return found == fittedFrom.end() ? sprite : found->second;
}
