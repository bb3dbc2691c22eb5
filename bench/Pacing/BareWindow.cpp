// The floor under the game's idle cost and tap latency (bench/pacing.sh): bare SDL2 opening the
// game's window (the same size rule, flags and renderer request as Engine::Sdl::SdlHost) and
// drawing a background and one panel whose colour flips at every left click.
//   huestack_bare_window on-input   draws only when a click or an expose asks for it (SDL_WaitEvent)
//   huestack_bare_window paced      draws every frame and sleeps the rest of 1/120 s, as a naive loop
// It runs until the window is closed or SIGTERM arrives.

#include "../GameWindowFloor.h"

#include <SDL.h>
#include <cstdio>
#include <cstring>

namespace
{

constexpr double FRAME_SECONDS = 1.0 / 120.0;

void Draw(SDL_Renderer* renderer, bool flipped)
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    SDL_SetRenderDrawColor(renderer, 0x1C, 0x23, 0x33, 0xFF);
    SDL_RenderClear(renderer);
    if (flipped)
        SDL_SetRenderDrawColor(renderer, 0xE6, 0x9F, 0x00, 0xFF);
    else
        SDL_SetRenderDrawColor(renderer, 0x2E, 0xBD, 0x6B, 0xFF);
    const SDL_Rect panel{width / 8, height / 4, width * 3 / 4, height / 2};
    SDL_RenderFillRect(renderer, &panel);
    SDL_RenderPresent(renderer);
}

} // namespace

int main(int argc, char** argv)
{
    const bool paced = argc > 1 && std::strcmp(argv[1], "paced") == 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = BenchFloor::OpenGameWindow("Bare window", window);
    if (!renderer)
    {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        std::printf("renderer %s\n", info.name);
    std::fflush(stdout);

    bool flipped = false;
    bool running = true;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Draw(renderer, flipped);
    while (running)
    {
        const Uint64 start = SDL_GetPerformanceCounter();
        bool redraw = paced;
        SDL_Event event;
        bool have = paced ? SDL_PollEvent(&event) != 0 : SDL_WaitEvent(&event) != 0;
        while (have)
        {
            if (event.type == SDL_QUIT)
                running = false;
            else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT)
            {
                flipped = !flipped;
                redraw = true;
            }
            else if (event.type == SDL_WINDOWEVENT && event.window.event != SDL_WINDOWEVENT_MOVED)
                redraw = true;
            have = SDL_PollEvent(&event) != 0;
        }
        if (running && redraw)
            Draw(renderer, flipped);
        if (paced)
        {
            const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(frequency);
            if (elapsed < FRAME_SECONDS)
                SDL_Delay(static_cast<Uint32>((FRAME_SECONDS - elapsed) * 1000.0));
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
