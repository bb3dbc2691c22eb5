/*
 * Takes containers from a pool and checks what they do with their pieces: how a selection leaves
 * the top and returns, how a run travels to another container, and how shuffling, clearing and
 * rebuilding affect views, models and pool counts. Each test spawns containers through the
 * fixture, acts on them, then reads back ids, highlight flags, parents and local positions. The
 * piece lists change at once, while a hand-over moves pieces over several frames, so their resting
 * places are read after Settle has returned true.
 */
#include "Engine/Core/Errors.h"
#include "Engine/Ui/Screen.h"
#include "Game/Board/BoardTest.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Engine::Ref;
using Engine::Vec2;
using Engine::Vec3;
using Game::MVP::Presentation::Models::GridElementModel;
using Game::Pools::GameElementView;
using Game::Pools::GridElementView;
using GameTests::BoardScene;
using Ids = std::vector<std::int32_t>;

// Containers taken straight from the pool, under a parent of their own, with models the test writes.
class GridElementViewTest : public GameTests::BoardTest
{
protected:
    // Spawn takes its views from the scene's container pool, so the scene has to exist before a
    // test body runs.
    GridElementViewTest() { board = std::make_unique<BoardScene>(); }

    // The ids are listed from the bottom slot up, so in {0, 2, 2} the two 2s form the top run. The
    // offset goes on a parent made for this container alone; slot and piece positions are local to
    // the container and therefore read the same wherever it stands.
    GridElementView& Spawn(const Ids& ids, bool locked = false, Vec2 at = {})
    {
        // Four places per container: with three ids set, one more piece fits and two do not.
        auto model = std::make_shared<GridElementModel>(4);
        for (std::int32_t id : ids)
            model->SetId(id);
        model->SetLockType(locked);
        Engine::GameObject& parent = Engine::GameObject::Create("Board");
        parent.GetTransform().SetLocalPosition({at.x, at.y, 0});
        GridElementView& view = board->containerPool->Spawn(model);
        // Init comes after the model is filled and locked, because it is what shows that state on
        // screen. The running number becomes the container's id, which a click reports.
        view.Init(static_cast<std::int32_t>(spawned++), parent.GetTransform());
        return view;
    }

    // Keeps the order of the list it is given: bottom to top for Elements, but former top first
    // for PreparedElements.
    static Ids IdsOf(const GridElementView::Pieces& pieces)
    {
        Ids ids;
        for (const auto& piece : pieces)
            ids.push_back(piece->ID());
        return ids;
    }

    static std::vector<bool> Highlights(const GridElementView::Pieces& pieces)
    {
        std::vector<bool> shown;
        for (const auto& piece : pieces)
            shown.push_back(piece->IsPrepared());
        return shown;
    }

    // The result of PlaceOf is dereferenced directly, so the slot must be one the container was
    // set up with; the tests pass 0 to 3.
    Vec2 Slot(const GridElementView& view, std::int32_t slot) const { return *view.PlaceOf(slot); }

    // The zero depth is part of each comparison, so a piece resting at the right x and y but at
    // another z fails.
    static Vec3 At(Vec2 place) { return {place.x, place.y, 0}; }

    // Id for the next container. The fixture is built anew for each test, so numbering restarts at
    // 0.
    int spawned = 0;
};

// Each Setup is followed by another Init under the same parent before the entry point is read.
TEST_F(GridElementViewTest, EntryPointIsOneAboveTheLastAuthoredSlot)
{
    GridElementView& view = Spawn({});
    view.Setup(GameTests::FindChild(view.GetGameObject(), "Lock"),
               {{0, {0, 0}}, {1, {0, 1.2f}}, {2, {0, 2.4f}}, {3, {0, 3.6f}}});
    view.Init(0, *view.GetTransform().Parent());
    // Slot 3 is listed last at height 3.6, which gives 3.6 + 1 = 4.6.
    EXPECT_EQ(view.EnterPlace(), (Vec2{0, 4.6f}));

    // The authored order decides, not the slot numbers.
    view.Setup(GameTests::FindChild(view.GetGameObject(), "Lock"),
               {{0, {0, 0}}, {3, {0.5f, 3.6f}}, {1, {0, 1.2f}}, {2, {0, 2.4f}}});
    view.Init(0, *view.GetTransform().Parent());
    // Slot 2 is now listed last, giving 2.4 + 1 = 3.4 at x 0. Choosing the highest slot number
    // would give (0.5, 4.6) instead.
    EXPECT_EQ(view.EnterPlace(), (Vec2{0, 3.4f}));
}

