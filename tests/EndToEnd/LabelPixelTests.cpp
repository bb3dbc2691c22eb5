// Every label of the shipped layout files, drawn by the game's renderer at several window sizes,
// against SDL_ttf's own rendering of the same text at the same pixel size, placed as the label's
// alignment says.

#include "CodeBase/Game/Data/Enums/BoosterType.h"
#include "CodeBase/Game/Infrastructure/Layout/LayoutBuilder.h"
#include "CodeBase/Game/Infrastructure/Scenes/SceneFile.h"
#include "Engine/Content/Content.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Letterbox.h"
#include "Engine/Sdl/RenderedFrames.h"
#include "Engine/Sdl/SdlHandles.h"
#include "Engine/Sdl/SdlLibraries.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Screen.h"
#include "Engine/Ui/Text.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace
{

using Engine::Render::DrawItem;
using Engine::Render::DrawList;
using Engine::Render::HorizontalAlignment;
using Engine::Render::VerticalAlignment;
using Game::Infrastructure::Layout::Attach;
using Game::Infrastructure::Layout::LayoutBuilder;
using Game::Infrastructure::Scenes::SceneFile;
using Json = nlohmann::ordered_json;

// The window the host opens on a 1280 x 1024 display (nine tenths of its height, portrait), and the
// two sizes at which one reference unit is a whole or half pixel.
struct WindowSize
{
    // Both sides are in output pixels. MakeFrame takes them as they are, and Letterbox gets them
    // as floats.
    int width;
    int height;
};
// The last two sizes give scales of 0.5 and 1, so glyph boxes fall on tidy positions. 518 x 921
// gives about 0.48, which makes font sizes and placements round.
constexpr WindowSize WINDOW_SIZES[] = {{518, 921}, {540, 960}, {1080, 1920}};

// Anti-aliasing noise: rounding in the blend. A glyph column out of place differs by far more.
constexpr int TOLERANCE = 32;

// One label as the scene places it, copied out by value so that the test needs no game object to
// draw it. Rectangle and font size are in reference units and are converted anew for each window
// size.
struct Label
{
    std::string where; // file and object path, for messages
    Engine::Render::Rect rect;
    float fontSize = 0.0f;
    Engine::Render::FontStyle font = Engine::Render::FontStyle::Regular;
    HorizontalAlignment horizontal = HorizontalAlignment::Center;
    VerticalAlignment vertical = VerticalAlignment::Middle;
    std::vector<std::string> texts;
};

// Walks the whole JSON tree and gathers the type name of each entry in a "Components" array, at
// whatever depth. Being a set, it holds a repeated type once, so Read registers each name a single
// time.
void CollectComponentTypes(const Json& node, std::set<std::string>& types)
{
    if (node.is_object())
    {
        // contains() comes before the lookup because operator[] on a const Json must not be given
        // a missing key. Entries without a string type are passed over.
        if (const auto components = node.find("Components");
            components != node.end() && components->is_array())
            for (const Json& component : *components)
                if (component.contains("Type") && component["Type"].is_string())
                    types.insert(component["Type"].get<std::string>());
        // Descends into every value, the "Components" array included, so objects nested inside a
        // component's own properties are searched as well.
        for (const auto& [key, value] : node.items())
            CollectComponentTypes(value, types);
    }
    else if (node.is_array())
    {
        for (const Json& value : node)
            CollectComponentTypes(value, types);
    }
}

// Builds a path such as "Canvas/Panel/Title" by walking up the parents and putting each name in
// front. A root object has no parent, so its path is just its name.
std::string PathOf(const Engine::GameObject& object)
{
    std::string path = object.Name();
    for (const Engine::Transform* at = object.GetTransform().Parent(); at; at = at->Parent())
        path = at->GetGameObject().Name() + "/" + path;
    return path;
}

// The texts a label shows: its authored one, or, for a label the game fills at run time, the booster
// hints and a number.
std::vector<std::string> TextsOf(const Engine::Ui::Text& text)
{
    if (!text.GetText().empty())
        return {text.GetText()};
    // A label with no authored text yields four strings: the names of three booster types and a
    // four-digit number. This way it is still measured with letters and digits.
    std::vector<std::string> texts;
    for (const auto type : {Game::Data::Enums::BoosterType::Shuffle, Game::Data::Enums::BoosterType::BackStep,
                            Game::Data::Enums::BoosterType::AddContainer})
        texts.push_back(Game::Data::Enums::ToString(type));
    texts.push_back("1234");
    return texts;
}

// Every label of every layout file under Content/Layout, where it stands on the reference area:
// the scene's objects are built as authored (the game's components left out, which place nothing),
// and each template stands in the middle of a canvas of its own.
class ShippedLabels
{
public:
    ShippedLabels()
    {
        // The folder is found from the content root. directory_iterator throws if it does not
        // exist, which fails the test instead of leaving an empty list.
        const std::filesystem::path folder = std::filesystem::path(Engine::Content::Root()) / "Layout";
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".json")
                files.push_back(entry.path());
        // The order in which a directory is listed is unspecified. Sorting keeps the order of
        // labels, and so of failure messages, the same from run to run.
        std::sort(files.begin(), files.end());
        for (const auto& file : files)
            Read("Layout/" + file.filename().string());
    }

    const std::vector<Label>& Labels() const noexcept { return _labels; }

private:
    // Takes one file from JSON to labels: gather its component types, parse, build every object
    // and template, then collect. Rectangles are asked for after all roots of the file are built.
    void Read(const std::string& fileName)
    {
        const Json json = Engine::Content::LoadJson(fileName);
        std::set<std::string> types;
        CollectComponentTypes(json, types);
        // Each type name found in the file is registered with a reader whose Attach does nothing.
        // The parse then meets a reader for each name, while the component adds nothing to the
        // built object.
        const auto scene = SceneFile::Parse(
            json, fileName,
            [&types](Game::Infrastructure::Layout::LayoutReader& reader, const SceneFile::Templates&)
            {
                for (const std::string& type : types)
                    reader.Register(type,
                                    [](const auto&, const auto&) -> Attach
                                    { return [](Engine::GameObject&, const auto&) {}; });
            });
        std::vector<Engine::GameObject*> roots;
        for (const auto& object : scene->Objects())
            roots.push_back(&LayoutBuilder::Build(*object));
        for (const auto& [name, node] : scene->GetTemplates())
        {
            // A template has no parent of its own, so it gets a holder with a Canvas, sized to the
            // full reference area. Its anchors and alignment are then resolved against that area.
            Engine::GameObject& holder = Engine::GameObject::Create("Template " + name);
            holder.AddComponent<Engine::Ui::Canvas>();
            holder.GetTransform().SetSize({DrawList::REFERENCE_WIDTH, DrawList::REFERENCE_HEIGHT});
            LayoutBuilder::Build(*node, &holder.GetTransform());
            roots.push_back(&holder);
        }
        const auto& screen = _runtime.System<Engine::Ui::Screen>();
        for (Engine::GameObject* root : roots)
            Collect(*root, fileName, screen);
    }

    // Visits the object first and then its children, depth first. An object without a Text adds no
    // label, but its children are still searched.
    void Collect(Engine::GameObject& object, const std::string& fileName, const Engine::Ui::Screen& screen)
    {
        if (const auto* text = object.GetComponent<Engine::Ui::Text>())
            _labels.push_back({fileName + ": " + PathOf(object), screen.RectOf(object), text->FontSize(),
                               text->Font(), text->Horizontal(), text->Vertical(), TextsOf(*text)});
        for (Engine::Transform* child : object.GetTransform().Children())
            Collect(child->GetGameObject(), fileName, screen);
    }

    // As a member it exists before the constructor body runs, which builds objects and asks this
    // runtime's Screen for their rectangles.
    Engine::Runtime _runtime;
    std::vector<Label> _labels;
};

