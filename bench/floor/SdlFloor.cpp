// The floor of the benchmarks in the real window: the least an SDL2 program
// does to show a frame and wait. A window of the game's size (1024 x 768)
// or, with --full-screen, one that covers its display as the game's full
// screen does; one frame drawn into the window's surface and shown (written
// to the log of frames as "floor", as the game writes its own), then nothing
// but waiting on events until it is closed or ended by a signal.

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "host/window/FrameLog.h"

namespace {

std::string Floor() { return "floor"; }

bool Show(SDL_Window* window)
{
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface)
        return false;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 40, 60, 90));
    return SDL_UpdateWindowSurface(window) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool fullScreen = argc > 1 && std::strcmp(argv[1], "--full-screen") == 0;
    // As the game: its frames are drawn in memory, no 3D driver helps.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768,
                                          fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!window || !Show(window)) {
        std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
        return 1;
    }
    FrameLog::SetLabel(&Floor);
    FrameLog::Shown();
    SDL_Event event;
    while (SDL_WaitEvent(&event) && event.type != SDL_QUIT)
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            Show(window);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