TEST_F(GridElementViewTest, InitShowsTheModelInItsSlotsAndCountsFreePlaces)
{
    GridElementView& view = Spawn({1, 1, 2});
    ASSERT_EQ(IdsOf(view.Elements()), (Ids{1, 1, 2}));
    for (std::int32_t slot = 0; slot < 3; ++slot)
    {
        const GameElementView& piece = *view.Elements()[static_cast<std::size_t>(slot)];
        // The slot comparison below means something only if the piece hangs directly under the
        // container, since it uses local positions.
        EXPECT_EQ(piece.GetTransform().Parent(), &view.GetTransform());
        EXPECT_EQ(piece.GetTransform().LocalPosition(), At(Slot(view, slot)));
        EXPECT_TRUE(piece.GetGameObject().ActiveSelf());
    }
    EXPECT_TRUE(view.IsHaveFreePlace(1));
    EXPECT_FALSE(view.IsHaveFreePlace(2));
    EXPECT_FALSE(view.IsElementsPrepared());
    EXPECT_FALSE(view.Model()->IsLocked());
}

TEST_F(GridElementViewTest, LockShowsWhileTheModelIsLocked)
{
    GridElementView& locked = Spawn({}, true);
    // The child is looked up once, before Unlock, so both checks watch the same object go from
    // shown to hidden.
    const Engine::GameObject& lockObject = *GameTests::FindChild(locked.GetGameObject(), "Lock");
    EXPECT_TRUE(lockObject.ActiveSelf());
    locked.Unlock();
    EXPECT_FALSE(lockObject.ActiveSelf());
    EXPECT_FALSE(locked.Model()->IsLocked());
}

