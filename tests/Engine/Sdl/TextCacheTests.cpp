/*
 * Checks the textures TextCache makes against SDL_ttf's own measurements of the same fonts, opened
 * separately. The fixture sets up the libraries, a software renderer and a reference font, and its
 * tests cover single lines, wrapping, and bold kept apart from regular. The last test needs no
 * renderer: it only constructs caches with one font file missing and reads the error.
 */
#include "Engine/Sdl/SdlHandles.h"
#include "Engine/Sdl/SdlLibraries.h"
#include "Engine/Sdl/SdlRenderer.h"
#include "Engine/Sdl/TextCache.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
using Engine::Render::HorizontalAlignment;
using Engine::Sdl::TextCache;

// Shared by the reference fonts and the cache; the widths could not be compared at different
// sizes.
constexpr int PIXEL_SIZE = 24;

// A software renderer to make textures with, and the font measured on its own.
class TextCacheTest : public testing::Test
{
protected:
    TextCacheTest()
        : _surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGB888)),
          _renderer(SDL_CreateSoftwareRenderer(_surface.get())),
          _font(TTF_OpenFont(Engine::Sdl::RenderOptions::DEFAULT_FONT, PIXEL_SIZE))
    {
    }

    // A fatal assertion here keeps the test body from running with a null renderer or font.
    void SetUp() override
    {
        ASSERT_NE(_renderer, nullptr) << SDL_GetError();
        ASSERT_NE(_font, nullptr) << TTF_GetError();
    }

    int WidthOf(const std::string& line)
    {
        int width = 0;
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        EXPECT_EQ(TTF_SizeUTF8(_font.get(), line.c_str(), &width, nullptr), 0);
        return width;
    }

    TextCache::Texture Get(const std::string& text, int wrapWidth, HorizontalAlignment alignment)
    {
        return _cache.Get(*_renderer, text, PIXEL_SIZE, wrapWidth, alignment);
    }

    // Members are built in this order and destroyed in reverse: the libraries come before the font
    // is opened and outlast it, and the surface outlives the renderer drawing into it.
    Engine::Sdl::SdlLibraries _libraries;
    Engine::Sdl::SurfacePtr _surface;
    Engine::Sdl::RendererPtr _renderer;
    Engine::Sdl::FontPtr _font;
    // Last, so that it is destroyed while the renderer its textures were made with still exists.
    TextCache _cache{Engine::Sdl::RenderOptions::DEFAULT_FONT, Engine::Sdl::RenderOptions::BOLD_FONT};
};

TEST_F(TextCacheTest, ALineThatFitsIsAsWideAsItsGlyphsWhateverItsAlignment)
{
    const int glyphs = WidthOf("Level 7");
    ASSERT_LT(glyphs, 200);
    for (const auto alignment :
         {HorizontalAlignment::Left, HorizontalAlignment::Center, HorizontalAlignment::Right})
    {
        // No wrap width, an exact fit that must not wrap, and spare room that must not widen the
        // texture.
        for (const int wrapWidth : {0, glyphs, 500})
        {
            SCOPED_TRACE(testing::Message()
                         << "alignment " << static_cast<int>(alignment) << ", wrap width " << wrapWidth);
            const TextCache::Texture texture = Get("Level 7", wrapWidth, alignment);
            ASSERT_NE(texture.texture, nullptr);
            EXPECT_EQ(texture.width, glyphs);
            EXPECT_EQ(texture.height, TTF_FontHeight(_font.get()));
        }
    }
}

TEST_F(TextCacheTest, TextOfSeveralLinesOrTooWideWrapsWithinTheWidth)
{
    const int lineSkip = TTF_FontLineSkip(_font.get());
    const std::string sentence = "A sentence too long for one line";
    // Half the sentence's width forces at least two lines.
    const int wrapWidth = WidthOf(sentence) / 2;
    const TextCache::Texture wrapped = Get(sentence, wrapWidth, HorizontalAlignment::Center);
    ASSERT_NE(wrapped.texture, nullptr);
    EXPECT_LE(wrapped.width, wrapWidth);
    EXPECT_GE(wrapped.height, 2 * lineSkip);

    // Here the width is ample, so only the newline can break the text.
    const TextCache::Texture lines = Get("Two\nlines", 500, HorizontalAlignment::Left);
    ASSERT_NE(lines.texture, nullptr);
    EXPECT_GE(lines.height, 2 * lineSkip);
    EXPECT_LE(lines.width, 500);
}

// Bold text comes from the bold font, measured as SDL_ttf measures it there, and is kept apart from
// the same text in the regular font.
TEST_F(TextCacheTest, BoldTextIsDrawnInTheBoldFontAndCachedApartFromRegular)
{
    const Engine::Sdl::FontPtr bold(TTF_OpenFont(Engine::Sdl::RenderOptions::BOLD_FONT, PIXEL_SIZE));
    ASSERT_NE(bold, nullptr) << TTF_GetError();
    int boldWidth = 0;
    ASSERT_EQ(TTF_SizeUTF8(bold.get(), "Level 7", &boldWidth, nullptr), 0);
    // If both fonts gave the same width, the check on the bold texture's width could not tell
    // which one was used.
    ASSERT_NE(boldWidth, WidthOf("Level 7"));

    const TextCache::Texture regular = Get("Level 7", 0, HorizontalAlignment::Center);
    const TextCache::Texture heavy = _cache.Get(*_renderer, "Level 7", PIXEL_SIZE, 0, HorizontalAlignment::Center,
                                                Engine::Render::FontStyle::Bold);
    ASSERT_NE(heavy.texture, nullptr);
    EXPECT_EQ(regular.width, WidthOf("Level 7"));
    EXPECT_EQ(heavy.width, boldWidth);
    EXPECT_NE(heavy.texture, regular.texture);
    // One entry for each style; measuring with WidthOf bypasses the cache.
    EXPECT_EQ(_cache.Count(), 2u);
}

TEST(TextCacheFonts, EitherFontMissingFailsAtOnceNamingItsFile)
{
    const Engine::Sdl::SdlLibraries libraries(0);
    const std::string missing = "/no/such/folder/Missing-Bold.ttf";
    // Each font is missing in turn while the other is valid, so the constructor has to open both
    // without waiting for the first text.
    for (const bool boldMissing : {false, true})
    {
        SCOPED_TRACE(boldMissing ? "bold missing" : "regular missing");
        try
        {
            const TextCache cache(boldMissing ? Engine::Sdl::RenderOptions::DEFAULT_FONT : missing,
                                  boldMissing ? missing : Engine::Sdl::RenderOptions::BOLD_FONT);
            // Reached only if the constructor did not throw. The failure is not fatal, so the
            // other font is still tried.
            ADD_FAILURE() << "a missing font must fail";
        }
        catch (const std::exception& error)
        {
            EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
        }
    }
}

} // namespace
