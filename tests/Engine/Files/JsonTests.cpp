/*
 * Checks what ParseJson accepts and how it reports broken text. A table of faulty texts runs
 * through one parameterised test, which compares the file, line, column and message carried by
 * JsonError. The remaining tests cover repeated keys, very deep nesting, key order, and the step
 * from an offset to a line and column.
 */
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
        // The parser library's own exception tag must not leak into the message, while some
        // explanation has to remain.
        EXPECT_THAT(error.Detail(), ::testing::Not(HasSubstr("json.exception")));
        EXPECT_FALSE(error.Detail().empty());
    }
}

// In {"a":1,} the closing brace is the 8th character, and that is where the fault lies. In the
// case with the accented key the literal breaks off at the blank in column 11; the accented letter
// takes two bytes in UTF-8, so counting bytes would give 12. A text that ends too early is
// reported just after its last character, and a repeated key at the opening quote of its second
// use.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenJsonTest,
    ::testing::Values(BrokenJsonCase{"nothing at all", "", 1, 1}, BrokenJsonCase{"cut off", "{", 1, 2},
                      BrokenJsonCase{"trailing comma", "{\"a\":1,}", 1, 8},
                      BrokenJsonCase{"bad literal", "{\n  \"a\": 1,\n  \"b\": x\n}", 3, 8},
                      BrokenJsonCase{"text after the end", "[1,\r\n2]\r\nx", 3, 1},
                      BrokenJsonCase{"columns count characters", "{\"n\u00e9\": tru }", 1, 11},
                      BrokenJsonCase{"end on an empty line", "{\"a\":\n\n\n", 4, 1},
                      BrokenJsonCase{"number too large", "{\n  \"a\": 1e400\n}", 2, 8},
                      BrokenJsonCase{"a key given twice", "{\n  \"a\": 25,\n  \"a\": 1000\n}", 3, 3},
                      BrokenJsonCase{"a key given twice, escaped", R"({"x": {"a\"b": 1, "a\"b": 2}})", 1, 19}));

TEST(ParseJsonTest, ARepeatedKeyIsRefusedNamingTheFieldItRepeats)
{
    const char* const text = R"({"LevelSettings": {"Boosters": [{"Price": 1}, {"Price": 2, "Price": 3}],
                                  "GoldReward": 25, "GoldReward": 1000}})";
    try
    {
        Engine::Files::ParseJson(text, "Config/Game.json");
        FAIL() << "the repeated key was accepted";
    }
    catch (const JsonError& error)
    {
        // The text repeats two keys; the one met first while reading is reported. Indexes count
        // from 0, so Boosters[1] is the second booster.
        EXPECT_THAT(error.Detail(), HasSubstr("\"Price\" appears twice in LevelSettings.Boosters[1]"));
    }
    // The same key in different objects is no repetition.
    const auto json = Engine::Files::ParseJson(R"({"a": {"k": 1}, "b": {"k": 2}, "c": [{"k": 3}, {"k": 4}]})", "x.json");
    EXPECT_EQ(json["c"][1]["k"], 4);
}

// Parsing and freeing do not recurse: nesting far deeper than any stack holds reads and goes.
TEST(ParseJsonTest, ReadsAndFreesNestingOfAnyDepth)
{
    // A recursive parser would need a stack frame for each of the 200000 levels. The value is
    // destroyed at the end of the test, which covers the freeing.
    constexpr int DEPTH = 200000;
    const std::string text = std::string(DEPTH, '[') + std::string(DEPTH, ']');
    const auto json = Engine::Files::ParseJson(text, "deep.json");
    EXPECT_TRUE(json.is_array());
}

TEST(PositionAtTest, OffsetPastTheEndIsJustAfterTheLastCharacter)
{
    const Engine::Files::TextPosition position = Engine::Files::PositionAt("ab\ncd", 99);
    EXPECT_EQ(position.Line, 2u);
    EXPECT_EQ(position.Column, 3u);
}

TEST(ParseJsonTest, KeepsTheKeyOrderOfTheText)
{
    // The keys are not in alphabetical order, so an object that sorted them would put "Gold" first
    // and fail.
    const auto json = Engine::Files::ParseJson(R"({"Level":3,"Gold":7,"IsSoundOn":true})", "save.json");

    EXPECT_EQ(json.dump(), R"({"Level":3,"Gold":7,"IsSoundOn":true})");
}

} // namespace
