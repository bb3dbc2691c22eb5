/*
 * Draws small lists of shapes, text and pictures through FrameCapture and checks the pixels that
 * come out. Most tests go through SaveAndLoad, which captures a frame, writes it as a PNG into the
 * test's own folder, loads it again and converts it to one fixed byte layout; PixelAt then reads
 * single pixels and ExpectNear compares them within a tolerance. That folder is also the content
 * root, so a picture has to be written there before a frame uses it. The alignment test reads the
 * rendered surface directly, and the last tests check that errors name the file concerned.
 */
#include "Engine/Render/Letterbox.h"
#include "Engine/Sdl/FrameCapture.h"
#include "Engine/Sdl/SdlHandles.h"

#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace
{
using namespace Engine::Render;
using Engine::Color;
using Engine::Sdl::FrameCapture;
using Engine::Sdl::RenderOptions;
using Engine::Sdl::SurfacePtr;

// One pixel's channels, 0 to 255, in the order PixelAt reads them from memory.
struct Rgba
{
    int r, g, b, a;
};

// A 108 x 192 frame: one output pixel is ten reference units.
constexpr int WIDTH = 108;
constexpr int HEIGHT = 192;
// Opaque black, so a pixel that no shape touches reads 0, 0, 0 and half-transparent blue over it
// reads 128 in blue alone.
const Color BACKGROUND{0.0f, 0.0f, 0.0f, 1.0f};

class FrameCaptureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The test's name is part of the path, so different tests running at once in separate
        // processes do not share or delete each other's files.
        _folder = std::filesystem::temp_directory_path() /
                  ("huestack_capture_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "_" + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_folder);
    }

    // GoogleTest also runs this after a failed ASSERT, so the folder goes away whether or not the
    // test got to its end.
    void TearDown() override { std::filesystem::remove_all(_folder); }

    // Picture names in a draw list are looked up under contentRoot, here the same folder the tests
    // write to.
    RenderOptions Options() const
    {
        RenderOptions options;
        options.background = BACKGROUND;
        options.contentRoot = _folder;
        return options;
    }

    // Saves `list` to a PNG file and reads it back as RGBA.
    SurfacePtr SaveAndLoad(const DrawList& list, int width = WIDTH, int height = HEIGHT)
    {
        FrameCapture capture(width, height, Options());
        const auto file = _folder / "frame.png";
        capture.SavePng(list, file);
        SurfacePtr loaded(IMG_Load(file.string().c_str()));
        // The ASSERT macros only work in functions returning void, so this one merely records the
        // failure; callers assert on the returned pointer before they read pixels.
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        // RGBA32 means the bytes r, g, b, a in memory on either endianness, which PixelAt depends
        // on; the loaded PNG may have another layout.
        return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }

    // Needs a surface with four bytes a pixel in RGBA order, and x and y inside it: nothing is
    // checked here.
    static Rgba PixelAt(const SDL_Surface& surface, int x, int y)
    {
        // Rows are stepped by pitch, which counts bytes and may exceed width * 4 when rows are
        // padded.
        const auto* row = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    // `rect` is left, top, width, height in reference units; fields not set here keep DrawItem's
    // defaults.
    static DrawItem Filled(Shape shape, Rect rect, Color color)
    {
        DrawItem item;
        item.shape = shape;
        item.rect = rect;
        item.color = color;
        return item;
    }

    std::filesystem::path _folder;
};

// Alpha is not compared, so the fourth number of `expected` has no effect. The checks are not
// fatal: one run reports each channel and each sampled pixel that is off.
void ExpectNear(Rgba actual, Rgba expected, int tolerance, const char* where)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
}

