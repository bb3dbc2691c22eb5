/*
 * Pins down the id list behind one container: ids are kept in call order, the list handed out is
 * shared with the model rather than copied, and clearing gives the model a new list, so whoever
 * holds the earlier one keeps its contents.
 */
#include "CodeBase/Game/MVP/Presentation/Models/GridElementModel.h"

#include <gtest/gtest.h>

namespace
{

using Game::MVP::Presentation::Models::GridElementModel;
using Ids = std::vector<std::int32_t>;

TEST(GridElementModel, StartsEmptyAndOpen)
{
    const GridElementModel model(4);
    EXPECT_TRUE(model.IDList()->empty());
    EXPECT_FALSE(model.IsLocked());
}

TEST(GridElementModel, AppendsOnTopBeyondItsCapacity)
{
    // Capacities 0 and -1 take the same four ids as 2 does, so the constructor argument puts no
    // limit on SetId. The repeated 1 shows that duplicates are kept.
    for (std::int32_t capacity : {0, 2, -1})
    {
        GridElementModel model(capacity);
        for (std::int32_t id : {3, 1, 1, 4})
            model.SetId(id);
        EXPECT_EQ(*model.IDList(), (Ids{3, 1, 1, 4})) << capacity;
    }
}

TEST(GridElementModel, ClearListLeavesAnEarlierListIntact)
{
    GridElementModel model(4);
    model.SetId(2);
    model.SetId(0);
    const auto earlier = model.IDList();

    model.ClearList();
    model.SetId(5);

    EXPECT_EQ(*earlier, (Ids{2, 0}));
    EXPECT_EQ(*model.IDList(), Ids{5});
    EXPECT_NE(earlier, model.IDList());
}

TEST(GridElementModel, IDListIsTheLiveListUntilCleared)
{
    GridElementModel model(4);
    const auto list = model.IDList();
    model.SetId(1);
    EXPECT_EQ(*list, Ids{1});
}

TEST(GridElementModel, LockFlagFollowsSetLockType)
{
    GridElementModel model(4);
    model.SetLockType(true);
    EXPECT_TRUE(model.IsLocked());
    model.SetLockType(false);
    EXPECT_FALSE(model.IsLocked());
}

} // namespace
