/*
 * Checks component pools bound in a DI container: their initial size, growth and reuse, the items
 * they refuse, failures during a spawn, and items destroyed from outside. The fixture binds a cell
 * pool and a piece pool, builds the container, and clears the journal so that a test sees its own
 * entries only. Cells journal their enable, disable, reinitialize and despawn steps, some with the
 * object's state at that moment, so one comparison covers both order and state. Spawn hands an
 * item out and Despawn takes it back; the active count covers items that are out, the total also
 * the free ones.
 */
#include "DiFixture.h"
#include "Engine/Core/BoundTo.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Task.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/Container.h"
#include "Engine/Di/MonoMemoryPool.h"
#include "Engine/Tweens/Tween.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

using Engine::GameObject;
using Engine::Vec3;
using Engine::Di::Container;
namespace Di = Engine::Di;

namespace DiPoolTests
{

struct Settings
{
    int capacity = 4;
};

// Gives one line such as "hidden under Grid Elements Pool at 3,4". The casts cut fractions off
// toward zero, so 0.17 reads as 0, and z is left out.
std::string Describe(const Engine::Component& item)
{
    const GameObject& object = item.GetGameObject();
    const Engine::Transform* parent = object.GetTransform().Parent();
    const Vec3 position = object.GetTransform().LocalPosition();
    return std::string(object.ActiveSelf() ? "shown" : "hidden") + " under " +
           (parent ? parent->GetGameObject().Name() : "nothing") + " at " +
           std::to_string(static_cast<int>(position.x)) + "," + std::to_string(static_cast<int>(position.y));
}

class Piece final : public Engine::Component
{
public:
    // Piece is still incomplete here, so the pool template must be usable as a base before its
    // item type is fully defined.
    class Pool final : public Di::MonoMemoryPool<Piece>
    {
    };
};

class Cell final : public Engine::Component
{
public:
    // Declared inside the item class, as the game's pools are.
    class Pool final : public Di::MonoMemoryPool<std::string, Cell>
    {
    protected:
        // Receives the argument given to Spawn. The text "bad" throws before the journal or the
        // label is touched, which lets a test fail a spawn on demand.
        void Reinitialize(std::string text, Cell& cell) override
        {
            if (text == "bad")
                throw std::runtime_error("refused");
            // Must come before the move below, after which `text` no longer holds a known value.
            TheJournal().push_back("Reinitialize " + text + ": " + Describe(cell));
            cell.label = std::move(text);
        }
        void OnDespawned(Cell& cell) override { TheJournal().push_back("OnDespawned: " + Describe(cell)); }
    };

    using InjectConstruct = Di::Inject<std::shared_ptr<const Settings>, std::shared_ptr<Piece::Pool>>;
    // Counts its calls, so a test can tell an item injected once and reused (1) from one injected
    // again at each spawn (2 or more).
    void Construct(std::shared_ptr<const Settings> settings, std::shared_ptr<Piece::Pool> pieces)
    {
        capacity = settings->capacity;
        piecePool = std::move(pieces);
        ++constructs;
    }

    int capacity = 0;
    int constructs = 0;
    std::string label;
    std::shared_ptr<Piece::Pool> piecePool;

protected:
    void OnEnable() override { TheJournal().push_back("OnEnable"); }
    void OnDisable() override { TheJournal().push_back("OnDisable"); }
};

// Refuses to be enabled while `refuse` is set.
class Fragile final : public Engine::Component
{
public:
    class Pool final : public Di::MonoMemoryPool<Fragile>
    {
    };
    // Static because the pool makes the items itself: a test has to arm the refusal before it
    // holds any instance. It keeps its value between tests, so whoever sets it must clear it.
    static inline bool refuse = false;

protected:
    void OnEnable() override
    {
        if (refuse)
            throw std::runtime_error("enable refused");
    }
};

// Needs its own pool to be built: a cycle.
class Loop final : public Engine::Component
{
public:
    // Declared ahead because InjectConstruct names the pool, while the pool's own definition
    // follows once Loop is complete.
    class Pool;
    using InjectConstruct = Di::Inject<std::shared_ptr<Pool>>;
    void Construct(std::shared_ptr<Pool>) {}
};
class Loop::Pool final : public Di::MonoMemoryPool<Loop>
{
};

// Returns the recipe by which a pool fills an object it passes in: a child named "Body", then the
// component, whose reference is the result. The body hangs one level below the item, so it does
// not add to the child count of the pool's group.
template <class T> Di::PoolTemplate<T> Template()
{
    return [](GameObject& object) -> T&
    {
        GameObject::Create("Body").GetTransform().SetParent(&object.GetTransform());
        return object.AddComponent<T>();
    };
}

} // namespace DiPoolTests

