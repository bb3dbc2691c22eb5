/*
 * Checks how a grid view places and scales its children. The fixture owns a runtime, a host that
 * steps frames and one view; a test adds children, sets a layout, then either steps the host or
 * calls Arrange directly, and compares local positions in child order. A layout reads as most
 * children per row, spacing, and the area to fit, where a zero area leaves the spacing unscaled.
 */
#include "CodeBase/Game/MVP/Presentation/Views/GridView.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

using Engine::GameObject;
using Engine::Vec3;
using Game::MVP::Presentation::Views::GridView;

class GridViewTest : public ::testing::Test
{
protected:
    GridViewTest() { runtime.GetLogger().SetEcho(false); }

    GameObject& AddChild()
    {
        GameObject& child = GameObject::Create("Container");
        child.GetTransform().SetParent(&view.GetTransform());
        // A place the arrangements below do not produce, z included, so an untouched child stands
        // out.
        child.GetTransform().SetLocalPosition({9, 9, 9});
        return child;
    }

    std::vector<Vec3> Positions() const
    {
        std::vector<Vec3> positions;
        for (const Engine::Transform* child : view.GetTransform().Children())
            positions.push_back(child->LocalPosition());
        return positions;
    }

    Engine::Runtime runtime;
    Engine::HeadlessHost host{runtime};
    GridView& view = GameObject::Create("Grid View").AddComponent<GridView>();
};

TEST_F(GridViewTest, ArrangesItsChildrenInCentredRowsInTheFrameTheyChange)
{
    view.SetLayout({4, {2, 5}, {0, 0}});
    for (int i = 0; i < 6; ++i)
        AddChild();
    host.StepFrame();
    EXPECT_EQ(Positions(),
              (std::vector<Vec3>{
                  {-3, 2.5f, 0}, {-1, 2.5f, 0}, {1, 2.5f, 0}, {3, 2.5f, 0}, {-1, -2.5f, 0}, {1, -2.5f, 0}}));
    // One child fewer: the board is arranged again.
    Engine::Destroy(view.GetTransform().GetChild(0)->GetGameObject());
    host.StepFrames(2);
    // Five children leave one in the second row, centred at x = 0.
    EXPECT_EQ(Positions(),
              (std::vector<Vec3>{{-3, 2.5f, 0}, {-1, 2.5f, 0}, {1, 2.5f, 0}, {3, 2.5f, 0}, {0, -2.5f, 0}}));
}

TEST_F(GridViewTest, ScalesABoardDownUntilItFitsItsArea)
{
    view.SetLayout({2, {4, 4}, {4, 4}});
    GameObject& first = AddChild();
    AddChild();
    view.Arrange();
    // Two columns 4 apart take 8 of a width of 4, so the scale is 0.5 and the offsets of 2 become
    // 1.
    EXPECT_EQ(Positions(), (std::vector<Vec3>{{-1, 0, 0}, {1, 0, 0}}));
    EXPECT_EQ(first.GetTransform().LocalScale(), (Vec3{0.5f, 0.5f, 1}));
}

TEST_F(GridViewTest, PicksTheRowLengthAtWhichTheBoardStandsLargest)
{
    struct Case
    {
        int children;
        int rowLength;
    };
    // The shipped arrangement: at most 10 a row, tubes 2.3 apart in rows 5.4 apart, in 10.4 x 9.8.
    for (const Case c : {Case{8, 4}, Case{6, 3}, Case{12, 6}, Case{50, 10}})
    {
        SCOPED_TRACE(c.children);
        // The cases share one view, so the previous children are detached first.
        while (view.GetTransform().ChildCount() > 0)
            view.GetTransform().GetChild(0)->SetParent(nullptr);
        view.SetLayout({10, {2.3f, 5.4f}, {10.4f, 9.8f}});
        for (int i = 0; i < c.children; ++i)
            AddChild();
        view.Arrange();
        const std::vector<Vec3> positions = Positions();
        int firstRow = 0;
        while (firstRow < c.children && positions[static_cast<std::size_t>(firstRow)].y == positions[0].y)
            ++firstRow;
        // Eight children in rows of 4 need 9.2 x 10.8 and scale by 9.8 / 10.8 = 0.907; rows of 5
        // need 11.5 in width and reach only 0.904.
        EXPECT_EQ(firstRow, c.rowLength);
    }
}

TEST_F(GridViewTest, WithoutColumnsLeavesItsChildrenWhereTheyStand)
{
    AddChild();
    host.StepFrame();
    EXPECT_EQ(Positions(), (std::vector<Vec3>{{9, 9, 9}}));
}

} // namespace
