/*
 * Pins the text ToString gives for booster kinds and scenes, and the number behind MainScene. A
 * changed spelling or value fails here.
 */
#include "CodeBase/Game/Data/Enums/BoosterType.h"
#include "CodeBase/Game/Infrastructure/GameFsm/ScenesEnum.h"

#include <gtest/gtest.h>

namespace
{

using Game::Data::Enums::BoosterType;
using Game::Infrastructure::GameFsm::ScenesEnum;

TEST(Enums, BoosterNamesAreSpelledAsThePlayerSeesThem)
{
    // The last row is a value without a name: it comes out as its number, "7".
    const std::pair<BoosterType, const char*> cases[] = {
        {BoosterType::Invalid, "Invalid"},           {BoosterType::Shuffle, "Shuffle"},
        {BoosterType::AddContainer, "AddContainer"}, {BoosterType::BackStep, "BackStep"},
        {static_cast<BoosterType>(7), "7"},
    };
    for (const auto& [type, name] : cases)
        EXPECT_EQ(ToString(type), name);
}

TEST(Enums, SceneIsLoadedByTheNameOfItsValue)
{
    EXPECT_EQ(ToString(ScenesEnum::MainScene), "MainScene");
    EXPECT_EQ(ToString(ScenesEnum::Invalid), "Invalid");
    EXPECT_EQ(static_cast<std::int32_t>(ScenesEnum::MainScene), 1);
}

} // namespace
