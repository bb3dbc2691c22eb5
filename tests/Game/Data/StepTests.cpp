/*
 * Checks a record of id lists, one per container, looked up by index. The record must share no
 * storage with the lists put in or handed out, and must throw for an index outside it.
 */
#include "CodeBase/Game/Data/Step.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace
{

using Game::Data::Step;
using Ids = std::vector<std::int32_t>;

class StepRecord : public testing::Test
{
protected:
    StepRecord()
    {
        _step.AddToList(_first);
        _step.AddToList(_second);
        // An empty container still takes an index, so later ones keep their place.
        _step.AddToList({});
    }

    Ids _first{0, 2, 2, 1};
    Ids _second{3};
    Step _step;
};

TEST_F(StepRecord, KeepsEntriesInContainerOrder)
{
    ASSERT_EQ(_step.IdLists().size(), 3u);
    EXPECT_EQ(_step.GetList(0), _first);
    EXPECT_EQ(_step.GetList(1), _second);
    EXPECT_EQ(_step.GetList(2), Ids{});
}

TEST_F(StepRecord, IsUnchangedWhenItsSourceListChanges)
{
    _first.push_back(4);
    _first[0] = 9;
    _second.clear();
    EXPECT_EQ(_step.GetList(0), (Ids{0, 2, 2, 1}));
    EXPECT_EQ(_step.GetList(1), Ids{3});
}

TEST_F(StepRecord, HandsOutCopiesThatDoNotReachItsStorage)
{
    Ids copy = _step.GetList(0);
    copy[1] = 7;
    copy.push_back(5);
    const Ids again = _step.GetList(0);
    EXPECT_EQ(again, (Ids{0, 2, 2, 1}));
    // Both copies are alive during the comparison, so equal addresses would mean shared storage.
    EXPECT_NE(again.data(), _step.GetList(0).data());
}

TEST_F(StepRecord, RefusesAnIndexOutsideTheRecord)
{
    for (std::int32_t index : {-1, 3, std::numeric_limits<std::int32_t>::max()})
        EXPECT_THROW((void)_step.GetList(index), std::out_of_range) << index;
}

} // namespace
