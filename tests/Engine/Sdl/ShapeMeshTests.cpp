#include "Engine/Sdl/ShapeMesh.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{
using Engine::Render::Rect;
using Engine::Sdl::ShapeMesh;

constexpr SDL_Color WHITE{255, 255, 255, 255};

struct BoundsCase
{
    const char* name;
    Rect rect;
    float radius;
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
    const auto firstVertices = mesh.Vertices().size();
    const auto firstIndices = mesh.Indices().size();
    mesh.AddRoundedRect({50, 50, 10, 10}, 0.0f, WHITE);
    for (std::size_t i = firstIndices; i < mesh.Indices().size(); ++i)
        EXPECT_GE(mesh.Indices()[i], static_cast<int>(firstVertices));
}

} // namespace