TEST_F(FrameCaptureTest, SavesAPngWhosePixelsShowTheShapesInOrderWithBlending)
{
    DrawList list;
    list.Add(Filled(Shape::Rectangle, {0, 0, 540, 960}, {1, 0, 0, 1})); // red top-left quarter
    // Covers pixels 27 to 81 across and 48 to 144 down, so it overlaps the red quarter (0 to 54, 0
    // to 96) only in part. The samples below take one pixel from the overlap and one from beside
    // it.
    list.Add(
        Filled(Shape::Rectangle, {270, 480, 540, 960}, {0, 0, 1, 0.5f})); // half-transparent blue over it
    list.Add(Filled(Shape::Circle, {540, 960, 400, 400}, {0, 1, 0, 1}));  // green disc, centre (74, 116)
    list.Add(Filled(Shape::RoundedRectangle, {0, 1500, 1080, 400}, {1, 1, 1, 1})); // white bar
    const SurfacePtr frame = SaveAndLoad(list);
    ASSERT_NE(frame, nullptr);

    ExpectNear(PixelAt(*frame, 10, 10), {255, 0, 0, 255}, 2, "red alone");
    // Half of 255 is 127.5 for the red kept and for the blue added; the tolerance of 3 leaves room
    // for rounding in the blend. Drawn in the other order, this pixel would be pure red.
    ExpectNear(PixelAt(*frame, 40, 70), {128, 0, 128, 255}, 3, "blue blended over red");
    ExpectNear(PixelAt(*frame, 70, 60), {0, 0, 128, 255}, 3, "blue blended over the background");
    ExpectNear(PixelAt(*frame, 74, 116), {0, 255, 0, 255}, 2, "disc centre");
    // Right of the blue, which ends at 81, and of the disc, which ends at 94, and above the bar,
    // which starts at row 150.
    ExpectNear(PixelAt(*frame, 100, 100), {0, 0, 0, 255}, 2, "background outside every shape");
    ExpectNear(PixelAt(*frame, 54, 170), {255, 255, 255, 255}, 2, "bar");
}

TEST_F(FrameCaptureTest, FeathersTheEdgeOfACircle)
{
    DrawList list;
    // A disc of radius 20 pixels centred on a pixel corner, so the edge crosses pixels at angles.
    list.Add(Filled(Shape::Circle, {340, 760, 400, 400}, {1, 1, 1, 1}));
    const SurfacePtr frame = SaveAndLoad(list);
    ASSERT_NE(frame, nullptr);

    // The centre is at (54, 96), the outline 20 pixels out. Pixel centres lie at half pixels: along
    // the row just above the centre line, 18.5 is inside and 20.5 outside; the outline crosses the
    // pixel whose centre is (14.5, 13.5) from the centre, 19.8 out, covering some 70 % of it.
    const int row = 95; // pixel centre 0.5 above the centre line
    EXPECT_GT(PixelAt(*frame, 54 + 18, row).r, 240);
    const int edge = PixelAt(*frame, 54 + 14, 96 + 13).r;
    // 70 % of 255 is about 179, between the two bounds. An edge without feathering would give 0 or
    // 255 and break one of them.
    EXPECT_GT(edge, 60) << "the outline pixel is partly covered";
    EXPECT_LT(edge, 195) << "the outline pixel is partly covered";
    EXPECT_LT(PixelAt(*frame, 54 + 20, row).r, 10);
    // This pixel centre is (15.5, 15.5) from the middle, 21.9 out: beyond the radius of 20, yet
    // inside the 40 pixel square that bounds the disc.
    EXPECT_LT(PixelAt(*frame, 54 + 15, 96 + 15).r, 10) << "the corner of the square around the disc is empty";
}

TEST_F(FrameCaptureTest, DrawsShapesLargerThanAnyTextureAsOutlines)
{
    // A disc 20000 pixels across centred on the frame covers it; a bar as wide crosses its top.
    DrawList list;
    // In reference units; at ten units a pixel this is 20000 pixels.
    const float side = 2.0e5f;
    list.Add(Filled(Shape::Circle, {540 - side / 2, 960 - side / 2, side, side}, {0, 1, 0, 1}));
    // 100 units high, so it fills rows 0 to 9 and the sample at row 5 is in its middle. It comes
    // after the disc and must cover it there.
    list.Add(Filled(Shape::RoundedRectangle, {540 - side / 2, 0, side, 100}, {1, 0, 0, 1}));
    const SurfacePtr frame = SaveAndLoad(list);
    ASSERT_NE(frame, nullptr);

    ExpectNear(PixelAt(*frame, 54, 96), {0, 255, 0, 255}, 2, "inside the disc");
    ExpectNear(PixelAt(*frame, 54, 5), {255, 0, 0, 255}, 2, "inside the bar");
}

