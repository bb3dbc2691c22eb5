// The floor under the game's executable size: the least program that uses the libraries the game
// links, each for what the game uses it for (a window and renderer, a TrueType font, image loading,
// the sound mixer playing a clip), in C++ with the standard library. It draws one frame and quits.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    const std::string font = argc > 1 ? argv[1] : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0 || TTF_Init() != 0 || IMG_Init(IMG_INIT_PNG) == 0)
    {
        std::fprintf(stderr, "%s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    TTF_Font* face = TTF_OpenFont(font.c_str(), 48);
    if (renderer && face)
    {
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(face, "Huestack", SDL_Color{255, 255, 255, 255});
        SDL_Texture* text = glyphs ? SDL_CreateTextureFromSurface(renderer, glyphs) : nullptr;
        SDL_RenderClear(renderer);
        if (text)
            SDL_RenderCopy(renderer, text, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        SDL_DestroyTexture(text);
        SDL_FreeSurface(glyphs);
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0)
    {
        if (argc > 2)
            if (Mix_Chunk* clip = Mix_LoadWAV(argv[2]))
            {
                Mix_PlayChannel(-1, clip, 0);
                Mix_FreeChunk(clip);
            }
        Mix_CloseAudio();
    }
    if (face)
        TTF_CloseFont(face);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return 0;
}
