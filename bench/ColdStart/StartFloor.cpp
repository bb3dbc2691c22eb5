// The floor under the game's cold start: a bare program on the libraries the game links that opens
// the window the game opens (a resizable, high-density portrait window fitted to the display, the
// same renderer request), clears it to the game's background and presents one frame.

#include "../GameWindowFloor.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <cstdio>
#include <string>

int main()
{
    // Every library the game names is loaded and bound, as the game's are.
    const std::string versions = std::to_string(TTF_Linked_Version()->major) +
                                 std::to_string(IMG_Linked_Version()->major) +
                                 std::to_string(Mix_Linked_Version()->major);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || versions.empty())
    {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = BenchFloor::OpenGameWindow("Huestack", window);
    if (!renderer)
    {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 33, 36, 51, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
