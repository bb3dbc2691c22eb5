#pragma once

#include "CodeBase/Core/Infrastructure/WindowsFsm/WindowFsm.h"
#include "CodeBase/Game/Shared/Windows/Level.h"
#include "CodeBase/Game/Shared/Windows/Loading.h"
#include "CodeBase/Game/Shared/Windows/Menu.h"
#include "CodeBase/Game/Shared/Windows/Settings.h"
#include "CodeBase/Game/Shared/Windows/Win.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/CanvasGroup.h"

#include <gtest/gtest.h>
#include <memory>
#include <tuple>

namespace GameTests
{

// A runtime on a headless host at 60 frames a second and a real window state machine with the
// game's five windows registered.
class ScreenFixture : public ::testing::Test
{
protected:
    ScreenFixture()
    {
        runtime.GetLogger().SetEcho(false);
        windowFsm->Set<Game::Shared::Windows::Loading>();
        windowFsm->Set<Game::Shared::Windows::Menu>();
        windowFsm->Set<Game::Shared::Windows::Settings>();
        windowFsm->Set<Game::Shared::Windows::Level>();
        windowFsm->Set<Game::Shared::Windows::Win>();
    }

    // Makes a screen view of type TView on a new object with a canvas group, authored visible.
    template <class TView> Engine::Ref<TView> MakeScreenView(const char* name)
    {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        Engine::Ref<Engine::Ui::CanvasGroup> group = object.AddComponent<Engine::Ui::CanvasGroup>();
        Engine::Ref<TView> view = object.AddComponent<TView>();
        view->SetCanvasGroup(group);
        return view;
    }

    // True when the view's canvas group shows it, is interactable and catches input.
    template <class TView> static bool IsShown(const Engine::Ref<TView>& view)
    {
        const auto& group = *view->CanvasGroup();
        return group.Alpha() == 1.0f && group.Interactable() && group.BlocksRaycasts();
    }

    template <class TWindow> void Open(bool inHistory = true)
    {
        windowFsm->OpenWindow(typeid(TWindow), inHistory);
    }
    template <class TWindow> void Close() { windowFsm->CloseWindow(typeid(TWindow)); }

    Engine::Runtime runtime;
    Engine::HeadlessHost host{runtime, 1.0f / 60.0f};
    std::shared_ptr<Core::Infrastructure::WindowsFsm::WindowFsm> windowFsm =
        std::make_shared<Core::Infrastructure::WindowsFsm::WindowFsm>();
};

} // namespace GameTests