TEST_F(FrameCaptureTest, AShapeBeyondAnyScreenNeitherFailsNorStopsTheFrame)
{
    DrawList list;
    // 1.0e8 pixels across. Floats of this size are 32 apart, so the offsets of 540 and 960 survive
    // only roughly; no pixel of the disc itself is checked.
    list.Add(Filled(Shape::Circle, {540 - 5.0e8f, 960 - 5.0e8f, 1.0e9f, 1.0e9f}, {0, 1, 0, 1}));
    list.Add(Filled(Shape::Rectangle, {0, 0, 100, 100}, {1, 0, 0, 1}));
    const SurfacePtr frame = SaveAndLoad(list);
    ASSERT_NE(frame, nullptr);

    // The red square covers the first 10 x 10 pixels. Finding it shows that the items after the
    // huge disc were still drawn.
    ExpectNear(PixelAt(*frame, 5, 5), {255, 0, 0, 255}, 2, "the shape drawn after it");
}

TEST_F(FrameCaptureTest, DrawsTextInItsColourInsideItsRectangle)
{
    DrawList list;
    DrawItem text;
    text.kind = DrawKind::Text;
    text.text = "WIN\nWIN";
    // 20 output pixels, so two lines fit well within the rectangle's 96 rows.
    text.fontSize = 200;
    text.rect = {0, 0, 1080, 960};
    text.color = {1, 1, 0, 1};
    text.vertical = VerticalAlignment::Top;
    list.Add(text);
    const SurfacePtr frame = SaveAndLoad(list);
    ASSERT_NE(frame, nullptr);

    // Counted apart for the rows above and below 96, the bottom edge of the text's rectangle.
    int yellowTop = 0;
    int yellowBottom = 0;
    for (int y = 0; y < HEIGHT; ++y)
    {
        for (int x = 0; x < WIDTH; ++x)
        {
            const Rgba p = PixelAt(*frame, x, y);
            if (p.r > 200 && p.g > 200 && p.b < 50)
                (y < 96 ? yellowTop : yellowBottom)++;
            // Yellow and the black background both have no blue, and neither has any blend of the
            // two on a glyph's edge, so this holds for the whole frame.
            EXPECT_LT(p.b, 50) << "no other colour at " << x << "," << y;
        }
    }
    EXPECT_GT(yellowTop, 20) << "two lines of text at the top half";
    EXPECT_EQ(yellowBottom, 0) << "text stays in its top-aligned rectangle";
}

