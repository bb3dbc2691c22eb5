/*
 * Builds a small scene from game objects, steps a headless host once and passes the resulting draw
 * list to FrameCapture, then checks pixels of the saved PNG. It covers the path from components to
 * image file, with world and canvas coordinates, transparency and drawing order together.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Sdl/FrameCapture.h"
#include "Engine/Sdl/SdlHandles.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/HeadlessDisplay.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/SpriteRenderer.h"

#include <SDL_image.h>
#include <array>
#include <filesystem>
#include <gtest/gtest.h>

namespace
{
using Engine::GameObject;

// A world sprite under a screen with a panel and a hidden popup, captured headless at a tenth of
// the reference size and read back from the PNG file.
TEST(SceneCapture, ThePngShowsWhatThePlayerWouldSee)
{
    // Declared before the host and the display, which are built on it, so it is destroyed after
    // them.
    Engine::Runtime runtime;
    runtime.GetLogger().SetEcho(false);
    Engine::HeadlessHost host(runtime);
    Engine::Ui::HeadlessDisplay display(runtime);
    display.AttachTo(host);

    GameObject& piece = GameObject::Create("Piece"); // world centre, 2 x 2 units = 200 reference units
    auto& sprite = piece.AddComponent<Engine::Ui::SpriteRenderer>();
    sprite.SetShape(Engine::Render::Shape::Circle);
    sprite.SetSize({2, 2});
    sprite.SetColor({1, 0, 0, 1});

    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Engine::Ui::Canvas>();
    GameObject& panel = GameObject::Create("TopPanel");
    panel.GetTransform().SetParent(&canvas.GetTransform());
    // Canvas positions count from the centre with y upwards: 760 plus half the height of 400
    // reaches 960, the top edge. In the PNG the panel fills rows 0 to 39.
    panel.GetTransform().SetLocalPosition({0, 760, 0}); // the top 400 units
    panel.GetTransform().SetSize({1080, 400});
    panel.AddComponent<Engine::Ui::Image>().SetColor({0, 0, 1, 1});
    GameObject& popup = GameObject::Create("Popup");
    popup.GetTransform().SetParent(&canvas.GetTransform());
    popup.GetTransform().SetSize({1080, 1920});
    // The popup's image is opaque white and as large as the screen, so it would cover every
    // sampled pixel if the group's alpha were not applied.
    popup.AddComponent<Engine::Ui::CanvasGroup>().SetAlpha(0.0f);
    popup.AddComponent<Engine::Ui::Image>().SetColor({1, 1, 1, 1});

    // The scene has to be complete by now: display.Frame() below is the list this one step
    // produced.
    host.StepFrame();
    const auto file = std::filesystem::temp_directory_path() / "huestack_scene_capture.png";
    Engine::Sdl::RenderOptions options;
    options.background = {0, 0, 0, 1};
    Engine::Sdl::FrameCapture(108, 192, options).SavePng(display.Frame(), file);
    Engine::Sdl::SurfacePtr loaded(IMG_Load(file.string().c_str()));
    // Removed before the assertion, so a failed load leaves no file behind; the surface is already
    // in memory.
    std::filesystem::remove(file);
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    Engine::Sdl::SurfacePtr frame(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));

    const auto pixel = [&](int x, int y)
    {
        const Uint8* p = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // Compared exactly, without a tolerance, so each sample must lie well inside one solid colour
    // and away from feathered edges.
    EXPECT_EQ(pixel(54, 96), (std::array<int, 3>{255, 0, 0})) << "the piece at the world's centre";
    EXPECT_EQ(pixel(54, 20), (std::array<int, 3>{0, 0, 255})) << "the panel across the top";
    EXPECT_EQ(pixel(54, 150), (std::array<int, 3>{0, 0, 0})) << "the hidden popup leaves the background";
    // 9.5 pixels off both ways is 13.4 from the centre, past the radius of 10 but still within the
    // sprite's square.
    EXPECT_EQ(pixel(54 + 9, 96 + 9), (std::array<int, 3>{0, 0, 0})) << "outside the round piece";
}

} // namespace
