/*
 * Spawns pieces from the board's pool and checks their colours, their highlight and their moves,
 * including moves that are cancelled, replaced, or cut short by a take-back or a destroyed object.
 * The fixture composes a scene but deals no level, so a test places its own pieces under one
 * holder and sends them towards another. Host frames drive a move, and a test follows it through
 * the task it returned and through the piece's current move source. Pooled pieces keep their
 * animation settings between uses, so the tests with several cases set the delay back to zero
 * before they return a piece.
 */
#include "Engine/Tweens/Tween.h"
#include "Game/Board/BoardTest.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Engine::GameObject;
using Engine::Ref;
using Engine::Transform;
using Engine::Vec2;
using Engine::Vec3;
using Game::Pools::GameElementView;

// What a taken-back piece's two sprites hold: zero alpha as well as zero colour.
constexpr Engine::Color CLEAR{0, 0, 0, 0};

// Pieces from the board's piece pool, moved between two holders that stand apart.
class GameElementViewTest : public GameTests::BoardTest
{
protected:
    // The holders stand 6 units apart, so a piece that changes parent but keeps its local
    // coordinates lands somewhere else in the world.
    GameElementViewTest()
    {
        board = std::make_unique<GameTests::BoardScene>();
        left.GetTransform().SetLocalPosition({-3, 0, 0});
        right.GetTransform().SetLocalPosition({3, 0, 0});
    }

    // Takes a piece from the pool and puts it under the left holder, with `place` in that holder's
    // local coordinates. Tests that need the piece free again despawn it themselves.
    GameElementView& Piece(std::int32_t id = 1, Vec2 place = {0, -1})
    {
        GameElementView& piece = board->piecePool->Spawn();
        piece.Init(left.GetTransform(), id, place);
        return piece;
    }

    static Engine::Color Body(const GameElementView& piece)
    {
        return piece.GetGameObject().GetComponent<Engine::Ui::SpriteRenderer>()->GetColor();
    }
    // Found by name among the children, which works while the highlight is inactive too. The
    // handle is dereferenced unchecked, so the name must match the one AuthorPiece gives.
    static const GameObject& HighlightObject(const GameElementView& piece)
    {
        return *GameTests::FindChild(piece.GetGameObject(), "Highlight");
    }
    static Engine::Color Highlight(const GameElementView& piece)
    {
        return HighlightObject(piece).GetComponent<Engine::Ui::SpriteRenderer>()->GetColor();
    }

    // Setup takes duration and delay together, so the current duration is passed back in to change
    // the delay alone. The value stays on the pooled object after a despawn.
    static void SetDelay(GameElementView& piece, float delay)
    {
        auto* animation =
            piece.GetGameObject().GetComponent<Game::Elements::AnimationElements::MoveAnimation>();
        animation->Setup(animation->Duration(), delay);
    }

    // Turns a task's state into text, so that a failed expectation prints the error's message and
    // not just a false.
    static std::string Outcome(Engine::Task<>& task)
    {
        // Asked first, so GetResult is called on a finished task only.
        if (!task.IsCompleted())
            return "running";
        try
        {
            task.GetResult();
            return "done";
        }
        catch (const std::exception& error)
        {
            return std::string("failed: ") + error.what();
        }
    }

    static float Distance(Vec3 a, Vec3 b)
    {
        const Vec3 d = a - b;
        return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    }

    // The object that freed pieces are parented to, found by the group name of the piece pool;
    // null if the runtime holds no such object.
    const Transform* PoolGroup() const
    {
        for (const GameObject* object : runtime.Objects())
            if (object->Name() == "Game Elements Pool")
                return &object->GetTransform();
        return nullptr;
    }

    // Created after the base class has built the runtime and before the constructor body, which
    // already positions them.
    GameObject& left = GameObject::Create("Left");
    GameObject& right = GameObject::Create("Right");
};

