// contactsheet ASSETS OUTPUT: writes the composer's scene of the contact
// sheet, every screen picture of the game's screen table in id order on
// a grid, each labelled with its screen id and picture name, the pictures
// taken from the built asset tree ASSETS.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "game/shell/ScreenTable.h"

namespace {

constexpr int kColumns = 6;
constexpr int kCellWidth = 256;
constexpr int kCellHeight = 222;
constexpr int kMargin = 8;

struct TSheetEntry {
    int32_t id;
    std::string picture;
    std::string name;
};

std::vector<TSheetEntry> ScreensWithPictures()
{
    std::vector<TSheetEntry> screens;
    for (const TScreenRow& screen : ScreenRows())
        if (!screen.Picture().empty())
            screens.push_back({screen.id, screen.Picture(), screen.Name()});
    std::sort(screens.begin(), screens.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return screens;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: contactsheet ASSETS OUTPUT.scene\n");
        return 2;
    }
    const std::string assets = argv[1];
    const std::vector<TSheetEntry> screens = ScreensWithPictures();
    const int rows = (int(screens.size()) + kColumns - 1) / kColumns;
    std::ofstream out(argv[2], std::ios::binary);
    out << "size " << kColumns * kCellWidth + kMargin << ' ' << rows * kCellHeight + kMargin << "\nfill #2b2520\n";
    for (size_t index = 0; index < screens.size(); ++index) {
        const int x = int(index) % kColumns * kCellWidth + kMargin;
        const int y = int(index) / kColumns * kCellHeight + kMargin;
        out << "picture " << assets << '/' << screens[index].picture << " x=" << x << " y=" << y << " w=240 h=180\n"
            << "text \"" << screens[index].id << "  " << screens[index].name << "\" x=" << x + 120 << " y=" << y + 207
            << " size=13 colour=#f0e6d0 anchor=middle bold\n";
    }
    if (!out.flush()) {
        std::fprintf(stderr, "contactsheet: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