// Where one line of text lands inside its rectangle for each alignment, read from the pixels.
TEST_F(FrameCaptureTest, AlignsALineOfTextInsideItsRectangle)
{
    // In output pixels; right and bottom are exclusive.
    struct Box
    {
        int left, top, right, bottom;
    };
    const HorizontalAlignment horizontals[] = {HorizontalAlignment::Left, HorizontalAlignment::Center,
                                               HorizontalAlignment::Right};
    const VerticalAlignment verticals[] = {VerticalAlignment::Top, VerticalAlignment::Middle,
                                           VerticalAlignment::Bottom};
    // At 540 x 960 one output pixel is two reference units: a grid of 160 x 200 pixel boxes, one per
    // alignment, and a font of 30 pixels.
    const auto boxAt = [](int column, int row) {
        // Neighbouring boxes are 20 pixels apart across and 100 down. The scan below reaches 10
        // and 20 pixels past a box, so it meets neither a neighbour's text nor the frame's edge:
        // column 0 is scanned up to 180 and column 1 starts at 190.
        return Box{10 + 180 * column, 40 + 300 * row, 170 + 180 * column, 240 + 300 * row};
    };
    DrawList list;
    for (int column = 0; column < 3; ++column)
    {
        for (int row = 0; row < 3; ++row)
        {
            const Box box = boxAt(column, row);
            DrawItem text;
            text.kind = DrawKind::Text;
            text.text = "Level 7";
            text.fontSize = 60;
            // Twice the pixel box, since the draw list takes reference units.
            text.rect = {2.0f * box.left, 2.0f * box.top, 2.0f * (box.right - box.left),
                         2.0f * (box.bottom - box.top)};
            text.color = {1, 1, 0, 1};
            text.horizontal = horizontals[column];
            text.vertical = verticals[row];
            list.Add(text);
        }
    }
    FrameCapture capture(540, 960, Options());
    const SDL_Surface& frame = capture.Render(list);
    // redAt reads whole 32-bit pixels and takes red from bits 16 to 23, which is only right for
    // this format; any other ends the test here.
    ASSERT_EQ(frame.format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGB888));
    // Red is 255 in the yellow text and 0 in the background, so this channel alone tells ink from
    // empty. The pitch is in bytes, hence the division by 4.
    const auto redAt = [&frame](int x, int y)
    { return (static_cast<const Uint32*>(frame.pixels)[y * frame.pitch / 4 + x] >> 16) & 0xff; };

    for (int column = 0; column < 3; ++column)
    {
        for (int row = 0; row < 3; ++row)
        {
            SCOPED_TRACE(testing::Message() << "column " << column << ", row " << row);
            const Box box = boxAt(column, row);
            // Starts inside out, with left at the box's right edge and so on, so the first ink
            // pixel sets all four sides through min and max. Without ink, right stays below left
            // and the ASSERT below fails.
            Box ink{box.right, box.bottom, box.left, box.top};
            int outside = 0;
            for (int y = box.top - 20; y < box.bottom + 20; ++y)
            {
                for (int x = box.left - 10; x < box.right + 10; ++x)
                {
                    // Pixels at most about half covered do not count, so faint glyph edges cannot
                    // widen the ink box.
                    if (redAt(x, y) <= 128)
                        continue;
                    if (x < box.left || x >= box.right || y < box.top || y >= box.bottom)
                        ++outside;
                    // The + 1 keeps right and bottom exclusive, as in `box`, so that the two can
                    // be compared directly.
                    ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                           std::max(ink.bottom, y + 1)};
                }
            }
            EXPECT_EQ(outside, 0) << "the text stays inside its rectangle";
            ASSERT_GT(ink.right, ink.left) << "the text is drawn";
            switch (horizontals[column])
            {
            case HorizontalAlignment::Left:
                // A few pixels are allowed because a glyph's ink need not start exactly where its
                // advance does.
                EXPECT_LE(ink.left, box.left + 4) << "starts at the left edge";
                break;
            case HorizontalAlignment::Center:
                // The midpoint of exclusive bounds: column 0 runs from 10 to 170, so its ink must
                // centre on 90, give or take 2.
                EXPECT_NEAR((ink.left + ink.right) * 0.5, (box.left + box.right) * 0.5, 2) << "centred";
                break;
            case HorizontalAlignment::Right:
                EXPECT_GE(ink.right, box.right - 4) << "ends at the right edge";
                break;
            }
            // The line box is the font's height (35 pixels at 30); capitals fill its upper part.
            switch (verticals[row])
            {
            case VerticalAlignment::Top:
                EXPECT_LE(ink.top, box.top + 10) << "at the top";
                break;
            case VerticalAlignment::Middle:
                EXPECT_NEAR((ink.top + ink.bottom) * 0.5, (box.top + box.bottom) * 0.5, 6) << "in the middle";
                break;
            case VerticalAlignment::Bottom:
                // In the last row the box ends at 840, so the ink has to reach 828 or lower.
                EXPECT_GE(ink.bottom, box.bottom - 12) << "at the bottom";
                break;
            }
        }
    }
}

