/*
 * Checks the text that ToString gives for values of the advert enums, by comparing a table of
 * actual and expected strings.
 */
#include "Engine/Ads/AdTypes.h"

#include <gtest/gtest.h>

namespace
{

using namespace Engine::Ads;

TEST(AdTypesTest, ErrorKindsPrintTheirNames)
{
    // The casts of 42 and -1 make values without a name of their own, so they pin the fallback
    // text that a value outside the enum must get.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {ToString(InitializationError::InvalidArgument), "InvalidArgument"},
        {ToString(InitializationError::InternalError), "InternalError"},
        {ToString(static_cast<InitializationError>(42)), "Unknown"},
        {ToString(LoadError::NoFill), "NoFill"},
        {ToString(LoadError::NotInitialized), "NotInitialized"},
        {ToString(ShowError::NotReady), "NotReady"},
        {ToString(ShowError::InvalidArgument), "InvalidArgument"},
        {ToString(ShowCompletionState::Completed), "Completed"},
        {ToString(BannerPosition::BottomCenter), "BottomCenter"},
        {ToString(BannerPosition::Center), "Center"},
        {ToString(static_cast<BannerPosition>(-1)), "Unknown"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

} // namespace