using namespace DiPoolTests;

namespace
{

class PoolTest : public DiTest
{
protected:
    PoolTest()
    {
        container->BindInstance(std::make_shared<Settings>(Settings{4}));
        // Cells need the piece pool, bound after theirs.
        container->BindMemoryPool<Cell, Cell::Pool>(2, Template<Cell>(), "Grid Elements Pool");
        container->BindMemoryPool<Piece, Piece::Pool>(1, Template<Piece>(), "Game Elements Pool");
        container->Build();
        cells = container->Resolve<Cell::Pool>();
        // Drops whatever was written while the container was built, so journals start at the
        // test's first call.
        TheJournal().clear();
    }

    // Members of the derived fixture are destroyed before those of DiTest, so the pool and the
    // container go while the runtime still exists. `cells` goes first, being declared last.
    std::shared_ptr<Container> container = Container::Create();
    std::shared_ptr<Cell::Pool> cells;
};

// Returns the first object with that name, or null if there is none, so it suits names used once,
// such as those of pool groups.
GameObject* FindObject(Engine::Runtime& runtime, const std::string& name)
{
    for (GameObject* object : runtime.Objects())
        if (object->Name() == name)
            return object;
    return nullptr;
}

TEST_F(PoolTest, BuildMakesTheInitialItemsHiddenUnderTheNamedGroupAndInjected)
{
    GameObject* group = FindObject(runtime, "Grid Elements Pool");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetTransform().ChildCount(), 2u);
    for (Engine::Transform* child : group->GetTransform().Children())
    {
        auto* cell = child->GetGameObject().GetComponent<Cell>();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(Describe(*cell), "hidden under Grid Elements Pool at 0,0");
        EXPECT_EQ(child->GetGameObject().Name(), "Cell");
        EXPECT_EQ(cell->constructs, 1);
        EXPECT_EQ(cell->capacity, 4);
        // The cells were built with the very pool the container hands out, although it was bound
        // after theirs.
        EXPECT_EQ(cell->piecePool, container->Resolve<Piece::Pool>());
    }
    EXPECT_EQ(cells, container->Resolve<Cell::Pool>());
    EXPECT_EQ(cells->TotalCount(), 2);
    EXPECT_EQ(container->Resolve<Piece::Pool>()->TotalCount(), 1);
}

TEST_F(PoolTest, SpawnHandsOutFreeItemsThenGrowsOneAtATime)
{
    // The pool starts with 2 items, so spawns one and two leave the total at 2, and spawns three
    // and four add one each: 3, then 4. Growth by doubling would show 4 already at the third.
    const std::vector<int> totalAfterSpawn = {2, 2, 3, 4};
    for (std::size_t i = 0; i < totalAfterSpawn.size(); ++i)
    {
        SCOPED_TRACE(i);
        Cell& cell = cells->Spawn("c" + std::to_string(i));
        EXPECT_EQ(cells->TotalCount(), totalAfterSpawn[i]);
        EXPECT_EQ(cells->ActiveCount(), static_cast<int>(i) + 1);
        // Holds for the third and fourth cell too, so items added by growth are injected like the
        // initial ones.
        EXPECT_EQ(cell.constructs, 1);
        EXPECT_EQ(cell.label, "c" + std::to_string(i));
        EXPECT_EQ(Describe(cell), "shown under Grid Elements Pool at 0,0");
    }
}

TEST_F(PoolTest, DespawnedItemIsReusedByTheNextSpawn)
{
    Cell& first = cells->Spawn("a");
    cells->Despawn(first);
    Cell& again = cells->Spawn("b");

    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.constructs, 1);
    EXPECT_EQ(again.label, "b");
    EXPECT_EQ(cells->TotalCount(), 2);
}

TEST_F(PoolTest, SpawnShowsTheItemBeforeReinitialize)
{
    cells->Spawn("a");
    EXPECT_EQ(TheJournal(), (Journal{"OnEnable", "Reinitialize a: shown under Grid Elements Pool at 0,0"}));
}

TEST_F(PoolTest, DespawnHidesAndRegroupsKeepingLocalPositionBeforeOnDespawned)
{
    Cell& cell = cells->Spawn("a");
    GameObject& board = GameObject::Create("Board");
    cell.GetTransform().SetParent(&board.GetTransform());
    // The item now sits under another parent at 3,4. The journal below still reads 3,4 under the
    // group, so Despawn changes the parent but neither resets nor recomputes the local position.
    cell.GetTransform().SetLocalPosition(Vec3{3.0f, 4.0f, 0.0f});
    TheJournal().clear();

    cells->Despawn(cell);

    EXPECT_EQ(TheJournal(), (Journal{"OnDisable", "OnDespawned: hidden under Grid Elements Pool at 3,4"}));
    EXPECT_EQ(board.GetTransform().ChildCount(), 0u);
}