// SDL_ttf's own rendering of `text`, white: one line as wide as its glyphs, or wrapped to `wrapWidth`.
Engine::Sdl::SurfacePtr RenderWithTtf(TTF_Font& font, const std::string& text, int wrapWidth,
                                      HorizontalAlignment alignment)
{
    // With opaque white text the blended surface's alpha is the glyph coverage, the same quantity
    // a white-on-black frame shows in its red channel.
    const SDL_Color white{255, 255, 255, 255};
    int width = 0;
    // Measures the text as a single line, to decide below whether it has to wrap.
    TTF_SizeUTF8(&font, text.c_str(), &width, nullptr);
    Engine::Sdl::SurfacePtr surface;
    // One line is used when the text has no line break and fits. With a wrap width of 150, a text
    // 150 pixels wide stays on one line and one of 151 wraps. A wrap width of zero or less also
    // means one line.
    if (text.find('\n') == std::string::npos && (wrapWidth <= 0 || width <= wrapWidth))
        surface.reset(TTF_RenderUTF8_Blended(&font, text.c_str(), white));
    else
    {
        // The wrap alignment is a setting of the font, and the test shares one font among many
        // labels. It is therefore set before each wrapped rendering, or the last label's alignment
        // would carry over.
        TTF_SetFontWrappedAlign(&font, alignment == HorizontalAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                       : alignment == HorizontalAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                                 : TTF_WRAPPED_ALIGN_CENTER);
        surface.reset(
            TTF_RenderUTF8_Blended_Wrapped(&font, text.c_str(), white, static_cast<Uint32>(wrapWidth)));
    }
    // Null is handed on to the test, which then skips this text.
    if (!surface)
        return nullptr;
    // Fixes the layout at 32 bits per pixel with alpha in the top byte, which the comparison
    // relies on when it shifts by 24.
    return Engine::Sdl::SurfacePtr(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// Where a block of `size` starts in `room` from `start`, for an alignment of 0 (start), 0.5 or 1 (end).
int Placed(float start, float room, int size, float alignment)
{
    // With start 100, room 200 and size 50 the results are 100, 175 and 250 for alignments 0, 0.5
    // and 1. A block larger than its room spills over: room 40 and size 50, centred, starts at 95.
    // Halves round away from zero.
    return static_cast<int>(std::lround(start + (room - static_cast<float>(size)) * alignment));
}

// Turns an alignment into the share of the free space that goes before the block, as Placed
// expects it. Whatever is neither Left nor Right counts as centred.
float Fraction(HorizontalAlignment alignment)
{
    return alignment == HorizontalAlignment::Left    ? 0.0f
           : alignment == HorizontalAlignment::Right ? 1.0f
                                                     : 0.5f;
}

float Fraction(VerticalAlignment alignment)
{
    return alignment == VerticalAlignment::Top ? 0.0f : alignment == VerticalAlignment::Bottom ? 1.0f : 0.5f;
}

class LabelPixels : public testing::TestWithParam<EngineTests::RendererKind>
{
protected:
    // A fixture member outlives the test body, so the fonts and frames created there are released
    // before it is.
    Engine::Sdl::SdlLibraries _libraries{0};
};

// For each window size, label and text, the expected picture comes from RenderWithTtf and its
// position from Placed. The renderer under test draws the same text from reference units, and the
// two are compared pixel by pixel.
TEST_P(LabelPixels, EveryShippedLabelMatchesSdlTtfAtItsPixelSizeAndAlignedPlace)
{
    const ShippedLabels shipped;
    // Without this check an empty or misread layout folder would let the loops below pass with
    // nothing compared.
    ASSERT_GT(shipped.Labels().size(), 20u);
    // At least one bold label is required, so that the bold font is exercised as well.
    EXPECT_TRUE(std::any_of(shipped.Labels().begin(), shipped.Labels().end(),
                            [](const Label& label)
                            { return label.font == Engine::Render::FontStyle::Bold; }));
    Engine::Sdl::RenderOptions options;
    // Background and bars are opaque black, so a pixel's red value equals the coverage of the
    // white text drawn over it.
    options.background = {0, 0, 0, 1};
    options.bars = {0, 0, 0, 1};
    // Fonts are cached by style and pixel size, so each pair is opened once and shared by the
    // labels that need it.
    std::map<std::pair<Engine::Render::FontStyle, int>, Engine::Sdl::FontPtr> fonts;
    const auto fontOf = [&](Engine::Render::FontStyle style, int pixelSize) -> TTF_Font&
    {
        // The first request for a pair inserts an empty pointer here, and the lines below fill it.
        auto& font = fonts[{style, pixelSize}];
        if (!font)
            font.reset(TTF_OpenFont(
                (style == Engine::Render::FontStyle::Bold ? options.boldFontPath : options.fontPath).c_str(),
                pixelSize));
        return *font;
    };

    int compared = 0;
    for (const WindowSize size : WINDOW_SIZES)
    {
        // An empty result means this kind of renderer cannot be had on the machine, so the test is
        // skipped, not failed.
        const auto output = EngineTests::MakeFrame(GetParam(), size.width, size.height, options);
        if (!output)
            GTEST_SKIP() << "no OpenGL renderer through SDL's offscreen driver";
        const Engine::Render::Letterbox box(static_cast<float>(size.width), static_cast<float>(size.height),
                                            DrawList::REFERENCE_WIDTH, DrawList::REFERENCE_HEIGHT);
        const Engine::Render::Rect view = box.Viewport();
        for (const Label& label : shipped.Labels())
        {
            const Engine::Render::Rect rect = box.ToOutput(label.rect);
            // Font sizes are whole pixels: 45 units at scale 0.5 is 22.5, which rounds to 23. The
            // lower bound of 1 keeps tiny labels from asking for size zero.
            const int pixelSize = std::max(1, static_cast<int>(std::lround(label.fontSize * box.Scale())));
            for (const std::string& text : label.texts)
            {
                SCOPED_TRACE(testing::Message()
                             << label.where << " \"" << text << "\" at " << size.width << " x " << size.height
                             << ", " << pixelSize << " px"
                             << (label.font == Engine::Render::FontStyle::Bold ? " bold" : ""));
                // The wrap width is rounded down, so a label 150.7 pixels wide wraps at 150.
                const auto expected =
                    RenderWithTtf(fontOf(label.font, pixelSize), text,
                                  static_cast<int>(std::floor(rect.width)), label.horizontal);
                if (!expected)
                    continue; // nothing visible
                DrawList list;
                DrawItem item;
                item.kind = Engine::Render::DrawKind::Text;
                // The item keeps reference units, unlike the expected side, which uses the
                // converted rectangle. The renderer's own scaling is thus part of what is
                // compared.
                item.rect = label.rect;
                item.color = {1, 1, 1, 1};
                item.text = text;
                item.fontSize = label.fontSize;
                item.font = label.font;
                item.horizontal = label.horizontal;
                item.vertical = label.vertical;
                list.Add(item);
                output->Draw(list);

                const int left = Placed(rect.x, rect.width, expected->w, Fraction(label.horizontal));
                const int top = Placed(rect.y, rect.height, expected->h, Fraction(label.vertical));
                // The frame is clipped to the reference area.
                const int clipLeft = std::max(0, static_cast<int>(std::floor(view.x)));
                const int clipTop = std::max(0, static_cast<int>(std::floor(view.y)));
                // The right edge is exclusive. A view at 3.4 with width 500.2 covers columns 3 to
                // 503, since 3 + 501 = 504. The window width caps it.
                const int clipRight =
                    std::min(size.width, static_cast<int>(std::floor(view.x) + std::ceil(view.width)));
                const int clipBottom =
                    std::min(size.height, static_cast<int>(std::floor(view.y) + std::ceil(view.height)));
                // The largest difference and its position are kept, so a bad label gives one
                // message instead of one per pixel.
                int worst = 0;
                int worstX = 0;
                int worstY = 0;
                // The scan reaches 2 pixels beyond the expected block on each side, where nothing
                // should be drawn. A block at 100 that is 50 wide is checked from 98 to 151, which
                // catches text that is shifted or too large.
                for (int y = std::max(clipTop, top - 2); y < std::min(clipBottom, top + expected->h + 2); ++y)
                    for (int x = std::max(clipLeft, left - 2);
                         x < std::min(clipRight, left + expected->w + 2); ++x)
                    {
                        const int u = x - left;
                        const int v = y - top;
                        // Pitch is in bytes, so dividing by 4 gives pixels per row: with pitch
                        // 256, the pixel at u 3, v 2 has index 131. Outside the block the expected
                        // coverage is 0.
                        const int want =
                            u >= 0 && v >= 0 && u < expected->w && v < expected->h
                                ? static_cast<int>(static_cast<const Uint32*>(
                                                       expected->pixels)[v * expected->pitch / 4 + u] >>
                                                   24)
                                : 0;
                        // Takes bits 16 to 23, the red channel. One channel is enough for white on
                        // black.
                        const int got = static_cast<int>((output->Pixel(x, y) >> 16) & 0xff);
                        if (std::abs(got - want) > worst)
                        {
                            worst = std::abs(got - want);
                            worstX = x;
                            worstY = y;
                        }
                    }
                EXPECT_LE(worst, TOLERANCE) << "at pixel " << worstX << ", " << worstY << " (text placed at "
                                            << left << ", " << top << ")";
                ++compared;
            }
        }
    }
    // More than 20 labels at three sizes gives at least 63 comparisons when each has something
    // visible. This guards against the skip above hiding most of the work.
    EXPECT_GT(compared, 60);
}

// Runs the test once for each renderer and names each run after its kind.
INSTANTIATE_TEST_SUITE_P(Renderers, LabelPixels,
                         testing::Values(EngineTests::RendererKind::Software,
                                         EngineTests::RendererKind::OpenGl),
                         [](const auto& info) { return EngineTests::NameOf(info.param); });

} // namespace