TEST_F(GameElementViewTest, ColoursFollowTheTablesAndATakeBackClearsThem)
{
    GameElementView& piece = Piece(3, {0.5f, 2});
    EXPECT_EQ(piece.ID(), 3);
    EXPECT_EQ(Body(piece), piece.MainColor().at(3));
    EXPECT_EQ(Highlight(piece), piece.PreparedColor().at(3));
    EXPECT_EQ(piece.GetTransform().Parent(), &left.GetTransform());
    EXPECT_EQ(piece.GetTransform().LocalPosition(), (Vec3{0.5f, 2, 0}));

    // This overload takes the id alone: colours change, parent and place stay.
    piece.Init(4);
    EXPECT_EQ(piece.ID(), 4);
    EXPECT_EQ(Body(piece), piece.MainColor().at(4));
    EXPECT_EQ(piece.GetTransform().LocalPosition(), (Vec3{0.5f, 2, 0})) << "recoloured in place";

    // The reference stays usable after this: the pool keeps the object, inactive and under its own
    // group.
    board->piecePool->Despawn(piece);
    // Zero is also the first key of the colour tables, so the id alone does not tell a free piece
    // from one in use.
    EXPECT_EQ(piece.ID(), 0);
    EXPECT_EQ(Body(piece), CLEAR);
    EXPECT_EQ(Highlight(piece), CLEAR);
    EXPECT_FALSE(piece.GetGameObject().ActiveSelf());
    EXPECT_EQ(piece.GetTransform().Parent()->GetGameObject().Name(), "Game Elements Pool");

    // An id without a table entry leaves the colour as it was: transparent after a take-back.
    GameElementView& again = Piece(99);
    // The colour checks below need the piece that was just cleared. AuthorPiece gives a piece the
    // first table colour and a white ring, so another object could fail them for no good reason.
    ASSERT_EQ(&again, &piece) << "the pool hands the freed piece out first";
    EXPECT_EQ(again.ID(), 99);
    EXPECT_EQ(Body(again), CLEAR);
    EXPECT_EQ(Highlight(again), CLEAR);
}

TEST_F(GameElementViewTest, PrepareShowsAndHidesTheHighlightOnly)
{
    GameElementView& piece = Piece(2);
    EXPECT_FALSE(HighlightObject(piece).ActiveSelf());
    piece.Prepare(true);
    EXPECT_TRUE(piece.IsPrepared());
    EXPECT_TRUE(HighlightObject(piece).ActiveSelf());
    EXPECT_EQ(Body(piece), piece.MainColor().at(2));
    EXPECT_EQ(Highlight(piece), piece.PreparedColor().at(2));
    piece.Prepare(false);
    EXPECT_FALSE(HighlightObject(piece).ActiveSelf());
    // Hiding only deactivates the child; its tint stays.
    EXPECT_EQ(Highlight(piece), piece.PreparedColor().at(2));
}

TEST_F(GameElementViewTest, TheOneLegMoveSetsAGivenParentFirstAndKeepsTheLocalCoordinates)
{
    // Both pieces start at the same local place and head for the same local target, so the given
    // parent is the only difference between the two moves.
    GameElementView& stays = Piece(1, {0, -1});
    Engine::Task<> within = stays.DoMoveAsync({0, 2});
    GameElementView& changes = Piece(1, {0, -1});
    Engine::Task<> across = changes.DoMoveAsync({0, 2}, right.GetTransform());
    // Read before a frame is stepped: the parent is set inside the call itself, and the local
    // coordinates are not converted to the new holder.
    EXPECT_EQ(changes.GetTransform().Parent(), &right.GetTransform());
    EXPECT_EQ(changes.GetTransform().LocalPosition(), (Vec3{0, -1, 0}));
    EXPECT_NE(stays.CurrentMoveSource(), nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Outcome(within), "done");
    EXPECT_EQ(Outcome(across), "done");
    EXPECT_EQ(stays.GetTransform().Parent(), &left.GetTransform());
    EXPECT_EQ(stays.GetTransform().LocalPosition(), (Vec3{0, 2, 0}));
    EXPECT_EQ(changes.GetTransform().LocalPosition(), (Vec3{0, 2, 0}));
    EXPECT_EQ(stays.CurrentMoveSource(), nullptr) << "a move that ends clears its own record";
}