// A container counts as finished when its four places hold one colour, and then it swallows the
// tap. Being full is not enough: {2, 2, 2, 1} still raises the click.
TEST_F(GridElementViewTest, TapsReachThePresenterOnlyFromOpenUnfinishedContainers)
{
    struct Case
    {
        const char* name;
        Ids ids;
        bool locked;
        bool unlockFirst;
        bool raises;
    };
    const Case cases[] = {
        {"open, partly filled", {0, 0}, false, false, true},
        {"open, empty", {}, false, false, true},
        {"locked", {}, true, false, false},
        {"locked, then unlocked", {}, true, true, true},
        {"full of one colour", {2, 2, 2, 2}, false, false, false},
        {"full of two colours", {2, 2, 2, 1}, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case stands at the same spot, which is why the container is cleared and despawned
        // at the end of the loop, before the next one is tapped.
        GridElementView& view = Spawn(c.ids, c.locked, {0, 0});
        if (c.unlockFirst)
            view.Unlock();
        std::vector<std::int32_t> raised;
        // The handler holds a reference to a vector local to this pass, while the pooled view can
        // outlive it. The owner and number given here are the pair Remove needs below.
        view.Clicked().Add(&raised, 0, [&raised](std::int32_t id) { raised.push_back(id); });
        // Tapped on a piece where there is one: the tap falls through to the container's collider.
        const Engine::GameObject& target =
            view.Elements().empty() ? view.GetGameObject() : view.Elements().back()->GetGameObject();
        host.StepFrame();
        display.TapOn(target);
        host.StepFrame();
        // Comparing the whole list also catches a tap that is reported twice.
        EXPECT_EQ(raised, c.raises ? (Ids{view.ID()}) : Ids{});
        view.Clicked().Remove(&raised, 0);
        view.Clear();
        board->containerPool->Despawn(view);
    }
}

TEST_F(GridElementViewTest, SelectionComesOffTheTopAndGoesBackAsItLay)
{
    GridElementView& view = Spawn({0, 2, 2});
    // A copy of the list, not of the pieces: comparing against it later proves that the same
    // objects came back in the same order.
    const GridElementView::Pieces before = view.Elements();

    view.PrepareElementsToMove(2);
    EXPECT_EQ(IdsOf(view.Elements()), (Ids{0}));
    ASSERT_EQ(view.PreparedElements().size(), 2u);
    EXPECT_EQ(view.PreparedElements()[0], before[2]) << "the former top comes first";
    EXPECT_EQ(view.PreparedElements()[1], before[1]);
    EXPECT_EQ(view.GetPreparedID(), 2);
    EXPECT_TRUE(view.IsElementsPrepared());
    EXPECT_EQ(Highlights(view.PreparedElements()), (std::vector<bool>{true, true}));
    EXPECT_FALSE(view.IsHaveFreePlace(4)) << "a selection does not free room in its own container";
    EXPECT_TRUE(view.IsHaveFreePlace(3));

    // Lights by colour among the pieces still lying in the container, on top of the selection that
    // is already lit.
    view.ShowElementsWithID(0);
    EXPECT_EQ(Highlights(view.Elements()), (std::vector<bool>{true}));

    view.UnPrepareElements();
    EXPECT_EQ(view.Elements(), before);
    // Putting the run back also turns off the bottom piece, which ShowElementsWithID had lit
    // although it was never selected.
    EXPECT_EQ(Highlights(view.Elements()), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(view.IsElementsPrepared());
    // No frame has been stepped in this test, so the pieces must be in their slots as soon as the
    // put-back returns.
    for (std::int32_t slot = 0; slot < 3; ++slot)
        EXPECT_EQ(view.Elements()[static_cast<std::size_t>(slot)]->GetTransform().LocalPosition(),
                  At(Slot(view, slot)));
}

// Asking for five out of two is capped rather than refused, and a container whose pieces are all
// selected does not count as finished.
TEST_F(GridElementViewTest, ACountAboveThePiecesTakesThemAll)
{
    GridElementView& view = Spawn({1, 1});
    view.PrepareElementsToMove(5);
    EXPECT_TRUE(view.Elements().empty());
    EXPECT_EQ(view.PreparedElements().size(), 2u);
    EXPECT_FALSE(view.IsFinished());
}

TEST_F(GridElementViewTest, HandedOverPiecesRiseToTheEntryPointThenDropIntoTheLowestFreeSlots)
{
    GridElementView& giver = Spawn({0, 2, 2}, false, {-3, 0});
    // The receiver holds a 1 and still accepts the 2s: a container checks for room, not for
    // colour.
    GridElementView& receiver = Spawn({1}, false, {3, 0});
    giver.PrepareElementsToMove(2);
    // Unlike PreparedElements, which only looks, this call hands the run to the caller and ends
    // the selection. From here until SetNewElements the pieces are in neither container's lists.
    const GridElementView::Pieces run = giver.GetPreparedElements();
    EXPECT_FALSE(giver.IsElementsPrepared());
    EXPECT_TRUE(giver.PreparedElements().empty());
    EXPECT_EQ(Highlights(run), (std::vector<bool>{true, true})) << "the highlight stays until the hand-over";

    receiver.SetNewElements(run);
    ASSERT_EQ(receiver.Elements().size(), 3u) << "the list holds the pieces at once";
    // The former top piece comes first in the run, so it takes the lowest free slot, 1, and the
    // piece that lay under it takes slot 2. The run is turned over by the move.
    EXPECT_EQ(receiver.Elements()[1], run[0]);
    EXPECT_EQ(receiver.Elements()[2], run[1]);
    EXPECT_EQ(Highlights(run), (std::vector<bool>{false, false}));

    // First leg in the giver's space: the parent changes only at the entry point.
    bool leftEarly = false;
    int frames = 0;
    // The limit of 100 frames keeps a piece that never changes parent from hanging the test; the
    // parent check after Settle then fails instead.
    while (run[0]->GetTransform().Parent() == &giver.GetTransform() && frames++ < 100)
    {
        host.StepFrame();
        // True at most on the frame where the parent changes, since the loop then ends. A piece
        // more than 0.2 below the entry point at that moment crossed over before finishing its
        // rise.
        if (run[0]->GetTransform().Parent() == &receiver.GetTransform() &&
            run[0]->GetTransform().LocalPosition().y < receiver.EnterPlace().y - 0.2f)
            leftEarly = true;
    }
    EXPECT_FALSE(leftEarly);
    ASSERT_TRUE(Settle());
    // Starts at slot 1 because slot 0 holds the receiver's own piece.
    for (std::int32_t slot = 1; slot < 3; ++slot)
    {
        const GameElementView& piece = *receiver.Elements()[static_cast<std::size_t>(slot)];
        EXPECT_EQ(piece.GetTransform().Parent(), &receiver.GetTransform());
        EXPECT_EQ(piece.GetTransform().LocalPosition(), At(Slot(receiver, slot)));
    }
}

// The comparison is exact on all three axes: an offset of a millionth already counts as being
// elsewhere and sends the piece through both legs.
TEST_F(GridElementViewTest, OnlyAPieceExactlyAtTheEntryPointTakesTheOneLegMove)
{
    struct Case
    {
        const char* name;
        Vec3 offset;
        bool oneLeg;
    };
    const Case cases[] = {
        {"exactly there", {0, 0, 0}, true},
        {"off in x", {1e-6f, 0, 0}, false},
        {"off in y", {0, -1e-6f, 0}, false},
        {"off in z", {0, 0, 1e-6f}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GridElementView& giver = Spawn({3}, false, {-3, 0});
        GridElementView& receiver = Spawn({}, false, {3, 0});
        const Vec2 enter = receiver.EnterPlace();
        // The receiver's entry point is written as a position local to the giver, so the six units
        // between the two containers play no part.
        giver.Elements()[0]->GetTransform().SetLocalPosition(Vec3{enter.x, enter.y, 0} + c.offset);
        giver.PrepareElementsToMove(1);
        const GridElementView::Pieces run = giver.GetPreparedElements();
        receiver.SetNewElements(run);
        // The one-leg move changes the parent at once; the two-leg move only after its first leg.
        EXPECT_EQ(run[0]->GetTransform().Parent() == &receiver.GetTransform(), c.oneLeg);
        // Both kinds of move must end the same way, under the receiver and in its slot 0.
        ASSERT_TRUE(Settle());
        EXPECT_EQ(run[0]->GetTransform().Parent(), &receiver.GetTransform());
        EXPECT_EQ(run[0]->GetTransform().LocalPosition(), At(Slot(receiver, 0)));
        giver.Clear();
        receiver.Clear();
    }
}

TEST_F(GridElementViewTest, AHandOverWithoutRoomForTheWholeRunIsRefusedWithNothingChanged)
{
    struct Case
    {
        const char* name;
        Ids receiver;
    };
    const Case cases[] = {
        {"one free slot for a run of two", {1, 1, 1}},
        {"a full container", {1, 1, 3, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GridElementView& giver = Spawn({0, 2, 2}, false, {-3, 0});
        GridElementView& receiver = Spawn(c.receiver, false, {3, 0});
        GridElementView& roomy = Spawn({}, false, {6, 0});
        const GridElementView::Pieces before = receiver.Elements();
        giver.PrepareElementsToMove(2);
        const GridElementView::Pieces run = giver.GetPreparedElements();
        // Noted after the selection and before the refused call, so any later difference comes
        // from that call.
        std::vector<Vec3> positions;
        for (const auto& piece : run)
            positions.push_back(piece->GetTransform().LocalPosition());

        EXPECT_THROW(receiver.SetNewElements(run), Engine::InvalidOperationError);
        EXPECT_EQ(receiver.Elements(), before);
        EXPECT_EQ(Highlights(run), (std::vector<bool>{true, true}));
        // A move that had been started in spite of the exception would show itself once a frame
        // has run.
        host.StepFrame();
        for (std::size_t i = 0; i < run.size(); ++i)
        {
            EXPECT_EQ(run[i]->GetTransform().Parent(), &giver.GetTransform()) << "piece " << i;
            EXPECT_EQ(run[i]->GetTransform().LocalPosition(), positions[i]) << "piece " << i << " moved";
        }

        // Nothing is lost: the run can still go where it fits.
        roomy.SetNewElements(run);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(IdsOf(roomy.Elements()), (Ids{2, 2}));
        for (GridElementView* view : {&giver, &receiver, &roomy})
            view->Clear();
    }
}

// Shuffling trades ids between piece views and leaves the views in their slots. With two pieces
// the bottom one has a single partner, so {0, 1} must become {1, 0} whatever the seed.
TEST_F(GridElementViewTest, ShuffleRecoloursInPlaceWithTheBottomAlwaysTradingUp)
{
    GridElementView& pair = Spawn({0, 1});
    const GridElementView::Pieces pairPieces = pair.Elements();
    GridElementView& three = Spawn({0, 1, 2});
    GridElementView& single = Spawn({4});
    // The containers are not reset between rounds. Each shuffle starts from what the last one
    // left, so the expected ids are read again every time.
    for (std::uint32_t seed = 0; seed < 100; ++seed)
    {
        SCOPED_TRACE(seed);
        // Seeding each round makes its draws repeatable, and the trace names the seed of a failing
        // one.
        runtime.GetRandom().SetSeed(seed);
        const Ids pairBefore = IdsOf(pair.Elements());
        pair.Shuffle();
        EXPECT_EQ(IdsOf(pair.Elements()), (Ids{pairBefore[1], pairBefore[0]})) << "two ids always swap";
        const std::int32_t bottom = three.Elements()[0]->ID();
        three.Shuffle();
        // This holds for every seed only because the three ids differ; with repeated colours the
        // bottom could trade for its own colour.
        EXPECT_NE(three.Elements()[0]->ID(), bottom) << "j is drawn from 1 up";
        single.Shuffle();
        EXPECT_EQ(IdsOf(single.Elements()), (Ids{4}));
    }
    EXPECT_EQ(pair.Elements(), pairPieces) << "no piece changes slot";
    EXPECT_EQ(*pair.Model()->IDList(), (Ids{0, 1})) << "the model waits for UpdateModel";
    pair.UpdateModel();
    EXPECT_EQ(*pair.Model()->IDList(), IdsOf(pair.Elements()));
}

TEST_F(GridElementViewTest, UpdateModelListsTheContainerAsItWasBeforeTheSelection)
{
    GridElementView& view = Spawn({0, 2, 2});
    view.PrepareElementsToMove(2);
    // Elements alone would give {0}; the two selected pieces have to be written back on top of it.
    view.UpdateModel();
    EXPECT_EQ(*view.Model()->IDList(), (Ids{0, 2, 2}));
}

TEST_F(GridElementViewTest, UpdateElementsRebuildsFromIdsAndReturnsTheOldPieces)
{
    GridElementView& view = Spawn({0, 2, 2});
    view.PrepareElementsToMove(2);
    const int outBefore = board->piecePool->ActiveCount();
    view.UpdateElements({3, 3});
    // Three pieces go back, the selected two included, and two are taken out: 3 - 2 = 1 fewer.
    // Forgetting the selection would make it one more.
    EXPECT_EQ(board->piecePool->ActiveCount(), outBefore - 1);
    EXPECT_EQ(*view.Model()->IDList(), (Ids{3, 3}));
    EXPECT_EQ(IdsOf(view.Elements()), (Ids{3, 3}));
    EXPECT_FALSE(view.IsElementsPrepared());
    EXPECT_TRUE(view.PreparedElements().empty());
    for (std::int32_t slot = 0; slot < 2; ++slot)
        EXPECT_EQ(view.Elements()[static_cast<std::size_t>(slot)]->GetTransform().LocalPosition(),
                  At(Slot(view, slot)));
}

TEST_F(GridElementViewTest, ClearGivesEveryPieceBackAndLeavesAnEmptyContainerAlone)
{
    GridElementView& view = Spawn({1, 2, 2});
    view.PrepareElementsToMove(2);
    // Clear empties both lists, so the pieces are kept here to be examined once they are back in
    // the pool.
    const GridElementView::Pieces pieces{view.Elements()[0], view.PreparedElements()[0],
                                         view.PreparedElements()[1]};
    const int outBefore = board->piecePool->ActiveCount();
    view.Clear();
    EXPECT_EQ(board->piecePool->ActiveCount(), outBefore - 3);
    EXPECT_TRUE(view.Elements().empty());
    EXPECT_FALSE(view.IsElementsPrepared());
    for (const auto& piece : pieces)
    {
        EXPECT_FALSE(piece->GetGameObject().ActiveSelf());
        // The highlight must go off with the return, or the piece could come out of the pool still
        // lit.
        EXPECT_FALSE(piece->IsPrepared());
    }

    GridElementView& empty = Spawn({});
    const int out = board->piecePool->ActiveCount();
    empty.Clear();
    EXPECT_EQ(board->piecePool->ActiveCount(), out);
    EXPECT_TRUE(empty.Elements().empty());
}

TEST_F(GridElementViewTest, ATemplateWithoutEverySlotIsRefusedWhenThePoolMakesIt)
{
    GameTests::BoardLook look;
    auto container = Engine::Di::Container::Create();
    container->BindInstance(board->settings);
    container->BindMemoryPool<GameElementView, GameElementView::Pool>(
        0,
        [look](Engine::GameObject& object) -> GameElementView&
        { return GameTests::AuthorPiece(object, look); },
        "Game Elements Pool");
    container->BindMemoryPool<GridElementView, GridElementView::Pool>(
        1,
        [look](Engine::GameObject& object) -> GridElementView&
        {
            GridElementView& view = GameTests::AuthorContainer(object, look);
            // Replaces the authored slots with 0, 1 and 2, while the bound settings describe
            // containers of four places, 0 to 3.
            view.Setup(GameTests::FindChild(object, "Lock"), {{0, {0, 0}}, {1, {0, 1}}, {2, {0, 2}}});
            return view;
        },
        "Grid Elements Pool");
    try
    {
        // Spawn is not called anywhere in this test, so the refusal has to come out of Build.
        container->Build();
        FAIL() << "a container without slot 3 was made";
    }
    catch (const Engine::InvalidOperationError& error)
    {
        // Other failures could raise the same exception type; the text ties it to the missing
        // slot.
        EXPECT_NE(std::string(error.what()).find("no slot 3"), std::string::npos) << error.what();
    }
}

} // namespace