TEST_F(FrameCaptureTest, TextWithoutVisibleGlyphsDrawsNothingAndTheFrameGoesOn)
{
    // SDL_ttf refuses to render text whose lines all measure zero width.
    const char* const texts[] = {"\n\n", "\n\n\n", "\xe2\x80\x8b", "\xe2\x80\x8b\n\xe2\x80\x8b"};
    for (const char* blank : texts)
    {
        for (const float width : {0.0f, 1080.0f}) // unwrapped, and wrapped to the rectangle
        {
            // Gives the length in bytes, as the text itself would show nothing in the message.
            SCOPED_TRACE(testing::Message()
                         << "text of " << std::string(blank).size() << " bytes, width " << width);
            DrawList list;
            DrawItem text;
            text.kind = DrawKind::Text;
            text.text = blank;
            text.fontSize = 100;
            text.rect = {0, 0, width, 960};
            text.color = {1, 1, 1, 1};
            list.Add(text);
            list.Add(Filled(Shape::Rectangle, {0, 960, 1080, 960}, {0, 1, 0, 1})); // drawn after it
            const SurfacePtr frame = SaveAndLoad(list);
            ASSERT_NE(frame, nullptr);
            ExpectNear(PixelAt(*frame, 54, 40), {0, 0, 0, 255}, 2, "nothing where the text is");
            // The green rectangle fills rows 96 to 191. It is missing here if the blank text ends
            // the frame early.
            ExpectNear(PixelAt(*frame, 54, 150), {0, 255, 0, 255}, 2, "what follows is drawn");
        }
    }
}

TEST_F(FrameCaptureTest, FillsTheBarsOutsideTheReferenceArea)
{
    DrawList list;
    list.Add(Filled(Shape::Rectangle, {0, 0, 1080, 1920}, {1, 1, 1, 1}));
    // The height limits the scale to 0.1, so the area spans columns 96 to 204 and both bars are 96
    // wide. Their colour is left at the RenderOptions default, which must come out black.
    const SurfacePtr frame = SaveAndLoad(list, 300, 192); // the reference area is 108 wide, centred
    ASSERT_NE(frame, nullptr);
    ExpectNear(PixelAt(*frame, 150, 96), {255, 255, 255, 255}, 2, "inside");
    ExpectNear(PixelAt(*frame, 10, 96), {0, 0, 0, 255}, 2, "left bar");
    ExpectNear(PixelAt(*frame, 290, 96), {0, 0, 0, 255}, 2, "right bar");
}