TEST_F(PoolTest, DespawnRefusesAnItemThatIsNotOutOfThisPool)
{
    // A child container can bind a second pool of the same type, which Resolve then finds instead
    // of the parent's. Its initial size is 0, so the spawn below has to make the foreign item.
    auto child = Container::Create(container);
    child->BindMemoryPool<Cell, Cell::Pool>(0, Template<Cell>(), "Other Pool");
    auto other = child->Resolve<Cell::Pool>();
    Cell& twice = cells->Spawn("twice");
    cells->Despawn(twice);
    Cell& foreign = other->Spawn("foreign");

    struct Case
    {
        const char* name;
        Cell& item;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"despawned twice", twice, "is already in the pool \"Grid Elements Pool\" (despawned twice)"},
        {"out of another pool", foreign, "does not belong to the pool \"Grid Elements Pool\""},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        ExpectThrowsWith<Engine::InvalidOperationError>([&] { cells->Despawn(testCase.item); },
                                                        {testCase.message});
    }
    // Refused calls change no count: `twice` went back once, leaving 0 out, and `foreign` is still
    // out of its own pool.
    EXPECT_EQ(cells->ActiveCount(), 0);
    EXPECT_EQ(other->ActiveCount(), 1);
}

TEST_F(PoolTest, ItemRefusedByReinitializeGoesBackToThePool)
{
    EXPECT_THROW(cells->Spawn("bad"), std::runtime_error);
    EXPECT_EQ(cells->ActiveCount(), 0);

    cells->Spawn("a");
    cells->Spawn("b");
    // Of the 2 initial items one was refused. Had it been lost, the second of these spawns would
    // have had to grow the pool to 3.
    EXPECT_EQ(cells->TotalCount(), 2);
}

TEST_F(PoolTest, ItemWhoseEnableFailsGoesBackToThePoolAndTheErrorReachesTheCaller)
{
    container->BindMemoryPool<Fragile, Fragile::Pool>(1, Template<Fragile>(), "Fragile Pool");
    // The fixture has already built this container; a second Build after a late binding is
    // accepted.
    container->Build();
    auto fragile = container->Resolve<Fragile::Pool>();
    // Set only after Build, so the initial item is made undisturbed and the refusal hits the spawn
    // alone.
    Fragile::refuse = true;
    EXPECT_THROW(fragile->Spawn(), std::runtime_error);
    Fragile::refuse = false;
    EXPECT_EQ(fragile->ActiveCount(), 0);
    EXPECT_EQ(fragile->TotalCount(), 1);

    Fragile& item = fragile->Spawn();
    EXPECT_EQ(fragile->TotalCount(), 1);
    EXPECT_TRUE(item.GetGameObject().ActiveSelf());
    fragile->Despawn(item);
    EXPECT_FALSE(item.GetGameObject().ActiveSelf());
}

// Journals its own destruction, as a local of a coroutine frame.
struct Mark
{
    std::string entry;
    ~Mark() { TheJournal().push_back(entry); }
};

TEST_F(PoolTest, ItemTakenBackEndsItsMovesBeforeItIsHiddenAndMovesNoMoreWhenHandedOutAgain)
{
    Cell& cell = cells->Spawn("a");
    // Taken while the item is out, because the next spawn gets a lifetime of its own. The checks
    // below find this one ended and the later one alive.
    const Engine::Lifetime firstSpawn = cell.GetGameObject().SpawnLifetime();
    Engine::TweenHandle move = Engine::Tweens::DoLocalMove(cell.GetTransform(), {10, 0}, 1.0f);
    // A coroutine lambda reaches its captures through the closure object, so `follow` has to be a
    // named local that outlives the task. The unnamed parameter binds the task to the lifetime
    // passed in, and Complete makes it end without an error when that lifetime ends.
    auto follow = [&](Engine::BoundTo<Engine::OnEnd::Complete>) -> Engine::Task<> {
        Mark mark{"move ended"};
        co_await move.WaitForEnd();
        TheJournal().push_back("resumed");
    };
    Engine::Task<> moving = follow(firstSpawn);
    // Gets the move under way. At an even pace, one frame of 1/60 s covers about 0.17 of the 10
    // units, which Describe prints as 0.
    host.StepFrame();
    TheJournal().clear();

    cells->Despawn(cell);
    // "move ended" comes from the destructor of `mark`, so the coroutine's locals are gone before
    // the item is hidden.
    EXPECT_EQ(TheJournal(),
              (Journal{"move ended", "OnDisable", "OnDespawned: hidden under Grid Elements Pool at 0,0"}));
    EXPECT_FALSE(firstSpawn.IsAlive());
    EXPECT_FALSE(move.IsPlaying());

    Cell& again = cells->Spawn("b");
    ASSERT_EQ(&again, &cell);
    EXPECT_TRUE(again.GetGameObject().SpawnLifetime().IsAlive());
    // Lies away from the old move's path from 0 to 10, so a single leftover tween step would show
    // in the comparison.
    again.GetTransform().SetLocalPosition(Vec3{-5.0f, 0.0f, 0.0f});
    host.StepFrames(3);
    EXPECT_EQ(again.GetTransform().LocalPosition(), (Vec3{-5.0f, 0.0f, 0.0f}));
    ASSERT_TRUE(moving.IsCompleted());
    EXPECT_NO_THROW(moving.GetResult());
    // The task completed without passing its co_await: ending the lifetime dropped the rest of the
    // coroutine and did not resume it.
    EXPECT_EQ(std::count(TheJournal().begin(), TheJournal().end(), "resumed"), 0);
}

