#pragma once

#include "Engine/Render/DrawList.h"
#include "Engine/Sdl/SdlHandles.h"

#include <cstdint>
#include <string>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

namespace Engine::Sdl
{

// Rendered text textures, drawn white so that one texture serves every colour (the caller tints it),
// in a regular and a bold font. Each font file is mapped once; its sizes are opened from memory, once per
// style and pixel size. Entries that go
// unused for `KEEP_FRAMES` frames are released.
// Textures belong to the renderer they were made with: pass the same renderer on every call.
class TextCache
{
public:
    static constexpr std::uint64_t KEEP_FRAMES = 120;

    struct Texture
    {
        SDL_Texture* texture = nullptr; // owned by the cache; valid until the next EndFrame
        int width = 0;
        int height = 0;
    };

    // Fails with a message naming the file of a font that cannot be opened.
    TextCache(std::string regularFontPath, std::string boldFontPath);

    // The texture of `text` in `font` at `pixelSize`, wrapped to `wrapWidth` pixels (0: only at line
    // breaks). A single line that fits is as wide as its glyphs, for the caller to align; wrapped lines are
    // aligned inside a texture up to `wrapWidth` wide. Empty text, or text that measures zero width,
    // gives a texture of nullptr.
    Texture Get(SDL_Renderer& renderer, const std::string& text, int pixelSize, int wrapWidth,
                Render::HorizontalAlignment alignment, Render::FontStyle font = Render::FontStyle::Regular);

    // Releases the textures not used for KEEP_FRAMES frames.
    void EndFrame();

    std::size_t Count() const noexcept { return _entries.size(); }

private:
    struct Key
    {
        std::string text;
        int pixelSize = 0;
        int wrapWidth = 0;
        Render::HorizontalAlignment alignment = Render::HorizontalAlignment::Center;
        Render::FontStyle font = Render::FontStyle::Regular;

        bool operator==(const Key&) const = default;
    };

    struct KeyHash
    {
        std::size_t operator()(const Key& key) const noexcept;
    };

    struct Entry
    {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    struct Unmap
    {
        std::size_t size; // of the mapping
        void operator()(void* bytes) const noexcept;
    };

    // One font file, mapped into memory: the source of every size opened of it, which reads only the
    // parts it needs.
    struct FontFile
    {
        std::string path;
        std::unique_ptr<void, Unmap> bytes;
        FontPtr spare; // opened to check the file, taken by the first size asked for
    };

    static std::unique_ptr<void, Unmap> Map(const std::string& path);

    static std::string CannotOpen(const std::string& path);
    static FontPtr Open(const FontFile& file, int pixelSize);
    TTF_Font& Font(Render::FontStyle style, int pixelSize);
    Entry Create(SDL_Renderer& renderer, const Key& key);

    FontFile _files[2]; // by style: regular, bold; outlives the fonts opened from it
    std::map<std::pair<Render::FontStyle, int>, FontPtr> _fonts;
    std::unordered_map<Key, Entry, KeyHash> _entries;
    std::uint64_t _frame = 0;
};

} // namespace Engine::Sdl