// The reference area keeps the background and whatever lies outside it the bar colour, for every
// shape of output; a translucent background shows over the bars.
TEST_F(FrameCaptureTest, PaintsTheBackgroundInsideAndTheBarsOutsideForEveryOutputShape)
{
    // One output size and background opacity, with the colour expected inside the reference area;
    // the bars are red in each case.
    struct Case
    {
        int width, height;
        float backgroundAlpha;
        Rgba inside;
    };
    const Rgba blue{0, 0, 255, 255};
    // 301 x 193 scales by 193 / 1920, which makes the area 108.56 pixels wide and starts it at
    // 96.22, between two pixels. In the cases with alpha 0.5, blue over the red bar colour gives
    // 127.5 of each.
    const Case cases[] = {
        {108, 192, 1.0f, blue}, // no bars
        {300, 192, 1.0f, blue}, // bars left and right
        {108, 400, 1.0f, blue}, // bars above and below
        {301, 193, 1.0f, blue}, // bars on fractional pixels
        {108, 192, 0.5f, {128, 0, 128, 255}},
        {300, 192, 0.5f, {128, 0, 128, 255}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.width << " x " << c.height << ", background alpha " << c.backgroundAlpha);
        RenderOptions options = Options();
        options.background = {0, 0, 1, c.backgroundAlpha};
        options.bars = {1, 0, 0, 1};
        FrameCapture capture(c.width, c.height, options);
        const auto file = _folder / "bars.png";
        // An empty list leaves only the background and the bars in the frame. SaveAndLoad is not
        // used because it takes its options from Options().
        capture.SavePng(DrawList{}, file);
        SurfacePtr loaded(IMG_Load(file.string().c_str()));
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SurfacePtr frame(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));

        // The expected border comes from Letterbox itself, so this checks where the colours are
        // painted against its viewport, not the viewport's own arithmetic.
        const Letterbox box(static_cast<float>(c.width), static_cast<float>(c.height),
                            DrawList::REFERENCE_WIDTH, DrawList::REFERENCE_HEIGHT);
        const Rect view = box.Viewport();
        // Mismatches are counted, so a failing case reports one number and not a message for each
        // of up to 58093 pixels.
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
        {
            for (int x = 0; x < c.width; ++x)
            {
                // The pixel's centre, since the viewport's border may lie at a fraction of a
                // pixel.
                const float px = static_cast<float>(x) + 0.5f;
                const float py = static_cast<float>(y) + 0.5f;
                const bool inside =
                    px > view.x && px < view.x + view.width && py > view.y && py < view.y + view.height;
                // Tests the distance to the four border lines, extended across the whole frame.
                // Without bars the lines are the frame's own edges, and the outermost ring of
                // pixels is skipped.
                const bool edge = std::abs(px - view.x) < 1 || std::abs(px - view.x - view.width) < 1 ||
                                  std::abs(py - view.y) < 1 || std::abs(py - view.y - view.height) < 1;
                if (edge)
                    continue; // a pixel the border crosses may go either way
                const Rgba expected = inside ? c.inside : Rgba{255, 0, 0, 255};
                const Rgba actual = PixelAt(*frame, x, y);
                if (std::abs(actual.r - expected.r) > 2 || std::abs(actual.g - expected.g) > 2 ||
                    std::abs(actual.b - expected.b) > 2)
                    ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(FrameCaptureTest, TintsAPictureFromTheContentFolder)
{
    SurfacePtr white(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32));
    // Every pixel is opaque white, so multiplying by the tint gives the tint itself.
    SDL_FillRect(white.get(), nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
    ASSERT_EQ(IMG_SavePNG(white.get(), (_folder / "white.png").string().c_str()), 0);

    DrawList list;
    // Without red, so an untinted white picture would fail the check. It fills rows 0 to 95,
    // stretched from 4 x 4 pixels.
    DrawItem picture = Filled(Shape::Picture, {0, 0, 1080, 960}, {0, 1, 1, 1});
    picture.picture = "white.png";
    list.Add(picture);
    const SurfacePtr frame = SaveAndLoad(list);
    ASSERT_NE(frame, nullptr);
    ExpectNear(PixelAt(*frame, 54, 48), {0, 255, 255, 255}, 2, "tinted picture");
    ExpectNear(PixelAt(*frame, 54, 150), {0, 0, 0, 255}, 2, "below the picture");
}

TEST_F(FrameCaptureTest, NamesTheMissingPicture)
{
    DrawList list;
    DrawItem picture = Filled(Shape::Picture, {0, 0, 100, 100}, {1, 1, 1, 1});
    picture.picture = "Sprites/missing.png";
    list.Add(picture);
    FrameCapture capture(WIDTH, HEIGHT, Options());
    try
    {
        // The capture is built without trouble; the missing picture has to surface as an exception
        // while the list that uses it is rendered.
        capture.Render(list);
        FAIL() << "a missing picture must fail";
    }
    catch (const std::exception& error)
    {
        // Only the name is looked for, so the rest of the message may change freely.
        EXPECT_NE(std::string(error.what()).find("Sprites/missing.png"), std::string::npos) << error.what();
    }
}

TEST_F(FrameCaptureTest, NamesTheMissingFont)
{
    RenderOptions options = Options();
    options.fontPath = (_folder / "NoSuchFont.ttf").string();
    try
    {
        // Nothing is rendered here: a missing font has to fail in the constructor, unlike a
        // missing picture.
        FrameCapture capture(WIDTH, HEIGHT, options);
        FAIL() << "a missing font must fail";
    }
    catch (const std::exception& error)
    {
        EXPECT_NE(std::string(error.what()).find("NoSuchFont.ttf"), std::string::npos) << error.what();
    }
}

TEST_F(FrameCaptureTest, NamesTheFileItCannotWrite)
{
    FrameCapture capture(WIDTH, HEIGHT, Options());
    // The parent folder does not exist, and SavePng is expected to throw rather than create it.
    const auto file = _folder / "no_such_folder" / "frame.png";
    try
    {
        capture.SavePng(DrawList{}, file);
        FAIL() << "an unwritable file must fail";
    }
    catch (const std::exception& error)
    {
        EXPECT_NE(std::string(error.what()).find("frame.png"), std::string::npos) << error.what();
    }
}

} // namespace
