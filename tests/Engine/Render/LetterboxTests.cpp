/*
 * Checks how Letterbox fits a fixed reference area into an output of another shape. It is scaled
 * evenly and centred, and points and rectangles are then converted between the two.
 */
#include "Engine/Render/Letterbox.h"

#include <gtest/gtest.h>

namespace
{
using Engine::Vec2;
using Engine::Render::Letterbox;
using Engine::Render::Rect;

constexpr float REF_W = 1080.0f;
constexpr float REF_H = 1920.0f;

struct FitCase
{
    // Also becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    float outputWidth;
    float outputHeight;
    float scale;
    Rect viewport;
};

class LetterboxFit : public testing::TestWithParam<FitCase>
{
};

TEST_P(LetterboxFit, ScalesUniformlyAndCentresTheReferenceArea)
{
    const FitCase& c = GetParam();
    const Letterbox box(c.outputWidth, c.outputHeight, REF_W, REF_H);
    EXPECT_FLOAT_EQ(box.Scale(), c.scale);
    EXPECT_FLOAT_EQ(box.Viewport().x, c.viewport.x);
    EXPECT_FLOAT_EQ(box.Viewport().y, c.viewport.y);
    EXPECT_FLOAT_EQ(box.Viewport().width, c.viewport.width);
    EXPECT_FLOAT_EQ(box.Viewport().height, c.viewport.height);
}

// The smaller of the two ratios wins. For 1920 x 1080 they are 1920/1080 = 1.78 and 1080/1920 =
// 0.5625; the width becomes 1080 * 0.5625 = 607.5, and each bar (1920 - 607.5) / 2 = 656.25.
INSTANTIATE_TEST_SUITE_P(
    Outputs, LetterboxFit,
    testing::Values(FitCase{"Exact", 1080, 1920, 1.0f, {0, 0, 1080, 1920}},
                    FitCase{"HalfSize", 540, 960, 0.5f, {0, 0, 540, 960}},
                    FitCase{"HighDensity", 2160, 3840, 2.0f, {0, 0, 2160, 3840}},
                    FitCase{"TallPhoneGetsBarsAboveAndBelow", 1080, 2400, 1.0f, {0, 240, 1080, 1920}},
                    FitCase{"LandscapeGetsBarsLeftAndRight", 1920, 1080, 0.5625f, {656.25f, 0, 607.5f, 1080}},
                    FitCase{"MinimisedWindowMapsToNothing", 0, 0, 0.0f, {0, 0, 0, 0}}),
    [](const testing::TestParamInfo<FitCase>& param) { return std::string(param.param.name); });

TEST(Letterbox, OutputAndReferenceVec2sRoundTripInsideTheViewport)
{
    const Letterbox box(1920, 1080, REF_W, REF_H);
    const Vec2 samples[] = {{0, 0}, {540, 960}, {1079, 1919}, {12.5f, 1800.25f}};
    for (const Vec2 p : samples)
    {
        const Vec2 out = box.ToOutput(p);
        EXPECT_TRUE(box.InsideReference(out)) << p.x << "," << p.y;
        const Vec2 back = box.ToReference(out);
        // Scaling there and back in float can lose the last digits, hence the tolerance.
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
}

TEST(Letterbox, Vec2sInTheBarsFallOutsideTheReferenceArea)
{
    const Letterbox box(1920, 1080, REF_W, REF_H);
    // One point in each bar, left and right. The conversion does not clamp: x = 10 becomes (10 -
    // 656.25) / 0.5625, about -1149.
    for (const Vec2 bar : {Vec2{10, 540}, Vec2{1910, 540}})
    {
        EXPECT_FALSE(box.InsideReference(bar));
        const Vec2 ref = box.ToReference(bar);
        EXPECT_TRUE(ref.x < 0 || ref.x >= REF_W);
    }
}

TEST(Letterbox, MapsRectanglesWithTheirSize)
{
    const Letterbox box(1080, 2400, REF_W, REF_H);
    // The scale is 1 and the upper bar 240 high, so y moves from 200 to 440 and the size stays.
    const Rect out = box.ToOutput(Rect{100, 200, 300, 400});
    EXPECT_EQ(out, (Rect{100, 440, 300, 400}));
}

TEST(Letterbox, RefusesAnEmptyReferenceArea)
{
    // The scale divides by the reference size, so zero is refused here, while an output of zero
    // size is accepted.
    EXPECT_THROW(Letterbox(100, 100, 0, REF_H), std::invalid_argument);
}

} // namespace
