/*
 * Checks the folder for persistent data: one set explicitly is handed back without trailing
 * slashes, and after a reset the platform's own folder is made and returned. The chosen path
 * outlives a test, so the fixture resets it each time.
 */
#include "Engine/Core/Errors.h"
#include "Engine/Files/PersistentData.h"
#include "Engine/Files/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace
{

class PersistentDataTest : public ::testing::Test
{
protected:
    void TearDown() override { Engine::Files::ResetPersistentDataPath(); }
};

TEST_F(PersistentDataTest, GivenFolderIsReturnedWithoutTrailingSeparator)
{
    // The root is the exception: its only slash has to stay, or the path would become empty.
    const std::pair<std::string, std::string> cases[] = {
        {"/tmp/run", "/tmp/run"}, {"/tmp/run/", "/tmp/run"}, {"/tmp/run//", "/tmp/run"}, {"/", "/"}};
    for (const auto& [given, expected] : cases)
    {
        Engine::Files::SetPersistentDataPath(given);
        EXPECT_EQ(Engine::Files::PersistentDataPath(), expected) << given;
    }
}

TEST_F(PersistentDataTest, RefusesAnEmptyFolder)
{
    EXPECT_THROW(Engine::Files::SetPersistentDataPath(""), Engine::ArgumentError);
}

TEST_F(PersistentDataTest, PlatformFolderIsCreatedAndReturnedWithoutTrailingSeparator)
{
    // Keep the platform's per-user folder inside a scratch home for this process.
    Engine::Files::TemporaryFolder home;
    ::setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    // Choosing another folder first shows that the reset really drops it; XDG_DATA_HOME is already
    // set when the path is asked for again.
    Engine::Files::SetPersistentDataPath("/elsewhere");
    Engine::Files::ResetPersistentDataPath();

    const std::string path = Engine::Files::PersistentDataPath();

    EXPECT_EQ(path, home.Path() + "/Huestack/Huestack");
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

} // namespace
