/*
 * Checks a map node through its life in the pool: Init numbers and places it, DoMoveAsync slides
 * it, and Despawn hides it and ends a slide under way. Nodes are spawned from the pool the fixture
 * binds, except for a bare one built to be refused. A slide advances as frames are stepped, and
 * its task is polled rather than waited for, so a move that never ends fails a test instead of
 * hanging it.
 */
#include "CodeBase/Core/Extensions/NullReferenceException.h"
#include "Game/Presentation/Menu/MenuFixture.h"

#include <gmock/gmock.h>
#include <iostream>
#include <sstream>

namespace
{

using Engine::Vec3;
using Game::Pools::MapElementView;

class MapElementViewTest : public MenuTests::MapPoolFixture
{
protected:
    MapElementViewTest() { map.GetTransform().SetSize({1080.0f, 1920.0f}); }

    // Passes true to include inactive children, since a node back in the pool is hidden and its
    // label must still be readable.
    static std::string Label(const MapElementView& node)
    {
        return node.GetGameObject().GetComponentsInChildren<Engine::Ui::Text>(true).at(0)->GetText();
    }

    static Vec3 Position(const MapElementView& node) { return node.GetTransform().LocalPosition(); }

    // Reads the task without waiting: GetResult rethrows what the move failed with, so the text
    // tells success, failure and a move still running apart.
    static std::string Outcome(Engine::Task<>& task)
    {
        if (!task.IsCompleted())
            return "running";
        try
        {
            task.GetResult();
            return "done";
        }
        catch (const std::exception& error)
        {
            return error.what();
        }
    }

    Engine::GameObject& canvas = MakeCanvas();
    Engine::GameObject& map = MakeRect("Map", canvas, {}, {});

private:
    static Engine::GameObject& MakeCanvas()
    {
        Engine::GameObject& object = Engine::GameObject::Create("Canvas");
        object.AddComponent<Engine::Ui::Canvas>();
        return object;
    }
};

TEST_F(MapElementViewTest, InitShowsTheNumberCountedFromOneAndResetsThePlacement)
{
    struct Case
    {
        std::int32_t number;
        const char* label;
    };
    // The label is the number plus one, so 41 reads 42. The largest 32-bit value has no successor,
    // and there the label stays at 2147483647 while Number keeps the value given.
    for (const Case c : {Case{0, "1"}, Case{41, "42"}, Case{2147483646, "2147483647"},
                         Case{2147483647, "2147483647"}}) // the level screen's "Level 2147483647"
    {
        SCOPED_TRACE(c.label);
        MapElementView& node = pool->Spawn();
        // Moved and scaled off the defaults first, so that the values found below must come from
        // Init.
        node.GetTransform().SetLocalPosition({30.0f, -70.0f, 5.0f});
        node.GetTransform().SetLocalScale({2.0f, 3.0f, 4.0f});

        node.Init(c.number, map.GetTransform());

        EXPECT_EQ(node.Number(), c.number);
        EXPECT_EQ(node.GetTransform().Parent(), &map.GetTransform());
        EXPECT_EQ(node.GetTransform().LocalScale(), (Vec3{1.0f, 1.0f, 1.0f}));
        EXPECT_EQ(Position(node), (Vec3{0.0f, 0.0f, 0.0f}));
        host.StepFrame();
        EXPECT_TRUE(display.IsTextVisible(c.label));
        pool->Despawn(node);
    }
}

TEST_F(MapElementViewTest, PoolTakesANodeBackHiddenUnderItsGroupWithEmptyLabelAndNumberZero)
{
    MapElementView& node = pool->Spawn();
    node.Init(6, map.GetTransform());
    node.GetTransform().SetAnchoredPosition({0.0f, 400.0f});

    pool->Despawn(node);
    host.StepFrame();

    EXPECT_FALSE(node.GetGameObject().ActiveSelf());
    EXPECT_EQ(node.GetTransform().Parent()->GetGameObject().Name(), "Map Elements Pool");
    EXPECT_EQ(Position(node), (Vec3{0.0f, 400.0f, 0.0f})); // kept until the next Init
    EXPECT_EQ(Label(node), "");
    EXPECT_EQ(node.Number(), 0);
    EXPECT_FALSE(display.IsTextVisible("7"));
}

TEST_F(MapElementViewTest, MoveEndsAtTheTargetWithZeroDepthAfterTheLongerOfDurationAndDelay)
{
    struct Case
    {
        float duration;
        float delay;
        Vec3 from;
        int frames; // at 60 frames a second
    };
    // A move to where the node stands still takes its full time.
    for (const Case c : {Case{0.4f, 0.0f, {0.0f, 200.0f, 3.0f}, 24}, Case{0.4f, 0.0f, {0.0f, 0.0f, 0.0f}, 24},
                         Case{0.2f, 0.5f, {10.0f, 200.0f, 0.0f}, 30}})
    {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << ", delay " << c.delay);
        MapElementView& node = pool->Spawn();
        node.Init(1, map.GetTransform());
        node.GetGameObject().GetComponent<Game::Elements::AnimationElements::MoveAnimation>()->Setup(
            c.duration, c.delay);
        node.GetTransform().SetLocalPosition(c.from);

        Engine::Task<> move = node.DoMoveAsync({0.0f, 0.0f});
        int frames = 0;
        // The cap of 100 frames ends the loop if the move never completes; the frame check below
        // then fails.
        while (!move.IsCompleted() && frames < 100)
        {
            host.StepFrame();
            ++frames;
        }

        // The longer time sets the count: 0.4 s gives 24 frames, and a 0.2 s move with a 0.5 s
        // delay gives 30. One frame either way is allowed for rounding in the summed frame times.
        EXPECT_NEAR(frames, c.frames, 1);
        EXPECT_EQ(Outcome(move), "done");
        EXPECT_EQ(Position(node), (Vec3{0.0f, 0.0f, 0.0f}));
        pool->Despawn(node);
    }
}

