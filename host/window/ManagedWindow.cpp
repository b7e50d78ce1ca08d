#include "host/window/ManagedWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

int IgnoreError(Display*, XErrorEvent*) { return 0; }

// The window the property names on the window given, or 0.
Window NamedWindow(Display* display, Window on, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window named = 0;
    if (XGetWindowProperty(display, on, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        type == XA_WINDOW && format == 32 && count == 1 && data)
        named = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return named;
}

}  // namespace

bool IsWindowManaged(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    Display* display = info.info.x11.display;
    // A running manager names its own window on the root window, and that
    // window names itself: a name left by a manager that has ended leads to
    // no window, or to one that does not name itself.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    const Window named = NamedWindow(display, DefaultRootWindow(display), check);
    if (!named)
        return false;
    XSync(display, False);
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(&IgnoreError);
    const bool managed = NamedWindow(display, named, check) == named;
    XSync(display, False);
    XSetErrorHandler(previous);
    return managed;
}
