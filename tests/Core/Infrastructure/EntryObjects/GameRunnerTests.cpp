/*
 * Checks what injecting a GameRunner sets off: the first injection creates a GameRoot that
 * survives scene loads, starts the state machine and sets the frame rate, while later ones find
 * the root and leave everything as it is. CountingMachine stands in for the real machine and looks
 * at the root at the moment it is initialised.
 */
#include "CodeBase/Core/Infrastructure/GameFsm/IGameStateMachine.h"
#include "CodeBase/Core/Infrastructure/GameRoot.h"
#include "CodeBase/Core/Infrastructure/GameRunner.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/Container.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

using Core::Infrastructure::GameRoot;
using Core::Infrastructure::GameRunner;

// Counts initialisations and checks, at that moment, that the root already survives scene loads.
class CountingMachine : public Core::Infrastructure::GameFsm::IGameStateMachine
{
public:
    void Initialize() override
    {
        ++initializations;
        const GameRoot* root = Engine::Runtime::Current().FindObjectOfType<GameRoot>(true);
        // A missing root also gives false, so this one flag proves both that the root was made and
        // that it was made persistent before the machine started.
        rootSurvivedLoadsAtInitialize = root && root->GetGameObject().SurvivesSceneLoads();
    }
    void Enter(std::type_index) override {}

    int initializations = 0;
    bool rootSurvivedLoadsAtInitialize = false;

protected:
    void EnterState(std::type_index) override {}
    void EnterWithPayload(std::type_index, const PayloadEntry&) override {}
    void EnterStateAsync(std::type_index) override {}
};

struct Rig
{
    Rig()
    {
        runtime.GetLogger().SetEcho(false);
        // Bound under the interface, while the rig keeps the concrete pointer in order to read the
        // counters.
        container->BindInstance<Core::Infrastructure::GameFsm::IGameStateMachine>(machine);
    }

    // Adds a further runner on each call. No frame is stepped here or in the tests, so whatever
    // they observe happened during the injection.
    void InjectNewRunner()
    {
        GameRunner& runner = Engine::GameObject::Create("Game Runner").AddComponent<GameRunner>();
        container->Inject(runner);
    }

    std::size_t Roots() const { return runtime.FindObjectsOfType<GameRoot>(true).size(); }

    Engine::Runtime runtime;
    std::shared_ptr<CountingMachine> machine = std::make_shared<CountingMachine>();
    std::shared_ptr<Engine::Di::Container> container = Engine::Di::Container::Create();
};

TEST(GameRunner, FirstInjectionCreatesThePersistentRootAndStartsTheMachineInsideTheCall)
{
    Rig rig;
    rig.InjectNewRunner();

    EXPECT_EQ(rig.Roots(), 1u);
    EXPECT_EQ(rig.machine->initializations, 1);
    EXPECT_TRUE(rig.machine->rootSurvivedLoadsAtInitialize);
    EXPECT_EQ(rig.runtime.GetTime().TargetFrameRate(), 120);
}

TEST(GameRunner, LaterInjectionsFindTheRootAndChangeNothing)
{
    Rig rig;
    rig.InjectNewRunner();
    // 30 differs from the 120 set by the first injection, so a second injection that set the rate
    // again would be noticed.
    rig.runtime.GetTime().SetTargetFrameRate(30);

    rig.InjectNewRunner();
    EXPECT_EQ(rig.Roots(), 1u);
    EXPECT_EQ(rig.machine->initializations, 1);
    EXPECT_EQ(rig.runtime.GetTime().TargetFrameRate(), 30);
}

} // namespace
