/*
 * Checks the start-up path from the root installer through the game state machine to the main
 * scene's composition root. The fixture registers a "MainScene" whose root only counts calls and
 * installs the bindings into a container; a test then resolves the machine, calls Initialize and
 * steps frames while the scene loads. The tests cover window registration, a scene that is already
 * active, release of the machine with its container, and a root that throws.
 */
#include "CodeBase/Core/Infrastructure/Composition/SceneCompositionRoot.h"
#include "CodeBase/Core/Infrastructure/GameFsm/IGameStateMachine.h"
#include "CodeBase/Core/Infrastructure/WindowsFsm/IWindowFsm.h"
#include "CodeBase/Core/Infrastructure/WindowsFsm/IWindowResolve.h"
#include "CodeBase/Core/Infrastructure/WindowsFsm/WindowFsm.h"
#include "CodeBase/Game/Infrastructure/GameFsm/GameStateMachine.h"
#include "CodeBase/Game/Infrastructure/Installers/RootInstaller.h"
#include "CodeBase/Game/Shared/Windows/Level.h"
#include "CodeBase/Game/Shared/Windows/Loading.h"
#include "CodeBase/Game/Shared/Windows/Menu.h"
#include "CodeBase/Game/Shared/Windows/Settings.h"
#include "CodeBase/Game/Shared/Windows/Win.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/Container.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace
{

using Core::Infrastructure::GameFsm::IGameStateMachine;
using Core::Infrastructure::WindowsFsm::IWindowFsm;
using Core::Infrastructure::WindowsFsm::IWindowResolve;
using namespace Game::Shared::Windows;

// Stands for the main scene's composition root: counts the hand-overs.
class CountingRoot final : public Core::Infrastructure::Composition::SceneCompositionRoot
{
public:
    // Returns a finished task, so the hand-over ends within the call and needs no further frames.
    Engine::Task<> Initialize(std::shared_ptr<Engine::Di::Container>) override
    {
        ++Initializations;
        return Engine::CompletedTask();
    }
    // Static because the scene creates the root itself and the tests hold no pointer to it. The
    // count outlives a test, so the fixture sets it back to 0.
    static inline int Initializations = 0;
};

// A window type outside the five expected ones, registered early to show that Initialize drops
// earlier registrations.
class LeftOver final : public Core::Infrastructure::WindowsFsm::Window
{
};

// The application-wide container with the root installer, and a "MainScene" holding one root.
class GameStatesTest : public ::testing::Test
{
protected:
    GameStatesTest()
    {
        runtime.GetLogger().SetEcho(false);
        CountingRoot::Initializations = 0;
        // Only stores the builder under the name; the root is created when the scene is loaded.
        // The name must match the one the state machine loads.
        runtime.Scenes().Register(
            "MainScene", [](Engine::Runtime&)
            { Engine::GameObject::Create("Composition Root").AddComponent<CountingRoot>(); });
        Engine::GameObject::Create("Installers")
            .AddComponent<Game::Infrastructure::Installers::RootInstaller>()
            .InstallBindings(*container);
    }

    // Destruction runs in reverse, so the fixture's hold on the container goes first, while the
    // host and the runtime still exist.
    Engine::Runtime runtime;
    Engine::HeadlessHost host{runtime};
    std::shared_ptr<Engine::Di::Container> container = Engine::Di::Container::Create();
};

TEST_F(GameStatesTest, InitializeRegistersTheFiveWindowsLoadsTheMainSceneAndRunsItsRootOnce)
{
    auto resolve = container->Resolve<IWindowResolve>();
    resolve->Set<LeftOver>();
    auto windows = container->Resolve<IWindowFsm>();
    // Both interfaces must lead to one WindowFsm, or windows set through one would be unknown to
    // the other. The cast goes to the concrete class, since two interface pointers into one object
    // may differ in address.
    EXPECT_EQ(static_cast<void*>(windows.get()),
              static_cast<void*>(
                  std::dynamic_pointer_cast<Core::Infrastructure::WindowsFsm::WindowFsm>(resolve).get()));
    std::vector<std::string> opened;
    windows->Opened().Add(this, 0, [&](std::type_index) { opened.push_back("opened"); });

    container->Resolve<IGameStateMachine>()->Initialize();
    EXPECT_EQ(CountingRoot::Initializations, 0); // the scene loads across frames
    host.StepFrames(5);
    EXPECT_EQ(runtime.Scenes().ActiveSceneName(), "MainScene");
    EXPECT_EQ(CountingRoot::Initializations, 1);

    // The five windows are registered, and the one registered before was dropped.
    for (std::type_index type :
         {std::type_index(typeid(Loading)), std::type_index(typeid(Menu)), std::type_index(typeid(Settings)),
          std::type_index(typeid(Level)), std::type_index(typeid(Win))})
        EXPECT_NO_THROW(windows->OpenWindow(type));
    // One event for each of the five windows opened above.
    EXPECT_EQ(opened.size(), 5u);
    EXPECT_ANY_THROW(windows->OpenWindow(typeid(LeftOver)));
}

TEST_F(GameStatesTest, AnAlreadyActiveMainSceneIsComposedInsideInitialize)
{
    runtime.Scenes().LoadScene("MainScene");
    // Set back after the load, so that the count covers Initialize alone. No frame is stepped
    // afterwards: with the scene already active, the root must run before Initialize returns.
    CountingRoot::Initializations = 0;
    container->Resolve<IGameStateMachine>()->Initialize();
    EXPECT_EQ(CountingRoot::Initializations, 1);
}

TEST_F(GameStatesTest, MachineAndItsStatesAreFreedWithTheContainer)
{
    // A weak pointer watches the machine without keeping it alive; the shared pointers made here
    // and on the next line die with their statements.
    std::weak_ptr<IGameStateMachine> machine = container->Resolve<IGameStateMachine>();
    machine.lock()->Initialize();
    host.StepFrames(5);
    container->Dispose();
    container.reset();
    // Would fail if the machine and its states held each other, or the container, in a cycle of
    // shared pointers.
    EXPECT_TRUE(machine.expired());
}

} // namespace

namespace
{

// Not a coroutine, so the exception leaves the call itself rather than being stored in a task.
class FailingRoot final : public Core::Infrastructure::Composition::SceneCompositionRoot
{
public:
    Engine::Task<> Initialize(std::shared_ptr<Engine::Di::Container>) override
    {
        throw std::runtime_error("the view is missing");
    }
};

// Does without the fixture, which would register "MainScene" with the counting root.
TEST(GameStates, SceneThatCannotBeComposedEndsTheStartUpWithAFatalError)
{
    Engine::Runtime runtime;
    runtime.GetLogger().SetEcho(false);
    Engine::HeadlessHost host{runtime};
    runtime.Scenes().Register("MainScene", [](Engine::Runtime&)
                              { Engine::GameObject::Create("Root").AddComponent<FailingRoot>(); });
    auto container = Engine::Di::Container::Create();
    Engine::GameObject::Create("Installers")
        .AddComponent<Game::Infrastructure::Installers::RootInstaller>()
        .InstallBindings(*container);

    container->Resolve<Core::Infrastructure::GameFsm::IGameStateMachine>()->Initialize();
    host.StepFrames(5);

    // Initialize hands no error back to its caller, so the failure is read from the runtime, whose
    // text must keep the original message.
    ASSERT_TRUE(runtime.HasFatalError());
    EXPECT_NE(runtime.FatalError().find("the view is missing"), std::string::npos) << runtime.FatalError();
}

} // namespace
