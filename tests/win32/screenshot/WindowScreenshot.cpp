// window_screenshot <title> <picture.png> <clear colour RRGGBB> <x> <y>
// Finds the top-level window of the title on the X server, puts the pointer
// at (x, y) of it, reads its pixels back once frames have followed, saves
// them as a PNG and checks them: the frames' clear colour everywhere but
// under the pointer, where the system's arrow shows with its tip two pixels
// up and left of the point. Ends with 0 when the picture is right.

#include "host/graphics/pixels/ArgbImage.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

// The arrow as drawn: '#' black outline, 'o' white fill, '.' the frame.
const char* const kArrow[] = {
    "#...........", "##..........", "#o#.........", "#oo#........", "#ooo#.......", "#oooo#......", "#ooooo#.....",
    "#oooooo#....", "#ooooooo#...", "#oooooooo#..", "#ooooooooo#.", "#oooooo#####", "#ooo#oo#....", "#oo##oo#....",
    "#o#..#oo#...", "##...#oo#...", "#.....#oo#..", "......#oo#..", ".......##...",
};
constexpr int kArrowWidth = 12, kArrowHeight = 19, kHotSpot = 2;

Window FindWindow(Display* display, Window under, const std::string& title)
{
    char* name = nullptr;
    if (XFetchName(display, under, &name) && name) {
        bool match = title == name;
        XFree(name);
        if (match)
            return under;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, under, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i)
            found = FindWindow(display, children[i], title);
        if (children)
            XFree(children);
    }
    return found;
}

// Within 2 of each channel (the image is blended in 8-bit steps).
bool Near(uint32_t a, uint32_t b)
{
    for (int shift : {0, 8, 16}) {
        int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d < -2 || d > 2)
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s title picture.png RRGGBB x y\n", argv[0]);
        return 2;
    }
    const std::string title = argv[1];
    const uint32_t clear = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 16));
    const int px = std::atoi(argv[4]), py = std::atoi(argv[5]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    // The window, once it is shown.
    Window window = 0;
    XWindowAttributes attributes;
    for (int tries = 0; tries < 100; ++tries) {
        window = FindWindow(display, DefaultRootWindow(display), title);
        if (window && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
            break;
        window = 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!window) {
        std::fprintf(stderr, "no window titled %s is shown\n", title.c_str());
        return 1;
    }
    XWarpPointer(display, None, window, 0, 0, 0, 0, px, py);
    XSync(display, False);

    // Read from the screen where the window lies, once frames show (the
    // game's first event waits half a second) and have followed the pointer:
    // the arrow's white fill shows under it (a clear colour alone may be the
    // window's own before any frame).
    const Window root = DefaultRootWindow(display);
    int left = 0, top = 0;
    Window child = 0;
    XGetWindowAttributes(display, window, &attributes);
    XTranslateCoordinates(display, window, root, 0, 0, &left, &top, &child);
    const int fillX = left + px - kHotSpot + 1, fillY = top + py - kHotSpot + 3;
    for (int tries = 0; tries < 100; ++tries) {
        XImage* fill = XGetImage(display, root, fillX, fillY, 1, 1, AllPlanes, ZPixmap);
        bool shown = fill && Near(XGetPixel(fill, 0, 0) & 0xFFFFFF, 0xFFFFFF);
        if (fill)
            XDestroyImage(fill);
        if (shown)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    XImage* image = XGetImage(display, root, left, top, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "the window's pixels cannot be read\n");
        return 1;
    }
    TArgbImage picture(attributes.width, attributes.height);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.At(x, y) = 0xFF000000 | (XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    XCloseDisplay(display);
    WritePng(argv[2], picture);

    int wrong = 0;
    const int arrowLeft = px - kHotSpot, arrowTop = py - kHotSpot;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            char at = '.';
            if (x >= arrowLeft && x < arrowLeft + kArrowWidth && y >= arrowTop && y < arrowTop + kArrowHeight)
                at = kArrow[y - arrowTop][x - arrowLeft];
            uint32_t expected = at == '#' ? 0x000000 : at == 'o' ? 0xFFFFFF : clear;
            wrong += !Near(picture.At(x, y), expected);
        }
    }
    std::printf("%dx%d window, %d pixels not as expected\n", picture.width, picture.height, wrong);
    return wrong == 0 ? 0 : 1;
}