TEST_F(GameElementViewTest, TheTwoLegMoveChangesParentOnlyAtTheFirstTarget)
{
    GameElementView& piece = Piece(1, {0, -1});
    // A starting z of 2 shows whether the first leg brings z to 0 as well; with z at 0 from the
    // start the check below would prove nothing.
    piece.GetTransform().SetLocalPosition({0, -1, 2});
    Engine::Task<> task = piece.DoTwoMovesAsync({0, 3}, right.GetTransform(), {0, 0.5f});
    std::vector<Vec3> atParentChange;
    // Two legs of 0.22 s take about 27 frames at 60 a second. The limit of 100 lets a stalled move
    // fail the outcome check instead of looping for good.
    for (int frame = 0; frame < 100 && !task.IsCompleted(); ++frame)
    {
        // The parent is compared across a single frame, so the position recorded is the one the
        // piece has in the very frame it changes holder.
        const Transform* before = piece.GetTransform().Parent();
        host.StepFrame();
        if (piece.GetTransform().Parent() != before)
            atParentChange.push_back(piece.GetTransform().LocalPosition());
    }
    EXPECT_EQ(Outcome(task), "done");
    ASSERT_EQ(atParentChange.size(), 1u);
    EXPECT_EQ(atParentChange[0], (Vec3{0, 3, 0})) << "the first leg ends at the first target, z included";
    EXPECT_EQ(piece.GetTransform().Parent(), &right.GetTransform());
    EXPECT_EQ(piece.GetTransform().LocalPosition(), (Vec3{0, 0.5f, 0}));
}

TEST_F(GameElementViewTest, ACancelledMoveReportsAndStandsAtItsFinalTarget)
{
    struct Case
    {
        const char* name;
        bool twoLegs;
        int cancelAtFrame; // the delay spans 20 frames, each leg's tween about 13
        bool secondLegRuns;
    };
    // Frame 24 lies in the second delay only when a tween runs alongside its delay, so that the
    // first leg lasts 20 frames and not 33.
    const Case cases[] = {
        {"one leg, in its delay", false, 3, false},
        {"two legs, in the first delay", true, 3, false},
        {"two legs, in the second delay", true, 24, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameElementView& piece = Piece(1, {0, -1});
        SetDelay(piece, 20.0f / 60.0f);
        Engine::Task<> task = c.twoLegs ? piece.DoTwoMovesAsync({0, 3}, right.GetTransform(), {1, 0.5f})
                                        : piece.DoMoveAsync({1, 0.5f}, right.GetTransform());
        host.StepFrames(c.cancelAtFrame);
        // A finished move leaves this null, and the cancel below dereferences it.
        ASSERT_NE(piece.CurrentMoveSource(), nullptr);
        // Capture starts before the cancel, so the message is caught whether it is printed inside
        // the call or in a later frame.
        testing::internal::CaptureStdout();
        piece.CurrentMoveSource()->Cancel();
        // A full second, so a leg that went on after the cancel would have time to move the piece
        // or print again.
        host.StepFrames(60);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "The operation was canceled.\n");
        // The cancellation is reported on standard output and does not come out of the task as an
        // error.
        EXPECT_EQ(Outcome(task), "done");
        EXPECT_EQ(piece.CurrentMoveSource(), nullptr);
        EXPECT_FALSE(piece.IsMoving());
        EXPECT_EQ(piece.GetTransform().Parent(), &right.GetTransform());
        // The final target holds for the two-leg move cancelled in its first delay too: the piece
        // skips {0, 3} and the rest of the way.
        EXPECT_EQ(piece.GetTransform().LocalPosition(), (Vec3{1, 0.5f, 0}));
        SetDelay(piece, 0.0f);
        board->piecePool->Despawn(piece);
    }
    EXPECT_TRUE(runtime.UnhandledErrors().empty());
}

