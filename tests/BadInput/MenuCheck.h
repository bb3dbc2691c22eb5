#pragma once

#include "CodeBase/Game/MVP/Presentation/Views/LoadingView.h"
#include "CodeBase/Game/MVP/Presentation/Views/MenuView.h"
#include "EndToEnd/GameHarness.h"
#include "Engine/Sdl/FrameCapture.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Screen.h"

#include <gtest/gtest.h>
#include <string>

namespace BadInput
{

// The menu is open: its view is visible, interactable and drawn, and the loading screen has gone.
inline bool MenuIsShown(const EndToEnd::GameHarness& game)
{
    using namespace Game::MVP::Presentation::Views;
    const auto* menu = game.runtime.FindObjectOfType<MenuView>(true);
    const auto* loading = game.runtime.FindObjectOfType<LoadingView>(true);
    if (!menu || !loading || !menu->CanvasGroup() || !loading->CanvasGroup())
        return false;
    const Engine::Ui::CanvasGroup& group = *menu->CanvasGroup();
    return group.Alpha() == 1.0f && group.Interactable() && loading->CanvasGroup()->Alpha() == 0.0f &&
           game.display.IsShown(menu->GetGameObject());
}

// Steps a booted game until its menu shows, then draws that frame with the software renderer, as a
// window would. Fails on a fatal or unhandled error on the way.
inline ::testing::AssertionResult ReachesTheMenu(EndToEnd::GameHarness& game, int maxFrames = 600)
{
    const bool shown =
        game.StepUntil([&] { return MenuIsShown(game) || game.runtime.HasFatalError(); }, maxFrames);
    if (game.runtime.HasFatalError())
        return ::testing::AssertionFailure() << "fatal error: " << game.runtime.FatalError();
    if (!shown)
        return ::testing::AssertionFailure() << "the menu did not show within " << maxFrames << " frames";
    game.host.StepFrames(2);
    Engine::Sdl::RenderOptions options;
    options.background = game.boot->MainScene().Background();
    Engine::Sdl::FrameCapture capture(540, 960, options);
    try
    {
        capture.Render(game.runtime.System<Engine::Ui::Screen>().BuildDrawList());
    }
    catch (const std::exception& error)
    {
        return ::testing::AssertionFailure() << "the menu cannot be drawn: " << error.what();
    }
    if (!game.runtime.UnhandledErrors().empty())
        return ::testing::AssertionFailure() << "unhandled error: " << game.runtime.UnhandledErrors().front();
    if (!MenuIsShown(game))
        return ::testing::AssertionFailure() << "the menu closed again";
    return ::testing::AssertionSuccess();
}

} // namespace BadInput
