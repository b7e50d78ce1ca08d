// screen_match SHOT.xwd STILL_A.png STILL_B.png POINTER_X POINTER_Y [SAVE.png]
// Whether the window dump shows the screen of the two headless frames: the
// pixels both frames agree on (the parts without animation), away from the
// pointer, must match the dump. Prints the share of those pixels that
// match; exit code 0 for a match, 1 for none, 2 for unreadable input. With
// SAVE.png the dump is also kept as a picture to look at.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/host/graphics/support/GoldenImage.h"
#include "tests/xvfb/support/XwdImage.h"

namespace {

constexpr int kTolerance = 8;
constexpr int kPointerBox = 48;
// Of the still pixels, the share that must match; and how much of the
// picture must be still for the test to mean anything.
constexpr double kMatchingShare = 0.98;
constexpr double kStillShare = 0.3;

bool Close(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6 && argc != 7) {
        std::fprintf(stderr, "usage: screen_match SHOT.xwd STILL_A.png STILL_B.png POINTER_X POINTER_Y [SAVE.png]\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    TArgbImage shot, a, b;
    std::string error;
    if (!DecodeXwd(bytes.data(), bytes.size(), shot, error)) {
        std::fprintf(stderr, "screen_match: %s: %s\n", argv[1], error.c_str());
        return 2;
    }
    if (!ReadPng(argv[2], a) || !ReadPng(argv[3], b) || a.width != b.width || a.height != b.height) {
        std::fprintf(stderr, "screen_match: the headless frames cannot be read or differ in size\n");
        return 2;
    }
    if (argc == 7)
        WritePng(argv[6], shot);
    if (shot.width < a.width || shot.height < a.height) {
        std::printf("the window is %dx%d, smaller than the game's %dx%d\n", shot.width, shot.height, a.width, a.height);
        return 1;
    }
    const int pointerX = std::atoi(argv[4]), pointerY = std::atoi(argv[5]);
    long still = 0, matching = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (std::abs(x - pointerX) < kPointerBox && std::abs(y - pointerY) < kPointerBox)
                continue;
            if (!Close(a.At(x, y), b.At(x, y), 0))
                continue;
            ++still;
            matching += Close(a.At(x, y), shot.At(x, y), kTolerance);
        }
    const double total = double(a.width) * a.height;
    const double share = still ? double(matching) / still : 0.0;
    std::printf("%.1f%% of the picture is still, %.2f%% of it matches\n", 100.0 * still / total, 100.0 * share);
    return still >= kStillShare * total && share >= kMatchingShare ? 0 : 1;
}