// Taking a piece back ends its move where it stands: no parent change, no second leg, no error.
TEST_F(GameElementViewTest, ATakeBackEndsTheMoveWhereThePieceStands)
{
    struct Case
    {
        const char* name;
        bool twoLegs;
        int framesBefore;
        float delay;
    };
    // Without a delay a leg takes about 13 frames, so frame 5 is in the first leg and frame 18 in
    // the second. A delay of 0.5 s is 30 frames, so frame 5 is well inside it.
    const Case cases[] = {
        {"one leg, under way", false, 5, 0.0f},
        {"two legs, in the first", true, 5, 0.0f},
        {"two legs, in the second", true, 18, 0.0f},
        {"one leg, in a delay longer than its tween", false, 5, 0.5f},
        {"two legs, in the first delay", true, 5, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameElementView& piece = Piece(2, {0, -1});
        SetDelay(piece, c.delay);
        Engine::Task<> task = c.twoLegs ? piece.DoTwoMovesAsync({0, 3}, right.GetTransform(), {0, 1})
                                        : piece.DoMoveAsync({0, 3}, right.GetTransform());
        host.StepFrames(c.framesBefore);
        testing::internal::CaptureStdout();
        board->piecePool->Despawn(piece);
        // Read after the despawn, because the piece is then under the pool's group and later
        // frames are compared in the same local space.
        const Vec3 stoodAt = piece.GetTransform().LocalPosition();
        EXPECT_FALSE(piece.IsMoving());
        EXPECT_EQ(piece.CurrentMoveSource(), nullptr);
        // No frame has been stepped since the despawn, so the task must have finished inside that
        // call.
        EXPECT_EQ(Outcome(task), "done") << "the move ends at once";
        host.StepFrames(40);
        EXPECT_EQ(piece.GetTransform().LocalPosition(), stoodAt) << "the tween stopped where it stood";
        EXPECT_EQ(piece.GetTransform().Parent(), PoolGroup());

        // Handed out again elsewhere, the old move never reaches it.
        GameElementView& again = board->piecePool->Spawn();
        // The check is worth something only on the same object, the one the old move was acting
        // on.
        ASSERT_EQ(&again, &piece);
        // The place {2, 2} lies off the old move's path, which keeps x at 0, so a late write from
        // it would show.
        again.Init(left.GetTransform(), 4, {2, 2});
        host.StepFrames(40);
        EXPECT_EQ(again.GetTransform().Parent(), &left.GetTransform());
        EXPECT_EQ(again.GetTransform().LocalPosition(), (Vec3{2, 2, 0}));
        // Unlike a cancel through the move source, a take-back prints nothing.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        SetDelay(again, 0.0f);
        board->piecePool->Despawn(again);
    }
    EXPECT_TRUE(runtime.UnhandledErrors().empty());
    EXPECT_EQ(runtime.System<Engine::TweenSystem>().ActiveCount(), 0u);
}

// A new move ends the one still running and starts from where the piece stands.
TEST_F(GameElementViewTest, ANewMoveEndsTheRunningOneAndStartsWhereThePieceStands)
{
    struct Case
    {
        const char* name;
        bool firstTwoLegs;
        int framesBefore;
        float delay;
    };
    const Case cases[] = {
        {"over a one-leg move", false, 5, 0.0f},
        {"over the first leg of a two-leg move", true, 5, 0.0f},
        {"over the second leg of a two-leg move", true, 18, 0.0f},
        {"over a one-leg move in its delay", false, 5, 0.5f},
        {"over a two-leg move in its first delay", true, 5, 0.5f},
    };
    // A third holder, since the first move already aims at the right one: the parent then tells
    // which move set it.
    GameObject& third = GameObject::Create("Third");
    third.GetTransform().SetLocalPosition({0, 5, 0});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameElementView& piece = Piece(2, {0, -1});
        SetDelay(piece, c.delay);
        Engine::Task<> first = c.firstTwoLegs ? piece.DoTwoMovesAsync({0, 3}, right.GetTransform(), {0, 1})
                                              : piece.DoMoveAsync({0, 3}, right.GetTransform());
        host.StepFrames(c.framesBefore);
        // Parent and place are read before the second move starts, as the baseline for the jump
        // check.
        const Transform* parentAtSecond = piece.GetTransform().Parent();
        const Vec3 stoodAt = piece.GetTransform().LocalPosition();
        Engine::Task<> second = piece.DoTwoMovesAsync({0, 3}, third.GetTransform(), {0, -0.5f});
        // Taken at once, so the check below can tell whether the ending first move cleared or
        // replaced the newer move's record.
        Engine::CancellationTokenSource* secondSource = piece.CurrentMoveSource();
        EXPECT_EQ(Outcome(first), "done") << "the first move ended at once, without error";
        EXPECT_EQ(piece.CurrentMoveSource(), secondSource) << "the first move leaves the newer record";

        std::vector<const Transform*> parents;
        float largestStep = 0.0f;
        Vec3 last = stoodAt;
        for (int frame = 0; frame < 100 && !second.IsCompleted(); ++frame)
        {
            host.StepFrame();
            // Adds a parent only when it differs from the last one, so the list is the sequence of
            // holders the piece passed through.
            if (parents.empty() || parents.back() != piece.GetTransform().Parent())
                parents.push_back(piece.GetTransform().Parent());
            // Local positions under different parents do not compare, so steps are measured only
            // until the piece changes holder.
            if (piece.GetTransform().Parent() == parentAtSecond)
                largestStep = std::max(largestStep, Distance(piece.GetTransform().LocalPosition(), last));
            last = piece.GetTransform().LocalPosition();
        }
        EXPECT_EQ(Outcome(second), "done");
        EXPECT_EQ(parents.back(), &third.GetTransform());
        for (const Transform* parent : parents)
            EXPECT_TRUE(parent == parentAtSecond || parent == &third.GetTransform())
                << "only the newer move changes the parent";
        // From y -1 to 3 is 4 units in about 13 frames, near 0.3 a frame on average. Five frames
        // into such a move at an even pace the piece is about 1.5 units along, so a restart from
        // the old start would exceed the limit.
        EXPECT_LT(largestStep, 0.5f) << "no jump: the newer move starts where the piece stood";
        EXPECT_EQ(piece.GetTransform().LocalPosition(), (Vec3{0, -0.5f, 0}));
        SetDelay(piece, 0.0f);
        board->piecePool->Despawn(piece);
    }
    EXPECT_TRUE(runtime.UnhandledErrors().empty());
}

