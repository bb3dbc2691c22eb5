#include "Engine/Content/Content.h"

#include <gtest/gtest.h>

namespace
{

// This program is built into a folder without a staged Content/.
TEST(ContentRootFallbackTest, UsesTheSourceTreeFolderWhenNothingIsStagedNextToTheExecutable)
{
    EXPECT_EQ(Engine::Content::Root(), EXPECTED_CONTENT_DIR);
}

} // namespace