TEST_F(MapElementViewTest, NodeTakenBackWhileSlidingEndsItsMoveAndRestsInThePool)
{
    // Taken back while waiting for its tween, or while its delay still runs.
    for (const float delay : {0.0f, 1.0f})
    {
        SCOPED_TRACE(testing::Message() << "delay " << delay);
        MapElementView& node = pool->Spawn();
        node.GetGameObject().GetComponent<Game::Elements::AnimationElements::MoveAnimation>()->Setup(
            MenuTests::NODE_DURATION, delay);
        node.Init(4, map.GetTransform());
        node.GetTransform().SetAnchoredPosition({0.0f, 200.0f});
        Engine::Task<> move = node.DoMoveAsync({0.0f, 0.0f});
        // Six frames are 0.1 s of a 0.4 s slide, so the node is between start and target in both
        // rounds: the delay runs beside the tween and does not hold it back.
        host.StepFrames(6);
        const Vec3 stoppedAt = Position(node);
        ASSERT_LT(stoppedAt.y, 200.0f);
        ASSERT_GT(stoppedAt.y, 0.0f);

        pool->Despawn(node);
        EXPECT_EQ(Outcome(move), "done");
        host.StepFrames(3);
        EXPECT_EQ(Position(node), stoppedAt);

        // Handed out again, it stays where it is placed.
        MapElementView& again = pool->Spawn();
        // The same node must come back, or a tween left over from its first use would go
        // unnoticed.
        ASSERT_EQ(&again, &node);
        again.Init(9, map.GetTransform());
        again.GetTransform().SetAnchoredPosition({0.0f, -5.0f});
        // 90 frames are 1.5 s, longer than the 0.4 s slide and the 1 s delay together, so a
        // leftover of either would have shown itself.
        host.StepFrames(90);
        EXPECT_EQ(Position(again), (Vec3{0.0f, -5.0f, 0.0f}));
        EXPECT_EQ(runtime.System<Engine::TweenSystem>().ActiveCount(), 0u);
        pool->Despawn(again);
    }
    EXPECT_THAT(runtime.UnhandledErrors(), ::testing::IsEmpty());
}

TEST_F(MapElementViewTest, NodeDestroyedWhileSlidingEndsItsMoveWithoutError)
{
    MapElementView& node = pool->Spawn();
    node.Init(4, map.GetTransform());
    Engine::Task<> move = node.DoMoveAsync({0.0f, -200.0f});
    host.StepFrames(3);

    Engine::Destroy(node.GetGameObject());
    host.StepFrames(2);

    // The task is held apart from the destroyed node and must have ended, or its awaiter would
    // wait for good.
    EXPECT_EQ(Outcome(move), "done");
    EXPECT_THAT(runtime.UnhandledErrors(), ::testing::IsEmpty());
}

TEST_F(MapElementViewTest, NodeWithoutItsAuthoredWidgetsIsRefusedNamingWhatIsMissing)
{
    // Neither a number text nor an animation is set. Each is refused where it is needed: Init asks
    // for the text, DoMoveAsync for the animation.
    Engine::GameObject& object = Engine::GameObject::Create("Bare node");
    MapElementView& node = object.AddComponent<MapElementView>();
    try
    {
        node.Init(0, map.GetTransform());
        ADD_FAILURE() << "accepted a node without a number text";
    }
    catch (const Core::Extensions::NullReferenceException& error)
    {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("'Bare node' has no number text"));
    }
    try
    {
        node.DoMoveAsync({0.0f, 0.0f}).Forget();
        ADD_FAILURE() << "accepted a node without a move animation";
    }
    catch (const Core::Extensions::NullReferenceException& error)
    {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("'Bare node' has no move animation"));
    }
}

} // namespace