TEST_F(GameElementViewTest, AMoveTouchesNeitherADestroyedPieceNorADestroyedParent)
{
    GameElementView& doomed = Piece(1, {0, -1});
    Engine::Task<> lost = doomed.DoTwoMovesAsync({0, 3}, right.GetTransform(), {0, 1});
    GameObject& gone = GameObject::Create("Gone");
    GameElementView& orphan = Piece(1, {0, -1});
    Engine::Task<> stranded = orphan.DoTwoMovesAsync({0, 3}, gone.GetTransform(), {0, 1});
    // Four frames leave both moves in their first leg, before either would change its parent.
    host.StepFrames(4);
    // From here on only the lost piece's task is read, not the piece.
    Engine::Destroy(doomed.GetGameObject());
    Engine::Destroy(gone);
    host.StepFrames(60);
    EXPECT_EQ(Outcome(lost), "done");
    EXPECT_EQ(Outcome(stranded), "done");
    // The orphan's first leg ends after its new parent is gone, so the piece stays with the holder
    // it had.
    EXPECT_EQ(orphan.GetTransform().Parent(), &left.GetTransform()) << "never put under a destroyed parent";
    EXPECT_FALSE(orphan.IsMoving());
    EXPECT_TRUE(runtime.UnhandledErrors().empty());
    // Neither move leaves a tween running, though one lost its target halfway.
    EXPECT_EQ(runtime.System<Engine::TweenSystem>().ActiveCount(), 0u);
}

} // namespace
