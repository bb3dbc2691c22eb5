/*
 * Checks how a DrawList is searched. Items are added back to front; texts come out in that order,
 * while lookups by source id or name return the item added last.
 */
#include "Engine/Render/DrawList.h"

#include <gtest/gtest.h>

namespace
{
using namespace Engine::Render;

DrawItem Shape(std::string name, std::uint64_t id)
{
    DrawItem item;
    item.sourceName = std::move(name);
    item.sourceId = id;
    return item;
}

DrawItem Label(std::string text, std::string name, std::uint64_t id)
{
    DrawItem item = Shape(std::move(name), id);
    item.kind = DrawKind::Text;
    item.text = std::move(text);
    return item;
}

TEST(DrawList, ListsTextsBackToFrontAndIgnoresShapes)
{
    DrawList list;
    list.Add(Label("Level 1", "LevelText", 1));
    list.Add(Shape("Backdrop", 2));
    list.Add(Label("120", "GoldText", 3));
    EXPECT_EQ(list.Texts(), (std::vector<std::string>{"Level 1", "120"}));
    EXPECT_TRUE(list.ContainsText("120"));
    EXPECT_FALSE(list.ContainsText("Backdrop"));
}

TEST(DrawList, FindsTheFrontMostItemOfAnObject)
{
    DrawList list;
    // Add returns a reference to the stored item, so the rectangle is set on the list's own copy.
    list.Add(Shape("Button", 7)).rect = {0, 0, 10, 10};
    list.Add(Shape("Other", 8));
    list.Add(Shape("Button", 7)).rect = {5, 5, 10, 10};

    ASSERT_NE(list.FindBySource(7), nullptr);
    // Two items share id 7; x is 5 for the later one, which is drawn in front, and 0 for the one
    // behind.
    EXPECT_EQ(list.FindBySource(7)->rect.x, 5.0f);
    EXPECT_EQ(list.FindByName("Button")->rect.x, 5.0f);
    EXPECT_TRUE(list.Shows(8));
    EXPECT_FALSE(list.Shows(9));
    EXPECT_FALSE(list.ShowsNamed("Missing"));
}

} // namespace
