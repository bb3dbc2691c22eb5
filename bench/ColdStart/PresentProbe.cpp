// Preloaded into a program (LD_PRELOAD) to time its start from outside, with no help from the
// program: it notes the monotonic clock when SDL_RenderPresent returns for the first frame that
// shows what is watched for, writes it in nanoseconds to $HUESTACK_PROBE_FILE and ends the process.
//
// Watched for: the text $HUESTACK_PROBE_TEXT rasterised by SDL_ttf (a label drawn for the first
// time), so that the mark is the present of the frame that drew it; without that variable, the first
// present. A process of the game is fresh, so each label is rasterised when it is first drawn.

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <unistd.h>

namespace
{

bool g_seen = false;

template <class Function> Function Next(const char* name)
{
    void* next = dlsym(RTLD_NEXT, name);
    if (next == nullptr)
    {
        std::fprintf(stderr, "present probe: no %s to forward to\n", name);
        std::_Exit(90);
    }
    return reinterpret_cast<Function>(next);
}

void Watch(const char* text)
{
    const char* watched = std::getenv("HUESTACK_PROBE_TEXT");
    if (watched != nullptr && text != nullptr && std::strcmp(watched, text) == 0)
        g_seen = true;
}

} // namespace

extern "C"
{

SDL_Surface* TTF_RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg)
{
    static const auto next = Next<SDL_Surface* (*)(TTF_Font*, const char*, SDL_Color)>(__func__);
    Watch(text);
    return next(font, text, fg);
}

SDL_Surface* TTF_RenderUTF8_Blended_Wrapped(TTF_Font* font, const char* text, SDL_Color fg, Uint32 wrapLength)
{
    static const auto next = Next<SDL_Surface* (*)(TTF_Font*, const char*, SDL_Color, Uint32)>(__func__);
    Watch(text);
    return next(font, text, fg, wrapLength);
}

void SDL_RenderPresent(SDL_Renderer* renderer)
{
    static const auto next = Next<void (*)(SDL_Renderer*)>(__func__);
    next(renderer);
    if (!g_seen && std::getenv("HUESTACK_PROBE_TEXT") != nullptr)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (const char* path = std::getenv("HUESTACK_PROBE_FILE"))
        if (std::FILE* file = std::fopen(path, "w"))
        {
            std::fprintf(file, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fclose(file);
        }
    std::_Exit(0);
}

} // extern "C"
