/*
 * Checks the save record's way to JSON text and back. Writing is compared byte for byte; reading
 * yields a status, a record when there is one, an error text, and a warning per field that could
 * not be used. The cases separate damage to the whole text, which gives no record, from a bad
 * value in one field, which costs that field alone.
 */
#include "CodeBase/Game/Data/SaveDtoJson.h"

#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace
{

using Game::Data::ReadSaveDto;
using Game::Data::SaveDto;
using Game::Data::SaveDtoReadResult;
using Game::Data::SaveDtoReadStatus;
using Game::Data::ToJsonText;

constexpr std::int32_t MAX = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t MIN = std::numeric_limits<std::int32_t>::min();

// The record the tests treat as new: switches on, numbers left at their default of 0.
SaveDto NewRecord()
{
    SaveDto dto;
    dto.IsSoundOn = dto.IsMusicOn = dto.IsVibrationOn = true;
    return dto;
}

TEST(SaveDtoJson, WritesANewRecordAsTheExactCompactText)
{
    const std::string text = ToJsonText(NewRecord());
    EXPECT_EQ(text, R"({"Level":0,"Gold":0,"IsSoundOn":true,"IsMusicOn":true,"IsVibrationOn":true,)"
                    R"("ShuffleCount":0,"AddContainerCount":0,"BackStepCount":0})");
    EXPECT_EQ(text.size(), 132u);
}

TEST(SaveDtoJson, ReadsBackWhatItWroteAtTheLimitsWithinTheLongestText)
{
    // Values are positional, in the order the fields appear in the written text.
    const SaveDto records[] = {
        {MIN, MIN, false, false, false, MIN, MIN, MIN},
        {MAX, MAX, true, false, true, MAX, MAX, MAX},
        {41, -7, false, true, false, -1, 0, 12},
    };
    for (const SaveDto& record : records)
    {
        const std::string text = ToJsonText(record);
        // The first record is the longest: five numbers grow from 1 to 11 characters and three
        // switches from "true" to "false", so 132 + 50 + 3 = 185.
        EXPECT_LE(text.size(), 185u) << text;
        const SaveDtoReadResult result = ReadSaveDto(text);
        ASSERT_EQ(result.Status, SaveDtoReadStatus::Read) << text;
        EXPECT_EQ(result.Dto, record) << text;
        EXPECT_TRUE(result.Warnings.empty()) << text;
    }
}

TEST(SaveDtoJson, WritesNegativeNumbersWithAMinusSign)
{
    SaveDto dto;
    dto.ShuffleCount = -1;
    dto.Gold = MIN;
    EXPECT_EQ(ToJsonText(dto),
              R"({"Level":0,"Gold":-2147483648,"IsSoundOn":false,"IsMusicOn":false,)"
              R"("IsVibrationOn":false,"ShuffleCount":-1,"AddContainerCount":0,"BackStepCount":0})");
}

struct ReadCase
{
    const char* Name;
    std::string Text;
    SaveDtoReadStatus Status;
    SaveDto Dto;                           // the record read, when Status is Read
    std::vector<std::string> WarnedFields; // fields whose value was of the wrong kind, in declared order
};

// Keeps gtest from printing a megabyte of text for a failing case.
void PrintTo(const ReadCase& readCase, std::ostream* out)
{
    *out << readCase.Name << " (" << readCase.Text.size() << " bytes)";
}

class ReadingSaveText : public testing::TestWithParam<ReadCase>
{
};

TEST_P(ReadingSaveText, YieldsTheRecordItHolds)
{
    const ReadCase& c = GetParam();
    const SaveDtoReadResult result = ReadSaveDto(c.Text);
    ASSERT_EQ(result.Status, c.Status);
    if (c.Status == SaveDtoReadStatus::Read)
    {
        ASSERT_TRUE(result.Dto.has_value());
        EXPECT_EQ(*result.Dto, c.Dto);
        EXPECT_TRUE(result.Error.empty());
    }
    else
    {
        EXPECT_FALSE(result.Dto.has_value());
        // Empty text is told by its status alone; text that is not a record must also come with an
        // error.
        EXPECT_EQ(result.Error.empty(), c.Status == SaveDtoReadStatus::Empty);
    }
    ASSERT_EQ(result.Warnings.size(), c.WarnedFields.size());
    // Finding the field name at position 0 makes this a prefix test. Warnings follow the declared
    // field order and not the order in the text: the out-of-range case has Gold first but expects
    // Level first.
    for (std::size_t i = 0; i < c.WarnedFields.size(); ++i)
        EXPECT_EQ(result.Warnings[i].rfind(c.WarnedFields[i] + ": ", 0), 0u) << result.Warnings[i];
}

// Must stand above the table, whose rows cut and pad this text: globals in one file are
// initialised in the order they are written.
const std::string NEW_TEXT = ToJsonText(NewRecord());

// A number too large for a double, such as 1e400, makes the whole text unreadable and loses the
// valid Level beside it, while 1.5 for Gold is readable JSON and leaves only Gold at 0. Empty text
// differs from blanks, which count as broken. Trailing spaces are accepted up to exactly
// MAX_SAVE_TEXT_BYTES; one more refuses a record that is otherwise intact.
const ReadCase READ_CASES[] = {
    {"NewRecord", NEW_TEXT, SaveDtoReadStatus::Read, NewRecord(), {}},
    {"ExtraKeyIgnored",
     R"({"Level":3,"Extra":{"x":1},"Gold":7})",
     SaveDtoReadStatus::Read,
     {.Level = 3, .Gold = 7},
     {}},
    {"KeysInAnyOrder",
     R"({"BackStepCount":2,"IsMusicOn":true,"Level":9})",
     SaveDtoReadStatus::Read,
     {.Level = 9, .IsMusicOn = true, .BackStepCount = 2},
     {}},
    {"EmptyObjectIsAllZeroAndFalse", "{}", SaveDtoReadStatus::Read, {}, {}},
    {"SpacesAndLineBreaks", " {\n \"Gold\" : 12 }\n", SaveDtoReadStatus::Read, {.Gold = 12}, {}},
    {"EmptyTextIsNoRecord", "", SaveDtoReadStatus::Empty, {}, {}},
    {"NotJson", "level five, lots of gold", SaveDtoReadStatus::NotARecord, {}, {}},
    {"TruncatedHalfway", NEW_TEXT.substr(0, NEW_TEXT.size() / 2), SaveDtoReadStatus::NotARecord, {}, {}},
    {"ClosingBraceMissing", NEW_TEXT.substr(0, NEW_TEXT.size() - 1), SaveDtoReadStatus::NotARecord, {}, {}},
    {"ArrayIsNotARecord", "[1,2,3]", SaveDtoReadStatus::NotARecord, {}, {}},
    {"NumberIsNotARecord", "42", SaveDtoReadStatus::NotARecord, {}, {}},
    {"NullIsNotARecord", "null", SaveDtoReadStatus::NotARecord, {}, {}},
    {"NumberBeyondAnyFloatIsNotARecord",
     R"({"Level":3,"Gold":1e400})",
     SaveDtoReadStatus::NotARecord,
     {},
     {}},
    {"IntegerOfFourHundredDigitsIsNotARecord",
     "{\"Gold\":" + std::string(400, '9') + "}",
     SaveDtoReadStatus::NotARecord,
     {},
     {}},
    {"WhitespaceOnlyIsNotARecord", "  \n", SaveDtoReadStatus::NotARecord, {}, {}},
    {"SpacedOutToTheLongestText",
     NEW_TEXT + std::string(Game::Data::MAX_SAVE_TEXT_BYTES - NEW_TEXT.size(), ' '),
     SaveDtoReadStatus::Read,
     NewRecord(),
     {}},
    {"OneByteBeyondTheLongestTextIsNotARecord",
     NEW_TEXT + std::string(Game::Data::MAX_SAVE_TEXT_BYTES - NEW_TEXT.size() + 1, ' '),
     SaveDtoReadStatus::NotARecord,
     {},
     {}},
    {"WrongKindsLeaveTheirFieldsOnly",
     R"({"Level":"3","Gold":5,"IsSoundOn":1,"IsMusicOn":true,"ShuffleCount":false,"BackStepCount":4})",
     SaveDtoReadStatus::Read,
     {.Gold = 5, .IsMusicOn = true, .BackStepCount = 4},
     {"Level", "IsSoundOn", "ShuffleCount"}},
    {"OutOf32BitRange",
     R"({"Gold":2147483648,"Level":-2147483649,"AddContainerCount":2147483647})",
     SaveDtoReadStatus::Read,
     {.AddContainerCount = MAX},
     {"Level", "Gold"}},
    {"FractionAndNull",
     R"({"Gold":1.5,"IsVibrationOn":null,"IsMusicOn":"true"})",
     SaveDtoReadStatus::Read,
     {},
     {"Gold", "IsMusicOn", "IsVibrationOn"}},
};

std::string CaseName(const testing::TestParamInfo<ReadCase>& readCase)
{
    return readCase.param.Name;
}

INSTANTIATE_TEST_SUITE_P(SaveDtoJson, ReadingSaveText, testing::ValuesIn(READ_CASES), CaseName);

TEST(SaveDtoJson, WarningSaysWhatWasFoundAndWhatTheFieldKeeps)
{
    const SaveDtoReadResult result = ReadSaveDto(R"({"Gold":"lots","IsSoundOn":0})");
    ASSERT_EQ(result.Warnings.size(), 2u);
    // The found value is shown as JSON, hence the quotes around the text. The 0 for a switch below
    // is not taken as false; the field merely keeps its default.
    EXPECT_EQ(result.Warnings[0], R"(Gold: expected a 32-bit integer, found "lots"; left at 0)");
    EXPECT_EQ(result.Warnings[1], "IsSoundOn: expected true or false, found 0; left at false");
}

} // namespace
