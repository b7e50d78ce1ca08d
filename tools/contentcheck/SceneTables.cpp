/*
 * Collects the scenes of a source tree: it lists the Lua scripts, sorts them, and reads the table
 * and sprite origins of each one that mentions "scenarioID". A script that fails adds a complaint
 * and is passed over, so the other scenes still come back.
 */
#include "tools/contentcheck/SceneTables.h"

#include <algorithm>
#include <filesystem>

#include "tools/common/FileBytes.h"

namespace fs = std::filesystem;

std::vector<TSourceScene> ReadSourceScenes(const std::string& sources, std::vector<std::string>& complaints)
{
    std::vector<std::string> scripts;
    std::error_code error;
    // With the error code given, a folder that cannot be opened yields an empty loop instead of an
    // exception; the error is told after the sort.
    for (const auto& entry : fs::directory_iterator(sources + "/scripts", error))
        if (entry.path().extension() == ".lua")
            scripts.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so sorting keeps scenes and complaints the same
    // from run to run.
    std::sort(scripts.begin(), scripts.end());
    if (error)
        complaints.push_back(sources + "/scripts: " + error.message());
    std::vector<TSourceScene> scenes;
    for (const std::string& script : scripts) {
        const std::string file = "scripts/" + script;
        std::vector<uint8_t> bytes;
        std::string readError;
        if (!ReadFileBytes(sources + "/" + file, bytes, readError)) {
            complaints.push_back(file + ": " + readError);
            continue;
        }
        const std::string text(bytes.begin(), bytes.end());
        // A script without the word is not a scene and draws no complaint.
        if (text.find("scenarioID") == std::string::npos)
            continue;
        const std::string screen = fs::path(script).stem().string();
        TSourceScene scene;
        if (!ReadScreenTable(sources, file, text, screen, scene.table) || !scene.origins.Read(sources, screen)) {
            complaints.push_back(file + ": the scene table or its sprites' rules cannot be read");
            continue;
        }
        scene.text = text;
        scenes.push_back(std::move(scene));
    }
    return scenes;
}
