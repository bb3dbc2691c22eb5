/*
 * Turns strings into white SDL textures through SDL_ttf and keeps them for reuse. The constructor
 * maps both font files and opens one face of each; Get looks up a normalised key and, on a miss,
 * has Create take a face from Font, render a surface and upload it. Get stamps entries with a
 * frame counter that EndFrame advances after dropping stale ones, so EndFrame belongs once at the
 * end of each frame.
 */
#include "Engine/Sdl/TextCache.h"

#include "Engine/Sdl/SdlError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Engine::Sdl
{

namespace
{
constexpr int PROBE_SIZE = 16;

int WrapAlignOf(Render::HorizontalAlignment alignment)
{
    switch (alignment)
    {
    case Render::HorizontalAlignment::Left:
        return TTF_WRAPPED_ALIGN_LEFT;
    case Render::HorizontalAlignment::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    case Render::HorizontalAlignment::Center:
        break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

// Whether every line of `text` measures zero width in `font`: nothing would be seen.
bool HasNoVisibleWidth(TTF_Font& font, const std::string& text)
{
    std::size_t start = 0;
    while (start <= text.size())
    {
        // With no break left, the minimum turns npos into the end of the text. For "a\n" the lines
        // are "a" and an empty one at 2; start then becomes 3 and the loop ends.
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string line = text.substr(start, end - start);
        int width = 0;
        // A line that can't be measured counts as visible, so Create reports the failure instead
        // of drawing nothing.
        if (!line.empty() && (TTF_SizeUTF8(&font, line.c_str(), &width, nullptr) != 0 || width > 0))
            return false;
        start = end + 1;
    }
    return true;
}

// Whether `text` is a single line no wider than `wrapWidth` (0: no limit), which wrapping leaves whole.
bool IsOneLineThatFits(TTF_Font& font, const std::string& text, int wrapWidth)
{
    if (text.find_first_of("\r\n") != std::string::npos)
        return false;
    if (wrapWidth <= 0)
        return true;
    int width = 0;
    return TTF_SizeUTF8(&font, text.c_str(), &width, nullptr) == 0 && width <= wrapWidth;
}
} // namespace

std::size_t TextCache::KeyHash::operator()(const Key& key) const noexcept
{
    // Covers every field that Key's equality compares. Each step depends on the hash so far, so
    // swapping pixel size and wrap width normally changes the result.
    std::size_t hash = std::hash<std::string>{}(key.text);
    const auto mix = [&hash](std::size_t value)
    { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
    mix(static_cast<std::size_t>(key.pixelSize));
    mix(static_cast<std::size_t>(key.wrapWidth));
    mix(static_cast<std::size_t>(key.alignment));
    mix(static_cast<std::size_t>(key.font));
    return hash;
}

TextCache::TextCache(std::string regularFontPath, std::string boldFontPath)
{
    // A missing or broken font fails here, not in the middle of a frame. Each file is mapped once;
    // every size of it opens from those bytes, the first from the face opened here.
    _files[0].path = std::move(regularFontPath);
    _files[1].path = std::move(boldFontPath);
    for (FontFile& file : _files)
    {
        file.bytes = Map(file.path);
        file.spare = Open(file, PROBE_SIZE);
    }
}

void TextCache::Unmap::operator()(void* bytes) const noexcept
{
    ::munmap(bytes, size);
}

std::unique_ptr<void, TextCache::Unmap> TextCache::Map(const std::string& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info
    {
    };
    void* bytes = MAP_FAILED;
    // errno is saved before close can overwrite it. An error of 0 with no mapping means the file
    // opened but is empty or not regular, which selects the fixed message below.
    int error = descriptor < 0 || ::fstat(descriptor, &info) != 0 ? errno : 0;
    if (error == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
    {
        bytes = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
        error = bytes == MAP_FAILED ? errno : 0;
    }
    if (descriptor >= 0)
        ::close(descriptor);
    if (bytes == MAP_FAILED)
    {
        SDL_SetError("%s", error != 0 ? std::strerror(error) : "not a regular file with content");
        throw SdlError(CannotOpen(path));
    }
    return {bytes, Unmap{static_cast<std::size_t>(info.st_size)}};
}

std::string TextCache::CannotOpen(const std::string& path)
{
    return "Could not open the font \"" + path +
           "\" (install fonts-dejavu-core, or give the path of another TrueType font)";
}

FontPtr TextCache::Open(const FontFile& file, int pixelSize)
{
    SDL_RWops* source = SDL_RWFromConstMem(file.bytes.get(), static_cast<int>(file.bytes.get_deleter().size));
    // The 1 makes SDL_ttf close the source, also on failure. The mapped bytes are not freed with
    // it and must outlive the font, which reads glyphs from them later.
    FontPtr font(TTF_OpenFontRW(source, 1, pixelSize));
    if (!font)
        throw SdlError(CannotOpen(file.path));
    return font;
}

TTF_Font& TextCache::Font(Render::FontStyle style, int pixelSize)
{
    const auto key = std::make_pair(style, pixelSize);
    auto it = _fonts.find(key);
    if (it != _fonts.end())
        return *it->second;
    FontFile& file = _files[style == Render::FontStyle::Bold ? 1 : 0];
    FontPtr font;
    // A face resized is the face opened at that size: the same metrics, glyphs and hinting.
    if (file.spare && TTF_SetFontSize(file.spare.get(), pixelSize) == 0)
        font = std::move(file.spare);
    else
        font = Open(file, pixelSize);
    // Taken before the move: the face itself stays where it is, and since _fonts never drops an
    // entry, the reference holds as long as the cache.
    TTF_Font& result = *font;
    _fonts.emplace(key, std::move(font));
    return result;
}

TextCache::Texture TextCache::Get(SDL_Renderer& renderer, const std::string& text, int pixelSize,
                                  int wrapWidth, Render::HorizontalAlignment alignment,
                                  Render::FontStyle font)
{
    if (text.empty())
        return {};
    // Clamping first lets equivalent requests share one entry: wrap widths of -5 and 0 both become
    // 0, and sizes below 1 become 1.
    Key key{text, std::max(pixelSize, 1), std::max(wrapWidth, 0), alignment, font};
    auto it = _entries.find(key);
    // Create finishes before anything is inserted, so a throw leaves no entry behind. Text of zero
    // width is stored with a null texture, which saves trying to render it again each frame.
    if (it == _entries.end())
        it = _entries.emplace(key, Create(renderer, key)).first;
    it->second.lastUsed = _frame;
    return {it->second.texture.get(), it->second.width, it->second.height};
}

TextCache::Entry TextCache::Create(SDL_Renderer& renderer, const Key& key)
{
    TTF_Font& font = Font(key.font, key.pixelSize);
    const SDL_Color white{255, 255, 255, 255};
    SurfacePtr surface;
    if (IsOneLineThatFits(font, key.text, key.wrapWidth))
    {
        // As wide as its glyphs: the caller aligns it, and blends no empty margin.
        surface.reset(TTF_RenderUTF8_Blended(&font, key.text.c_str(), white));
    }
    else
    {
        // The alignment is a state of the face, which all entries of this style and size share, so
        // it is set before each wrapped render.
        TTF_SetFontWrappedAlign(&font, WrapAlignOf(key.alignment));
        surface.reset(TTF_RenderUTF8_Blended_Wrapped(&font, key.text.c_str(), white,
                                                     static_cast<Uint32>(key.wrapWidth)));
    }
    if (!surface)
    {
        // SDL_ttf refuses text of zero width (only line breaks, zero-width characters): draw nothing.
        if (HasNoVisibleWidth(font, key.text))
            return Entry{nullptr, 0, 0, _frame};
        throw SdlError("Could not render the text \"" + key.text + "\"");
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(&renderer, surface.get()));
    if (!texture)
        throw SdlError("Could not make a texture of the text \"" + key.text + "\"");
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return Entry{std::move(texture), surface->w, surface->h, _frame};
}

void TextCache::EndFrame()
{
    // An entry last used in frame 5 goes at the end of frame 125, as 125 - 5 = 120. The counter
    // moves after the sweep, so an entry used in this frame has age 0.
    std::erase_if(_entries,
                  [this](const auto& pair) { return _frame - pair.second.lastUsed >= KEEP_FRAMES; });
    ++_frame;
}

} // namespace Engine::Sdl
