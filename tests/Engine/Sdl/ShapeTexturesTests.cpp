/*
 * Checks anti-aliased shapes at three stages. First the coverage formula is compared with
 * SampledDiscCoverage, a brute-force count that shares no code with it. Then the alpha of each
 * texture is read back and compared with that formula. Last, whole frames of discs go through a
 * DrawList and a real renderer, and each disc's centre and radius are measured from its pixels
 * before those are compared with the sampled disc.
 */
#include "Engine/Render/Letterbox.h"
#include "Engine/Sdl/FrameCapture.h"
#include "Engine/Sdl/RenderedFrames.h"
#include "Engine/Sdl/ShapeTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <vector>

namespace
{
using namespace Engine::Render;
using Engine::Sdl::ShapeTextures;

// The share of the pixel at (`px`, `py`) inside the disc, sampled on a 16 x 16 grid.
float SampledDiscCoverage(int px, int py, float cx, float cy, float radius)
{
    // 256 samples in a pixel, so the result moves in steps of 1/256.
    constexpr int GRID = 16;
    int inside = 0;
    for (int j = 0; j < GRID; ++j)
        for (int i = 0; i < GRID; ++i)
        {
            // Samples lie at the centres of the grid's cells, from 1/32 to 31/32 of the pixel, so
            // none falls on the border between two pixels.
            const float x = static_cast<float>(px) + (static_cast<float>(i) + 0.5f) / GRID;
            const float y = static_cast<float>(py) + (static_cast<float>(j) + 0.5f) / GRID;
            inside += (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius ? 1 : 0;
        }
    return static_cast<float>(inside) / (GRID * GRID);
}

// The analytic coverage agrees with the covered area of pixels on straight edges, round corners and
// whole discs, at sizes from a few pixels up.
TEST(ShapeTextures, CoverageIsTheCoveredShareOfEachPixel)
{
    // Odd sides put the disc's centre in the middle of a pixel (2.5 for 5), even sides on a corner
    // between pixels (6 for 12).
    for (const int side : {5, 12, 31, 64, 200})
    {
        SCOPED_TRACE(testing::Message() << "disc " << side << " pixels across");
        // The disc fills its square, so half the side is its radius and both coordinates of its
        // centre.
        const float r = static_cast<float>(side) * 0.5f;
        float worst = 0.0f;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                worst = std::max(
                    worst, std::fabs(ShapeTextures::Coverage(static_cast<float>(x) + 0.5f,
                                                             static_cast<float>(y) + 0.5f, side, side, r) -
                                     SampledDiscCoverage(x, y, r, r, r)));
        // The limit is on the worst single pixel, not on an average that could hide a bad edge.
        EXPECT_LT(worst, 0.08f);
    }
    // A rectangle covers its pixels wholly, up to its edges; a corner's radius is at most half a side.
    EXPECT_FLOAT_EQ(ShapeTextures::Coverage(0.5f, 15.5f, 40, 30, 10.0f), 1.0f);
    // Radius 0 leaves the corner pixel whole.
    EXPECT_FLOAT_EQ(ShapeTextures::Coverage(39.5f, 0.5f, 40, 30, 0.0f), 1.0f);
    // The arc's centre is at (10, 10), about 13.4 from this pixel's centre and well beyond the
    // radius of 10, so nothing of the pixel is covered.
    EXPECT_FLOAT_EQ(ShapeTextures::Coverage(0.5f, 0.5f, 40, 30, 10.0f), 0.0f);
    // The shorter side is 30, so a radius of 500 must act as 15.
    EXPECT_FLOAT_EQ(ShapeTextures::Coverage(0.5f, 0.5f, 40, 30, 500.0f),
                    ShapeTextures::Coverage(0.5f, 0.5f, 40, 30, 15.0f));
}

// Each texel's opacity is the pixel's Coverage rounded to a byte, for discs, rounded rectangles and
// sharp or nearly sharp corners: skipping the pixels wholly inside or outside changes none of them.
TEST(ShapeTextures, TexturesHoldTheCoverageOfEveryPixel)
{
    struct Case
    {
        int width, height;
        float radius;
    };
    const Case cases[] = {{1, 1, 0.5f},   {3, 7, 1.25f},    {20, 20, 10.0f},  {57, 57, 28.5f}, {70, 70, 35.0f},
                          {216, 57, 12.75f}, {40, 30, 0.0f}, {40, 30, 0.25f},  {33, 90, 7.5f},  {300, 300, 150.0f},
                          {129, 64, 31.0f}};
    // As large as the largest case. A bigger one needs a bigger surface, or part of it could not
    // be read back.
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> target(
        SDL_CreateRGBSurfaceWithFormat(0, 300, 300, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    ASSERT_NE(target, nullptr);
    const std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(
        SDL_CreateSoftwareRenderer(target.get()), SDL_DestroyRenderer);
    ASSERT_NE(renderer, nullptr);
    // Declared after the renderer, so it is destroyed before the renderer its textures were made
    // with.
    ShapeTextures textures;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", radius " << c.radius);
        SDL_Texture* texture = textures.Get(*renderer, c.width, c.height, c.radius, {255, 255, 255, 255});
        ASSERT_NE(texture, nullptr);
        // Copies the texel's alpha as it is. Blending would mix it with what the case before left
        // on the surface.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        // The same size as the shape asked for, so that each texel lands on one pixel without
        // scaling.
        const SDL_Rect place{0, 0, c.width, c.height};
        ASSERT_EQ(SDL_RenderCopy(renderer.get(), texture, nullptr, &place), 0);
        std::vector<Uint32> pixels(static_cast<std::size_t>(c.width * c.height));
        ASSERT_EQ(SDL_RenderReadPixels(renderer.get(), &place, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                       c.width * 4),
                  0);
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
            {
                const float covered = ShapeTextures::Coverage(static_cast<float>(x) + 0.5f,
                                                              static_cast<float>(y) + 0.5f, c.width, c.height,
                                                              c.radius);
                // Rounded to the nearest byte: a coverage of 0.5 gives 127.5 and so 128.
                const auto alpha = static_cast<Uint32>(std::lround(covered * 255.0f));
                // Alpha is the top byte of an ARGB8888 pixel. Mismatches are counted so that a bad
                // texture gives one failure, not one for each pixel.
                wrong += pixels[static_cast<std::size_t>(y * c.width + x)] >> 24 == alpha ? 0 : 1;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// Runs the same measurements on the software and the OpenGL renderer; the parameter picks which
// one makes the frame.
class DiscPixels : public testing::TestWithParam<EngineTests::RendererKind>
{
};

// Discs of many sizes at fractional places, at window sizes from tiny to large, drawn white on black:
// each is where and as large as asked (to the pixel snap), every pixel its outline crosses is partly
// covered, and no pixel strays from the analytic disc by more than anti-aliasing noise: no facets.
TEST_P(DiscPixels, DiscsAreSmoothAtEveryScale)
{
    struct Size
    {
        int width, height;
    };
    const Size sizes[] = {{108, 192}, {388, 691}, {518, 921}, {540, 960}, {1080, 1920}, {1620, 2880}};
    const float diameters[] = {40.3f, 96.0f, 131.7f, 250.0f, 420.5f};
    Engine::Sdl::RenderOptions options;
    // Background and bars are both black and the discs white, so the red channel read back is the
    // disc's coverage.
    options.background = {0, 0, 0, 1};
    options.bars = {0, 0, 0, 1};
    int checked = 0;
    for (const Size size : sizes)
    {
        const auto frame = EngineTests::MakeFrame(GetParam(), size.width, size.height, options);
        if (!frame)
            GTEST_SKIP() << "no OpenGL renderer through SDL's offscreen driver";
        // Predicts where the frame puts each disc, by mapping the drawing's reference coordinates
        // to the window.
        const Letterbox box(static_cast<float>(size.width), static_cast<float>(size.height),
                            DrawList::REFERENCE_WIDTH, DrawList::REFERENCE_HEIGHT);
        DrawList list;
        std::vector<Rect> discs;
        for (std::size_t i = 0; i < std::size(diameters); ++i)
        {
            const float d = diameters[i];
            // Two columns 520 apart and rows 460 apart, both more than the largest diameter, so no
            // discs overlap. The fifth, with i = 4, goes to column 0 of row 2, at (30.37, 960.29).
            discs.push_back({30.37f + 520.0f * static_cast<float>(i % 2),
                             40.29f + 460.0f * static_cast<float>(i / 2), d, d});
            DrawItem item;
            item.shape = Shape::Circle;
            item.rect = discs.back();
            item.color = {1, 1, 1, 1};
            list.Add(item);
        }
        frame->Draw(list);

        for (const Rect& disc : discs)
        {
            const Rect out = box.ToOutput(disc);
            const float radius = out.width * 0.5f;
            // Smaller discs are left out, and are not counted in `checked` either.
            if (radius < 3.0f)
                continue;
            SCOPED_TRACE(testing::Message() << size.width << " x " << size.height << ", a disc of radius "
                                            << radius << " pixels");
            // Two pixels of margin on each side keep the whole soft edge in the sums even when the
            // disc is snapped to a pixel. `right` and `bottom` are exclusive.
            const int left = static_cast<int>(std::floor(out.x)) - 2;
            const int top = static_cast<int>(std::floor(out.y)) - 2;
            const int right = static_cast<int>(std::ceil(out.x + out.width)) + 2;
            const int bottom = static_cast<int>(std::ceil(out.y + out.height)) + 2;
            // Summed coverage is the disc's area, and the sums weighted by pixel centres give its
            // centroid. The radius follows from area = pi * r * r: an area of 314.16 gives 10. If
            // nothing was drawn, 0 / 0 gives a NaN and the checks on the centre fail.
            double area = 0, sumX = 0, sumY = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x)
                {
                    const float a = frame->Red(x, y);
                    area += a;
                    sumX += a * (x + 0.5);
                    sumY += a * (y + 0.5);
                }
            const auto cx = static_cast<float>(sumX / area);
            const auto cy = static_cast<float>(sumY / area);
            const auto drawnRadius = static_cast<float>(std::sqrt(area / std::numbers::pi));
            const Engine::Vec2 centre = out.Center();
            // Half a pixel for the snap, and a little for measuring.
            EXPECT_NEAR(cx, centre.x, 0.55f) << "in its place";
            EXPECT_NEAR(cy, centre.y, 0.55f) << "in its place";
            EXPECT_NEAR(drawnRadius, radius, 0.3f) << "as large as asked";

            float worst = 0.0f;
            int partial = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x)
                {
                    const float a = frame->Red(x, y);
                    // Compared with the measured centre and radius, not those asked for, so that a
                    // snapped disc is judged on its outline alone.
                    worst = std::max(worst, std::fabs(a - SampledDiscCoverage(x, y, cx, cy, drawnRadius)));
                    partial += a > 0.02f && a < 0.98f ? 1 : 0;
                }
            EXPECT_LT(worst, 0.1f) << "no pixel strays from the analytic disc";
            // At least 60 % of the circumference in pixels: a radius of 10 has an outline of 62.8
            // and needs more than 37 partial pixels. A hard-edged disc would have none.
            EXPECT_GT(partial, static_cast<int>(2.0f * std::numbers::pi_v<float> * radius * 0.6f))
                << "the pixels along the outline are partly covered";
            ++checked;
        }
    }
    // At most 6 sizes x 5 diameters = 30 discs are measured. The floor keeps the skip for small
    // radii from quietly emptying the test.
    EXPECT_GT(checked, 20);
}

INSTANTIATE_TEST_SUITE_P(Renderers, DiscPixels,
                         testing::Values(EngineTests::RendererKind::Software,
                                         EngineTests::RendererKind::OpenGl),
                         [](const auto& info) { return EngineTests::NameOf(info.param); });

} // namespace
