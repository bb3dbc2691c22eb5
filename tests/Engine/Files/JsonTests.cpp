#include "Engine/Files/Json.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>

namespace
{

using Engine::Files::JsonError;
using ::testing::HasSubstr;

struct BrokenJsonCase
{
    const char* fault;
    const char* text;
    std::size_t line;
    std::size_t column;
};

void PrintTo(const BrokenJsonCase& broken, std::ostream* out)
{
    *out << broken.fault;
}

class BrokenJsonTest : public ::testing::TestWithParam<BrokenJsonCase>
{
};

TEST_P(BrokenJsonTest, ErrorNamesFileLineAndColumnOfTheFault)
{
    const BrokenJsonCase& broken = GetParam();
    try
    {
        Engine::Files::ParseJson(broken.text, "Config/Game.json");
        FAIL() << "the text should not parse";
    }
    catch (const JsonError& error)
    {
        EXPECT_EQ(error.File(), "Config/Game.json");
        EXPECT_EQ(error.Line(), broken.line);
        EXPECT_EQ(error.Column(), broken.column);
        EXPECT_THAT(error.what(), HasSubstr("'Config/Game.json'"));
        EXPECT_THAT(error.what(), HasSubstr("line " + std::to_string(broken.line) + ", column " +
                                            std::to_string(broken.column) + ": "));
        EXPECT_THAT(error.Detail(), ::testing::Not(HasSubstr("json.exception")));
        EXPECT_FALSE(error.Detail().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenJsonTest,
    ::testing::Values(BrokenJsonCase{"nothing at all", "", 1, 1}, BrokenJsonCase{"cut off", "{", 1, 2},
                      BrokenJsonCase{"trailing comma", "{\"a\":1,}", 1, 8},
                      BrokenJsonCase{"bad literal", "{\n  \"a\": 1,\n  \"b\": x\n}", 3, 8},
                      BrokenJsonCase{"text after the end", "[1,\r\n2]\r\nx", 3, 1},
                      BrokenJsonCase{"columns count characters", "{\"n\u00e9\": tru }", 1, 11},
                      BrokenJsonCase{"end on an empty line", "{\"a\":\n\n\n", 4, 1},
                      BrokenJsonCase{"number too large", "{\n  \"a\": 1e400\n}", 2, 8}));

TEST(PositionAtTest, OffsetPastTheEndIsJustAfterTheLastCharacter)
{
    const Engine::Files::TextPosition position = Engine::Files::PositionAt("ab\ncd", 99);
    EXPECT_EQ(position.Line, 2u);
    EXPECT_EQ(position.Column, 3u);
}

TEST(ParseJsonTest, KeepsTheKeyOrderOfTheText)
{
    const auto json = Engine::Files::ParseJson(R"({"Level":3,"Gold":7,"IsSoundOn":true})", "save.json");

    EXPECT_EQ(json.dump(), R"({"Level":3,"Gold":7,"IsSoundOn":true})");
}

} // namespace
