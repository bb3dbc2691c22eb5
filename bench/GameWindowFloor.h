#pragma once

// The window of the floor programs: what Engine::Sdl::SdlHost opens (the same size rule, flags and
// renderer request), in bare SDL2, so that a floor differs from the game only in what it does.

#include <SDL.h>
#include <algorithm>

namespace BenchFloor
{

// A portrait window of the reference aspect, 90 % of the display's usable height, 960 at most.
inline SDL_Point PortraitWindowSize()
{
    constexpr float REFERENCE_ASPECT = 1080.0f / 1920.0f;
    constexpr int FALLBACK_HEIGHT = 960;
    constexpr float DISPLAY_SHARE = 0.9f;
    int height = FALLBACK_HEIGHT;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
        height = std::min(FALLBACK_HEIGHT, static_cast<int>(static_cast<float>(usable.h) * DISPLAY_SHARE));
    return {std::max(1, static_cast<int>(static_cast<float>(height) * REFERENCE_ASPECT)), std::max(1, height)};
}

// The window and the game's renderer request (accelerated with vsync, else software); the renderer
// is null when neither could be made (SDL_GetError says why), and `window` may then be null too.
inline SDL_Renderer* OpenGameWindow(const char* title, SDL_Window*& window)
{
    const SDL_Point size = PortraitWindowSize();
    window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (window && !renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer;
}

} // namespace BenchFloor
