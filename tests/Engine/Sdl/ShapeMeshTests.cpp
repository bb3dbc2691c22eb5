/*
 * Checks the triangles that ShapeMesh builds for plain rectangles, rounded rectangles and circles.
 * The first tests read vertices and indices directly: how far a shape's feather reaches, which
 * shapes add nothing, and how several shapes share one vertex list. The last test renders
 * overlapping shapes through DrawnPixels twice, once in a single blended call and once run by run,
 * and expects identical pixels.
 */
#include "Engine/Sdl/ShapeMesh.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
using Engine::Render::Rect;
using Engine::Sdl::ShapeMesh;

constexpr SDL_Color WHITE{255, 255, 255, 255};

struct BoundsCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    Rect rect;
    float radius;
    // False for the rectangle whose edges lie on whole pixels: its left edge is expected at
    // exactly 10 and its bottom at 70, not at 9.5 and 70.5.
    bool feathered = true;
};

class ShapeMeshBounds : public testing::TestWithParam<BoundsCase>
{
};

// The feather straddles the outline: no vertex lies more than half a pixel outside it, whatever the
// radius asked for, and feathered shapes of a pixel or more reach exactly that far.
TEST_P(ShapeMeshBounds, StaysWithinHalfAPixelOfTheRectangle)
{
    const BoundsCase& c = GetParam();
    ShapeMesh mesh;
    mesh.AddRoundedRect(c.rect, c.radius, WHITE);
    ASSERT_FALSE(mesh.Empty());
    // The limits start inside out so that the first vertex replaces them all. With no vertices the
    // four bounds below would hold trivially, hence the check for an empty mesh first.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const SDL_Vertex& v : mesh.Vertices())
    {
        minX = std::min(minX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxX = std::max(maxX, v.position.x);
        maxY = std::max(maxY, v.position.y);
    }
    constexpr float EPS = 1e-3f;
    EXPECT_GE(minX, c.rect.x - 0.5f - EPS);
    EXPECT_GE(minY, c.rect.y - 0.5f - EPS);
    EXPECT_LE(maxX, c.rect.x + c.rect.width + 0.5f + EPS);
    EXPECT_LE(maxY, c.rect.y + c.rect.height + 0.5f + EPS);
    // The half-pixel shape is held only to the outer limits above. For the fractional rectangle
    // the feather must put the left edge at 10.25 - 0.5 = 9.75 and the bottom at 20 + 50 + 0.5 =
    // 70.5.
    if (c.feathered && c.rect.width >= 1.0f && c.rect.height >= 1.0f)
    {
        EXPECT_NEAR(minX, c.rect.x - 0.5f, EPS);
        EXPECT_NEAR(maxY, c.rect.y + c.rect.height + 0.5f, EPS);
    }
    if (!c.feathered)
    {
        EXPECT_NEAR(minX, c.rect.x, EPS);
        EXPECT_NEAR(maxY, c.rect.y + c.rect.height, EPS);
    }
    for (const int index : mesh.Indices())
    {
        ASSERT_GE(index, 0);
        ASSERT_LT(index, static_cast<int>(mesh.Vertices().size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeMeshBounds,
                         testing::Values(BoundsCase{"FractionalRectangle", {10.25f, 20, 100, 50}, 0.0f},
                                         BoundsCase{"WholePixelRectangle", {10, 20, 100, 50}, 0.0f, false},
                                         BoundsCase{"Rounded", {10, 20, 100, 50}, 12.0f},
                                         BoundsCase{"RadiusLargerThanTheShortSide", {0, 0, 100, 40}, 500.0f},
                                         BoundsCase{"Circle", {5, 5, 64, 64}, 32.0f},
                                         BoundsCase{"SmallerThanAPixel", {3, 3, 0.5f, 0.5f}, 0.0f}),
                         [](const testing::TestParamInfo<BoundsCase>& param)
                         { return std::string(param.param.name); });

TEST(ShapeMesh, AddsNothingForEmptyOrTransparentShapes)
{
    ShapeMesh mesh;
    // One reason for each call: no width, a negative height, and a colour with zero alpha.
    mesh.AddRoundedRect({0, 0, 0, 10}, 0.0f, WHITE);
    mesh.AddRoundedRect({0, 0, 10, -1}, 0.0f, WHITE);
    mesh.AddRoundedRect({0, 0, 10, 10}, 0.0f, SDL_Color{255, 255, 255, 0});
    EXPECT_TRUE(mesh.Empty());
    EXPECT_TRUE(mesh.Vertices().empty());
}

TEST(ShapeMesh, AppendsShapesWithIndicesIntoTheirOwnVertices)
{
    ShapeMesh mesh;
    mesh.AddRoundedRect({0, 0, 10, 10}, 0.0f, WHITE);
    // The sizes after the first shape mark where the second begins. Indices count from the start
    // of the shared vertex list, so the second shape's must be offset by the vertices already
    // there.
    const auto firstVertices = mesh.Vertices().size();
    const auto firstIndices = mesh.Indices().size();
    mesh.AddRoundedRect({50, 50, 10, 10}, 0.0f, WHITE);
    for (std::size_t i = firstIndices; i < mesh.Indices().size(); ++i)
        EXPECT_GE(mesh.Indices()[i], static_cast<int>(firstVertices));
}

} // namespace

namespace
{

// `mesh` drawn by SDL's software renderer into a fresh surface of `format` over a pattern of
// half-transparent stripes, as ARGB: in one blended call, or run by run with the opaque runs written
// unblended.
std::vector<Uint32> DrawnPixels(const ShapeMesh& mesh, Uint32 format, bool byRuns)
{
    constexpr int SIDE = 160;
    // Declared before the renderer that draws into it, and so freed after it.
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, SIDE, SIDE, 32, format), SDL_FreeSurface);
    const std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(
        SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer);
    // An empty result tells the caller that nothing could be drawn.
    if (!renderer)
        return {};
    SDL_Renderer* r = renderer.get();
    SDL_SetRenderDrawColor(r, 30, 60, 90, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    // Stripes three pixels wide, seven apart and each of its own red, so that a pixel overwritten
    // where it should have been blended differs from its blended value.
    for (int x = 0; x < SIDE; x += 7)
    {
        SDL_SetRenderDrawColor(r, static_cast<Uint8>(x), 200, 40, 140);
        const SDL_Rect stripe{x, 0, 3, SIDE};
        SDL_RenderFillRect(r, &stripe);
    }
    const auto& vertices = mesh.Vertices();
    const auto& indices = mesh.Indices();
    std::size_t begin = 0;
    for (const ShapeMesh::Run& run : mesh.Runs())
    {
        const bool unblended = byRuns && run.opaque;
        // A run stores only its exclusive end; it begins where the one before it ended. Runs
        // ending at 6 and 18 draw indices 0 to 5 and 6 to 17. Without runs, the first pass takes
        // all indices and the loop stops.
        const std::size_t end = byRuns ? run.end : indices.size();
        // Geometry without a texture is drawn with the renderer's draw blend mode, so it has to be
        // set before each call.
        SDL_SetRenderDrawBlendMode(r, unblended ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(r, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data() + begin,
                           static_cast<int>(end - begin));
        begin = end;
        if (!byRuns)
            break;
    }
    std::vector<Uint32> pixels(SIDE * SIDE);
    // As shown: the padding byte of a format without alpha is no part of a pixel.
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), SIDE * 4);
    return pixels;
}

} // namespace

// The runs cover every index in order, and writing the opaque ones unblended leaves every pixel as
// blending them would: fractional rectangles, rounded shapes, overlapping and see-through ones.
TEST(ShapeMesh, OpaqueRunsDrawTheSamePixelsUnblended)
{
    ShapeMesh mesh;
    // Reaches far beyond the 160-pixel surface, so clipped triangles are compared as well.
    mesh.AddRoundedRect({-0.5f, 0.11f, 389.0f, 690.78f}, 0.0f, SDL_Color{28, 35, 51, 255});
    mesh.AddRoundedRect({10.25f, 20.6f, 100.3f, 50.2f}, 0.0f, SDL_Color{200, 10, 10, 255});
    mesh.AddRoundedRect({30.5f, 40.5f, 90.0f, 70.0f}, 14.3f, SDL_Color{10, 220, 30, 128});
    mesh.AddRoundedRect({50.7f, 60.2f, 80.1f, 80.1f}, 40.05f, SDL_Color{250, 250, 5, 255});
    mesh.AddRoundedRect({3.3f, 120.4f, 150.2f, 30.6f}, 6.0f, SDL_Color{90, 90, 250, 255});
    mesh.AddRoundedRect({5, 5, 20, 20}, 0.0f, SDL_Color{1, 2, 3, 255});

    ASSERT_FALSE(mesh.Runs().empty());
    EXPECT_EQ(mesh.Runs().back().end, mesh.Indices().size());
    for (std::size_t i = 1; i < mesh.Runs().size(); ++i)
    {
        // Strictly rising ends also rule out an empty run.
        EXPECT_LT(mesh.Runs()[i - 1].end, mesh.Runs()[i].end);
        EXPECT_NE(mesh.Runs()[i - 1].opaque, mesh.Runs()[i].opaque) << "neighbouring runs of a kind are one";
    }
    // Without an opaque run both drawings would blend everything, and the comparison below would
    // prove nothing.
    EXPECT_TRUE(std::any_of(mesh.Runs().begin(), mesh.Runs().end(), [](const auto& run) { return run.opaque; }));

    for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888})
    {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        const std::vector<Uint32> blended = DrawnPixels(mesh, format, false);
        // Two failed drawings would be equal too, both being empty.
        ASSERT_FALSE(blended.empty());
        EXPECT_EQ(DrawnPixels(mesh, format, true), blended);
    }
}
