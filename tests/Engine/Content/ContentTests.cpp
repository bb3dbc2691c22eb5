/*
 * Checks how content paths are resolved against a root folder, which paths are refused, and what
 * the errors of a failed load tell the reader. The first test uses the default root next to the
 * executable. The others point the root at a temporary folder, write their files there and load
 * them back. The root is shared by the whole process, so the fixture has to reset it after each
 * test.
 */
#include "Engine/Content/Content.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Files/Json.h"
#include "Engine/Files/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using Engine::Content::ContentError;
using ::testing::HasSubstr;

TEST(ContentRootTest, FindsTheContentFolderStagedNextToTheExecutable)
{
    // On Linux this link leads to the running executable, so the expected folder does not depend
    // on the working directory.
    const std::string expected =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/Content";

    EXPECT_EQ(Engine::Content::Root(), expected);
    EXPECT_EQ(Engine::Content::Path("Config/GameSettings.json"), expected + "/Config/GameSettings.json");
}

class ContentFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directory(folder.File("Config"));
        Engine::Content::SetRoot(folder.Path());
    }

    // Without this, a later test would inherit the root of a fixture that is gone, and the default
    // root test could fail depending on test order.
    void TearDown() override { Engine::Content::ResetRoot(); }

    // The stream is a temporary, so the file is closed and complete when the statement ends. Its
    // folder must exist already; SetUp makes just Config.
    void Author(const std::string& relative, const std::string& text) const
    {
        std::ofstream(folder.File(relative)) << text;
    }

    Engine::Files::TemporaryFolder folder;
};

TEST_F(ContentFilesTest, PathsThatLeaveTheFolderAreRefused)
{
    // "Config/../../secret" goes one level down and two up, so it ends outside the root.
    // Backslashes count as separators here, on Linux too.
    const char* refused[] = {"",          "/etc/passwd",         "\\Windows", "..",
                             "../secret", "Config/../../secret", "Config/..", "Config\\..\\..\\secret"};
    for (const char* relative : refused)
    {
        EXPECT_THROW(Engine::Content::Path(relative), ContentError) << relative;
        EXPECT_THROW(Engine::Content::LoadText(relative), ContentError) << relative;
    }
    // The explicit length keeps the zero byte in the path; a plain literal would end at "a".
    EXPECT_THROW(Engine::Content::Path(std::string_view("a\0b", 3)), ContentError);
}

TEST_F(ContentFilesTest, NamesThatOnlyLookLikeEscapesAreAllowed)
{
    // Dots are harmless unless a whole path segment is "..". The accepted path is appended to the
    // root as written, "./" included.
    for (const char* relative : {"..hidden", "Config/a..b.json", "./Config/x.json", "Config/.../x"})
        EXPECT_EQ(Engine::Content::Path(relative), folder.Path() + "/" + relative) << relative;
}

TEST_F(ContentFilesTest, RefusalNamesThePath)
{
    try
    {
        Engine::Content::Path("Config/../../secret");
        FAIL() << "the path should have been refused";
    }
    catch (const ContentError& error)
    {
        EXPECT_THAT(error.what(), HasSubstr("'Config/../../secret'"));
    }
}

TEST_F(ContentFilesTest, MissingFileNamesTheFileAndTheReason)
{
    try
    {
        Engine::Content::LoadJson("Config/Missing.json");
        FAIL() << "the load should have failed";
    }
    catch (const ContentError& error)
    {
        EXPECT_THAT(error.what(), HasSubstr("'Config/Missing.json'"));
        EXPECT_THAT(error.what(), HasSubstr(folder.File("Config/Missing.json")));
        EXPECT_THAT(error.what(), HasSubstr("No such file or directory"));
    }
}

TEST_F(ContentFilesTest, BrokenJsonNamesTheFileLineAndColumn)
{
    // The error is the comma on the third line: two spaces, "Gold" in quotes at columns 3 to 8,
    // the colon at 9, a space at 10 and the comma at 11.
    Author("Config/Broken.json", "{\n  \"Level\": 1,\n  \"Gold\": ,\n}\n");

    try
    {
        Engine::Content::LoadJson("Config/Broken.json");
        FAIL() << "the load should have failed";
    }
    catch (const Engine::Files::JsonError& error)
    {
        EXPECT_EQ(error.File(), "Config/Broken.json");
        EXPECT_EQ(error.Line(), 3u);
        EXPECT_EQ(error.Column(), 11u);
        EXPECT_THAT(error.what(), HasSubstr("'Config/Broken.json' at line 3, column 11"));
    }
}

TEST_F(ContentFilesTest, LoadsTextAndJsonWithKeyOrderKept)
{
    // "b" stands before "a" so that an object type that sorts its keys would fail the check.
    Author("Config/Ordered.json", R"({"b": 1, "a": [true, "x"]})");

    EXPECT_EQ(Engine::Content::LoadText("Config/Ordered.json"), R"({"b": 1, "a": [true, "x"]})");
    EXPECT_EQ(Engine::Content::LoadJson("Config/Ordered.json").dump(), R"({"b":1,"a":[true,"x"]})");
}

} // namespace