TEST_F(PoolTest, PoolKeepsWorkingAcrossSceneLoadsAndItsGroupGoesWithIt)
{
    runtime.Scenes().Register("Next", [](Engine::Runtime&) {});
    runtime.Scenes().LoadScene("Next");
    host.StepFrame();
    GameObject* groupObject = FindObject(runtime, "Grid Elements Pool");
    ASSERT_NE(groupObject, nullptr);
    // Unlike the raw pointer, the reference can still be asked whether the object lives after it
    // has been destroyed.
    Engine::Ref<GameObject> group = groupObject->Self();
    EXPECT_EQ(Describe(cells->Spawn("after the load")), "shown under Grid Elements Pool at 0,0");

    // Both have to be released, since `cells` shares ownership of the pool and would keep it after
    // the container is gone.
    cells.reset();
    container.reset();
    host.StepFrame();
    EXPECT_FALSE(group.IsAlive());
}

// Destroyed items free their memory, which new items may then occupy: the pool must not mistake a
// new item for the destroyed one that stood at the same address.
TEST_F(PoolTest, ItemsDestroyedOutsideThePoolAreForgottenAndLaterItemsStillWork)
{
    // Repeats so that the allocator has many chances to put a new item at a destroyed item's
    // address.
    for (int round = 0; round < 20; ++round)
    {
        SCOPED_TRACE(round);
        Cell& kept = cells->Spawn("kept");
        Cell& lost = cells->Spawn("lost");
        // The two destructions cover both states: this item is out of the pool, the later one is
        // back in it and free.
        Engine::Destroy(lost.GetGameObject());
        host.StepFrame();
        Cell& lostWhileFree = cells->Spawn("freed then destroyed");
        cells->Despawn(lostWhileFree);
        Engine::Destroy(lostWhileFree.GetGameObject());
        host.StepFrame();

        Cell& grown = cells->Spawn("grown");
        Cell& another = cells->Spawn("another");
        EXPECT_EQ(cells->ActiveCount(), 3);
        // Only `kept` outlives the destructions in the first round, and two new items join it: 1 +
        // 2 = 3. Later rounds start with 3 free items, lose two and make two, which gives 3 again.
        EXPECT_EQ(cells->TotalCount(), 3);
        cells->Despawn(grown);
        cells->Despawn(another);
        cells->Despawn(kept);
        EXPECT_EQ(cells->ActiveCount(), 0);
    }
}

TEST(PoolBindingTest, ItemNeedingItsOwnPoolIsACycle)
{
    // Declared before the container, so it is destroyed after it.
    Engine::Runtime runtime;
    runtime.GetLogger().SetEcho(false);
    auto container = Container::Create();
    container->BindMemoryPool<Loop, Loop::Pool>(1, Template<Loop>(), "Loops");

    ExpectThrowsWith<Di::InjectionError>(
        [&] { container->Build(); },
        {"Dependency cycle: DiPoolTests::Loop::Pool -> DiPoolTests::Loop -> DiPoolTests::Loop::Pool"});
    // A negative size is refused by the binding call itself, without waiting for Build. The extra
    // parentheses keep the macro from splitting the call at the comma between the template
    // arguments.
    EXPECT_THROW((container->BindMemoryPool<Cell, Cell::Pool>(-1, Template<Cell>(), "Cells")),
                 Engine::ArgumentError);
}

} // namespace
