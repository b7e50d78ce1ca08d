// scenepictures rules|screen SOURCES ROOT SCREEN WORK
// What the scene table of a screen's script, SOURCES/scripts/SCREEN.lua,
// asks the build for, so that its items' places are written only there.
// "rules": the rule list of its item pictures for picturetool,
// WORK/SCREEN.rules, with the folders of their outputs made in the built
// asset tree ROOT. "screen": composer's source of its screen picture laid
// together from the pictures built in ROOT, WORK/SCREEN.scene (removed when
// the screen has a picture of its own), and WORK/SCREEN.d, the dependency
// file of WORK/SCREEN.stamp. Stops at the first mistake, naming its file
// and line.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/common/BuiltWindows.h"
#include "tools/common/DependencyFile.h"
#include "tools/common/FileBytes.h"
#include "tools/scenepictures/ScenePictures.h"

namespace {

bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file.flush()) {
        std::fprintf(stderr, "scenepictures: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool MakeFolderOf(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (error)
        std::fprintf(stderr, "scenepictures: cannot make the folder of %s\n", path.c_str());
    return !error;
}

bool WriteRules(const std::vector<TItemPictureRule>& rules, const std::string& root, const std::string& screen,
                const std::string& work)
{
    std::string text = "# The item pictures scripts/" + screen + ".lua asks for (made by scenepictures).\n";
    for (const TItemPictureRule& rule : rules) {
        if (!MakeFolderOf(root + "/" + rule.output))
            return false;
        text += rule.text + "\n";
    }
    return WriteText(work + "/" + screen + ".rules", text);
}

// A screen picture has one maker: its own source, or its scene table.
bool HasOwnSource(const TSceneTable& table, const std::string& sources)
{
    const std::string picture = "images/backgrounds/" + table.screen + "/" + table.screen;
    for (const char* kind : {".scene", ".svg"}) {
        if (std::filesystem::exists(sources + "/" + picture + kind)) {
            std::fprintf(stderr,
                         "%s:%d: the table lays its screen picture together, but %s%s draws it too: name %s in the "
                         "table, or leave that source out\n",
                         table.file.c_str(), table.line, picture.c_str(), kind, picture.c_str());
            return true;
        }
    }
    return false;
}

bool WriteScreen(const TSceneTable& table, const TSpriteOrigins& origins, const std::vector<TItemPictureRule>& rules,
                 const std::string& sources, const std::string& root, const std::string& work)
{
    std::string composition;
    std::vector<std::string> inputs;
    if (!ScreenComposition(table, root, composition, inputs))
        return false;
    const std::string scene = work + "/" + table.screen + ".scene";
    if (composition.empty()) {
        std::filesystem::remove(scene);
    } else {
        const std::string picture = root + "/images/backgrounds/" + table.screen + "/" + table.screen + ".png";
        if (HasOwnSource(table, sources) || !MakeFolderOf(picture) || !WriteText(scene, composition))
            return false;
    }
    for (const TItemPictureRule& rule : rules)
        inputs.push_back(root + "/" + rule.input);
    if (table.built)
        inputs.push_back(sources + "/" + kBuilderScript);
    inputs.insert(inputs.end(), origins.Files().begin(), origins.Files().end());
    std::sort(inputs.begin(), inputs.end());
    inputs.erase(std::unique(inputs.begin(), inputs.end()), inputs.end());
    inputs.insert(inputs.begin(), table.file);
    std::string error;
    if (!WriteDependencyFile(work + "/" + table.screen + ".d", work + "/" + table.screen + ".stamp", inputs, error)) {
        std::fprintf(stderr, "scenepictures: %s\n", error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc == 6 ? argv[1] : "";
    if (mode != "rules" && mode != "screen") {
        std::fprintf(stderr, "usage: scenepictures rules|screen SOURCES ROOT SCREEN WORK\n");
        return 2;
    }
    // Composer finds a relative name beside its source, in WORK.
    const std::string sources = argv[2], root = std::filesystem::absolute(argv[3]).string(), screen = argv[4],
                      work = argv[5];
    const std::string script = sources + "/scripts/" + screen + ".lua";
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadFileBytes(script, bytes, error)) {
        std::fprintf(stderr, "scenepictures: %s\n", error.c_str());
        return 1;
    }
    TSceneTable table;
    TSpriteOrigins origins;
    if (!ReadScreenTable(sources, script, std::string(bytes.begin(), bytes.end()), screen, table) ||
        !origins.Read(sources, screen) || !MakeFolderOf(work + "/" + screen))
        return 1;
    const std::vector<TItemPictureRule> rules = ItemPictureRules(table, origins);
    const bool written = mode == "rules" ? WriteRules(rules, root, screen, work)
                                         : WriteScreen(table, origins, rules, sources, root, work);
    return written ? 0 : 1;
}
