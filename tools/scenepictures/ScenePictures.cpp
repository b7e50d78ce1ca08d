#include "tools/scenepictures/ScenePictures.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <set>

#include "game/scenario/ListPicture.h"
#include "tools/imaging/PngCodec.h"

namespace {

constexpr int kLargestCanvas = 4096;
const char* const kShadowMark = "_shd";
// The list shows an item's shape alone, as the genre's lists do, in a dark
// ink that stands out on the parchment of the list board: the player
// matches a shape, not a coloured copy of what lies in the scene. Its
// outline and the edges between its parts are drawn in full ink over a
// wash, so that a round clock is not a round globe.
const char* const kListPicture = "50 50 colour=#2a1c12 lines=0.6";

// As the game finds a picture: its name with ".png" unless it has an
// extension of its own.
std::string PictureFile(const std::string& name)
{
    const size_t slash = name.rfind('/');
    const size_t dot = name.rfind('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? name : name + ".png";
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

class TRuleList {
public:
    void Add(const std::string& operation, const std::string& output, const std::string& input,
             const std::string& options)
    {
        if (outputs.insert(output).second)
            rules.push_back({operation + " " + output + " " + input + " " + options, output, input});
    }

    std::vector<TItemPictureRule> rules;

private:
    std::set<std::string> outputs;
};

// A picture laid at its own size with its top-left corner at x, y.
struct TLaid {
    std::string picture;
    double x = 0, y = 0;
    int line = 0;
    bool centred = false;
    double opacity = 1;
};

// How strongly a picture puzzle draws its light over the board.
constexpr double kPuzzleLightOpacity = 0.7;

// Piece k's cell: one cycle through all of them (Sattolo's shuffle on a
// fixed generator), so that no piece is at home and every build lays the
// same picture.
std::vector<size_t> ShuffledCells(size_t count)
{
    std::vector<size_t> cells(count);
    std::iota(cells.begin(), cells.end(), size_t(0));
    uint32_t state = 1;
    for (size_t i = count; i > 1; --i) {
        state = state * 1103515245u + 12345u;
        std::swap(cells[i - 1], cells[(state >> 16) % (i - 1)]);
    }
    return cells;
}

}  // namespace

std::vector<TItemPictureRule> ItemPictureRules(const TSceneTable& table, const TSpriteOrigins& origins)
{
    const std::string folder = table.screen + "/";
    TRuleList list;
    for (const TSceneItem& item : table.items) {
        if (!item.sprite.starts_with(folder))
            continue;
        const std::string sprite = "images/sprites/" + PictureFile(item.sprite);
        const std::string source = origins.BestSource(sprite);
        if (IsListedItem(item.sprite.c_str(), item.state, item.inScene)) {
            const std::string name = ListSpriteName(item.sprite.c_str()).CStr();
            list.Add("silhouette", "images/listsprites/" + PictureFile(name), source, kListPicture);
        }
        if (item.inventory.starts_with(folder) && item.state != kItemStateBox)
            list.Add("fit", "images/inventorysiluet/" + PictureFile(item.inventory), source, "48 48 enlarge");
        if (item.sprite.ends_with(kShadowMark)) {
            const std::string shadowed = item.sprite.substr(0, item.sprite.size() - std::string(kShadowMark).size());
            list.Add("silhouette", sprite, "images/sprites/" + PictureFile(shadowed), "colour=#120a04 opacity=0.45");
        }
    }
    return list.rules;
}

bool ScreenComposition(const TSceneTable& table, const std::string& root, std::string& source,
                       std::vector<std::string>& pictures)
{
    source.clear();
    pictures.clear();
    if (table.namesOwnPicture)
        return true;
    // The window draws its background first, the scene its stills (sorted
    // by layer), then layer by layer the background layer of that number
    // (unless the scene starts with it hidden) and the items on it; a
    // puzzle its pieces on their tray last.
    std::vector<TLaid> laid;
    if (!table.background.empty())
        laid.push_back({table.background, table.backgroundX + table.backgroundWidth / 2.0,
                        table.backgroundY + table.backgroundHeight / 2.0, table.backgroundLine, true});
    std::vector<TPlacedPicture> stills;
    for (const TPlacedPicture& still : table.stills)
        if (still.kind == 0 && !still.picture.empty())
            stills.push_back(still);
    std::stable_sort(stills.begin(), stills.end(),
                     [](const TPlacedPicture& a, const TPlacedPicture& b) { return a.layer < b.layer; });
    for (const TPlacedPicture& still : stills)
        laid.push_back({still.picture, double(still.x), double(still.y), still.line});
    std::vector<TPlacedPicture> layers;
    for (const TPlacedPicture& layer : table.layers)
        if (!layer.picture.empty())
            layers.push_back(layer);
    const int layerCount = std::max(1, int(layers.size()));
    for (int number = 0; number < layerCount; ++number) {
        const auto layer =
            std::find_if(layers.begin(), layers.end(), [number](const TPlacedPicture& l) { return l.layer == number; });
        const bool hidden =
            std::find(table.hiddenLayers.begin(), table.hiddenLayers.end(), number) != table.hiddenLayers.end();
        if (layer != layers.end() && !hidden)
            laid.push_back({layer->picture, double(layer->x), double(layer->y), layer->line});
        for (const TSceneItem& item : table.items)
            if (item.layer == number && item.inScene != 0 && !item.sprite.empty())
                laid.push_back({"images/sprites/" + item.sprite, double(item.x), double(item.y), item.line});
    }
    for (const TPlacedPicture& piece : table.pieces)
        laid.push_back({piece.picture, double(piece.x), double(piece.y), piece.line, true});
    // A sliding puzzle shows shuffled, none of its pieces at home; its net
    // over them.
    const std::vector<TPlacedPicture>& plan = table.planPieces;
    const std::vector<size_t> cells = ShuffledCells(plan.size());
    for (size_t k = 0; k < plan.size(); ++k)
        laid.push_back({plan[k].picture, double(plan[cells[k]].x), double(plan[cells[k]].y), plan[k].line});
    if (!plan.empty() && !table.net.empty())
        laid.push_back({table.net, double(plan[0].x), double(plan[0].y), table.netLine});
    if (!plan.empty() && !table.light.empty())
        laid.push_back({table.light, 0, 0, table.lightLine, false, kPuzzleLightOpacity});
    if (laid.empty())
        return true;

    if (table.width < 1 || table.height < 1 || table.width > kLargestCanvas || table.height > kLargestCanvas) {
        std::fprintf(stderr, "%s:%d: the window's \"w\" and \"h\" (1 to %d) are its screen picture's size\n",
                     table.file.c_str(), table.line, kLargestCanvas);
        return false;
    }
    std::string text = "# The screen picture of scripts/" + table.screen +
                       ".lua as the scene starts (made by scenepictures).\nsize " + std::to_string(table.width) + " " +
                       std::to_string(table.height) + "\n";
    for (const TLaid& picture : laid) {
        const std::string path = root + "/" + PictureFile(picture.picture);
        TImage image;
        std::string error;
        if (!ReadPng(path, image, error)) {
            std::fprintf(stderr, "%s:%d: no built picture %s: %s\n", table.file.c_str(), picture.line,
                         PictureFile(picture.picture).c_str(), error.c_str());
            return false;
        }
        const double x = picture.centred ? picture.x - image.width / 2.0 : picture.x;
        const double y = picture.centred ? picture.y - image.height / 2.0 : picture.y;
        text += "picture " + path + " x=" + Number(x) + " y=" + Number(y) + " w=" + std::to_string(image.width) +
                " h=" + std::to_string(image.height) +
                (picture.opacity < 1 ? " opacity=" + Number(picture.opacity) : std::string()) + "\n";
        pictures.push_back(path);
    }
    source = text;
    return true;
}
