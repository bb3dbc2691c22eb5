/*
 * Checks that the loader turns the shipped settings into an object field by field, and refuses
 * altered ones with an error naming file, field and rule. Most tests start from a fresh copy of
 * the shipped JSON, apply one change to it and parse the result, so the altered member is what
 * decides the outcome. Two tables of changes feed one parameterised test: values that break a
 * rule, and members that are missing or of the wrong kind. The remaining tests cover a root that
 * is not an object, and values lying on the accepted side of the limits.
 */
#include "CodeBase/Game/Data/Settings/GameSettingsLoader.h"
#include "CodeBase/Game/Data/Settings/SettingsError.h"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace
{

using Game::Data::Settings::GameSettings;
using Game::Data::Settings::GameSettingsLoader;
using Game::Data::Settings::SettingsError;
using Json = nlohmann::ordered_json;

// Parse receives JSON that is already read, so this name serves as the label its errors must
// carry.
const std::string FILE_NAME = "GameSettings.json";

// Reads the file anew on each call, so a caller may alter its copy freely. If the file cannot be
// opened, the expectation records that and the parse of the empty stream then throws, which ends
// the test.
Json ShippedSettings()
{
    std::ifstream file(std::string(HUESTACK_CONTENT_DIR) + "/Config/GameSettings.json");
    EXPECT_TRUE(file.is_open());
    return Json::parse(file);
}

TEST(GameSettingsLoader, AcceptsTheShippedSettingsAndReadsEveryField)
{
    const Json json = ShippedSettings();
    const std::shared_ptr<const GameSettings> settings = GameSettingsLoader::Parse(json, FILE_NAME);

    // Expected values come from the same JSON instead of being written out here, so retuning the
    // shipped file does not break this test as long as the loader still accepts it.
    const Json& jsons = json["JsonsSettings"];
    // JSON holds the number as a double. Taking it as float rounds it the way the setting is
    // stored before the two are compared.
    EXPECT_FLOAT_EQ(settings->JsonsSettings().LoadDuration(), jsons["LoadDuration"].get<float>());
    EXPECT_EQ(settings->JsonsSettings().SaveJsonName(), jsons["SaveJsonName"].get<std::string>());

    const Json& level = json["LevelSettings"];
    const auto& levelSettings = settings->LevelSettings();
    EXPECT_EQ(levelSettings.GridElementsCount(), level["GridElementsCount"]);
    EXPECT_EQ(levelSettings.GridElementCapacity(), level["GridElementCapacity"]);
    EXPECT_EQ(levelSettings.GameElementsIdCount(), level["GameElementsIdCount"]);
    EXPECT_EQ(levelSettings.GoldReward(), level["GoldReward"]);
    // Stops the test on a size mismatch, because the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(levelSettings.BoosterSettings().size(), level["BoosterSettings"].size());
    for (std::size_t i = 0; i < levelSettings.BoosterSettings().size(); ++i)
    {
        const auto& booster = levelSettings.BoosterSettings()[i];
        const Json& authored = level["BoosterSettings"][i];
        // The kind is compared as text, which also ties the spelling in the file to the names
        // ToString gives.
        EXPECT_EQ(ToString(booster.Type()), authored["Type"].get<std::string>());
        EXPECT_EQ(booster.Price(), authored["Price"]);
        EXPECT_EQ(booster.Count(), authored["Count"]);
        EXPECT_EQ(booster.UnlockLevel(), authored["UnlockLevel"]);
    }

    const Json& map = json["MapSettings"];
    EXPECT_FLOAT_EQ(settings->MapSettings().StartPosition().x, map["StartPosition"]["x"].get<float>());
    EXPECT_FLOAT_EQ(settings->MapSettings().StartPosition().y, map["StartPosition"]["y"].get<float>());
    EXPECT_FLOAT_EQ(settings->MapSettings().Offset(), map["Offset"].get<float>());
    EXPECT_EQ(settings->MapSettings().ElementsCount(), map["ElementsCount"]);

    const Json& audio = json["AudioSettings"];
    const auto& audioSettings = settings->AudioSettings();
    EXPECT_EQ(audioSettings.SoundMixerGroup(), audio["SoundMixerGroup"].get<std::string>());
    EXPECT_EQ(audioSettings.MusicMixerGroup(), audio["MusicMixerGroup"].get<std::string>());
    EXPECT_EQ(audioSettings.MusicClip(), audio["MusicClip"].get<std::string>());
    EXPECT_EQ(audioSettings.SoundClip(), audio["SoundClip"].get<std::string>());
    EXPECT_FLOAT_EQ(audioSettings.SoundVolume(), audio["SoundVolume"].get<float>());
    EXPECT_FLOAT_EQ(audioSettings.MusicVolume(), audio["MusicVolume"].get<float>());
    EXPECT_EQ(audioSettings.VibrationValue(), audio["VibrationValue"]);

    const Json& ads = json["AdsSettings"];
    const auto& adsSettings = settings->AdsSettings();
    EXPECT_EQ(adsSettings.AndroidGameId(), ads["AndroidGameId"].get<std::string>());
    EXPECT_EQ(adsSettings.IosGameId(), ads["IosGameId"].get<std::string>());
    EXPECT_EQ(adsSettings.AndroidBannerPlacement(), ads["AndroidBannerPlacement"].get<std::string>());
    EXPECT_EQ(adsSettings.IosBannerPlacement(), ads["IosBannerPlacement"].get<std::string>());
    EXPECT_EQ(adsSettings.AndroidInterstitialPlacement(),
              ads["AndroidInterstitialPlacement"].get<std::string>());
    EXPECT_EQ(adsSettings.IosInterstitialPlacement(), ads["IosInterstitialPlacement"].get<std::string>());
    EXPECT_EQ(adsSettings.BannerLevelStart(), ads["BannerLevelStart"]);
    EXPECT_EQ(adsSettings.InterstitialLevelStart(), ads["InterstitialLevelStart"]);
    EXPECT_EQ(adsSettings.InterstitialLevelsCount(), ads["InterstitialLevelsCount"]);
}

// One change to the shipped settings: a new value at `pointer`, or the member removed.
struct Change
{
    const char* Name;
    // A JSON pointer. Array entries are plain segments here, as in
    // "/LevelSettings/BoosterSettings/1/Price", while the loader's message writes the same place
    // as "LevelSettings.BoosterSettings[1].Price".
    const char* Pointer;
    std::optional<Json> Value; // nothing: remove the member
    const char* Field;         // the path the message names
    const char* Rule;          // a part of the rule the message states
};

// Keeps gtest from printing the case as raw bytes.
void PrintTo(const Change& change, std::ostream* out)
{
    *out << change.Name;
}

// Changes the document in place. Assigning through the pointer also creates a last member that
// does not exist yet, which the extra-key case below relies on. Removal goes through the parent
// and erases by key, so it works for object members and not for array entries; for "/AdsSettings"
// the parent is the document itself.
void Apply(Json& json, const Change& change)
{
    const Json::json_pointer pointer(change.Pointer);
    if (change.Value)
        json[pointer] = *change.Value;
    else
        json[pointer.parent_pointer()].erase(pointer.back());
}

// Holds no state; it exists so that both tables run through the same test body. A row may break
// two rules at once, and then the expected field also fixes which check comes first. With 51
// containers and 5 colours the colour rule fails too (51 - 3 = 48), yet the container limit must
// be reported. In the same way, one colour is reported as below 2 and not as unequal to 5.
class RefusedSettings : public testing::TestWithParam<Change>
{
};

TEST_P(RefusedSettings, NamesFileFieldAndRule)
{
    const Change& change = GetParam();
    Json json = ShippedSettings();
    Apply(json, change);
    // The error is caught by hand because its parts are examined. FAIL leaves the test body when
    // nothing was thrown, and an exception of another type is reported by gtest as a failure.
    try
    {
        GameSettingsLoader::Parse(json, FILE_NAME);
        FAIL() << "accepted";
    }
    catch (const SettingsError& error)
    {
        EXPECT_EQ(error.File(), FILE_NAME);
        EXPECT_EQ(error.Field(), change.Field);
        // Only a part of the rule has to match, so a row can give as much of the wording as
        // matters to it. The full rule is printed when the part is not found.
        EXPECT_NE(error.Rule().find(change.Rule), std::string::npos) << error.Rule();
        // The whole message is the three parts joined, so for a negative reward it begins
        // "GameSettings.json: LevelSettings.GoldReward: ".
        EXPECT_EQ(std::string(error.what()), FILE_NAME + ": " + change.Field + ": " + error.Rule());
    }
}

// Values of the right kind that break a rule. Some rows lean on the shipped numbers: 8 containers
// and 5 colours give "(5), is 4" when the colours change and "(6), is 5" when the containers do,
// and the repeated kind needs BackStep as the first shipped booster. The most negative count
// expects -2147483648 - 3 = -2147483651, which a 32-bit subtraction could not hold. The name with
// a NUL passes its length of 10, since the text would otherwise end at "save". Retuning the
// shipped file can therefore require edits here.
const Change RULE_BREAKS[] = {
    {"FewerColoursThanFilledContainers", "/LevelSettings/GameElementsIdCount", 4,
     "LevelSettings.GameElementsIdCount", "must equal GridElementsCount - 3 (5), is 4"},
    {"MoreContainersThanColoursNeed", "/LevelSettings/GridElementsCount", 9,
     "LevelSettings.GameElementsIdCount", "must equal GridElementsCount - 3 (6), is 5"},
    {"MostNegativeContainerCount", "/LevelSettings/GridElementsCount", -2147483647 - 1,
     "LevelSettings.GameElementsIdCount", "must equal GridElementsCount - 3 (-2147483651)"},
    {"CapacityOfOne", "/LevelSettings/GridElementCapacity", 1, "LevelSettings.GridElementCapacity",
     "must be at least 2"},
    {"CapacityOfZero", "/LevelSettings/GridElementCapacity", 0, "LevelSettings.GridElementCapacity",
     "must be at least 2"},
    {"CapacityBeyondTheLayout", "/LevelSettings/GridElementCapacity", 13, "LevelSettings.GridElementCapacity",
     "must be at most 12 (the most places the board layout fits in a container), is 13"},
    {"CapacityOfAMillion", "/LevelSettings/GridElementCapacity", 1000000, "LevelSettings.GridElementCapacity",
     "must be at most 12"},
    {"LargestCapacity", "/LevelSettings/GridElementCapacity", 2147483647, "LevelSettings.GridElementCapacity",
     "must be at most 12"},
    {"ContainersBeyondTheLayout", "/LevelSettings/GridElementsCount", 51, "LevelSettings.GridElementsCount",
     "must be at most 50 (the most containers the board layout fits on the screen), is 51"},
    {"LargestContainerCount", "/LevelSettings/GridElementsCount", 2147483647,
     "LevelSettings.GridElementsCount", "must be at most 50"},
    {"OneColour", "/LevelSettings/GameElementsIdCount", 1, "LevelSettings.GameElementsIdCount",
     "must be at least 2"},
    {"NegativePrice", "/LevelSettings/BoosterSettings/1/Price", -1, "LevelSettings.BoosterSettings[1].Price",
     "must not be negative, is -1"},
    {"NegativePackSize", "/LevelSettings/BoosterSettings/0/Count", -3,
     "LevelSettings.BoosterSettings[0].Count", "must not be negative"},
    {"NegativeUnlockLevel", "/LevelSettings/BoosterSettings/1/UnlockLevel", -1,
     "LevelSettings.BoosterSettings[1].UnlockLevel", "must not be negative, is -1"},
    {"RepeatedBoosterKind", "/LevelSettings/BoosterSettings/2/Type", "BackStep",
     "LevelSettings.BoosterSettings[2].Type",
     R"(must not repeat the kind of BoosterSettings[0] ("BackStep"): only the first entry of a kind counts)"},
    {"NegativeReward", "/LevelSettings/GoldReward", -25, "LevelSettings.GoldReward",
     "must not be negative, is -25"},
    {"InvalidBoosterKind", "/LevelSettings/BoosterSettings/2/Type", "Invalid",
     "LevelSettings.BoosterSettings[2].Type", R"(expected one of "Shuffle", "AddContainer", "BackStep")"},
    {"BoosterKindAsNumber", "/LevelSettings/BoosterSettings/0/Type", 1,
     "LevelSettings.BoosterSettings[0].Type", "expected one of"},
    {"EmptySaveName", "/JsonsSettings/SaveJsonName", "", "JsonsSettings.SaveJsonName", "plain file name"},
    {"DotSaveName", "/JsonsSettings/SaveJsonName", ".", "JsonsSettings.SaveJsonName", "plain file name"},
    {"ParentSaveName", "/JsonsSettings/SaveJsonName", "..", "JsonsSettings.SaveJsonName", "plain file name"},
    {"SaveNameInSubfolder", "/JsonsSettings/SaveJsonName", "saves/save.json", "JsonsSettings.SaveJsonName",
     "plain file name"},
    {"AbsoluteSaveName", "/JsonsSettings/SaveJsonName", "/tmp/save.json", "JsonsSettings.SaveJsonName",
     "plain file name"},
    {"BackslashSaveName", "/JsonsSettings/SaveJsonName", "..\\save.json", "JsonsSettings.SaveJsonName",
     "plain file name"},
    {"SaveNameWithNul", "/JsonsSettings/SaveJsonName", std::string("save\0.json", 10),
     "JsonsSettings.SaveJsonName", "plain file name"},
    {"SaveNameTooLongForItsTemporaries", "/JsonsSettings/SaveJsonName", std::string(201, 's'),
     "JsonsSettings.SaveJsonName", "must be at most 200 bytes long"},
    {"NegativeLoadDuration", "/JsonsSettings/LoadDuration", -0.5, "JsonsSettings.LoadDuration",
     "must not be negative, is -0.5"},
    {"LoadDurationBeyondAMinute", "/JsonsSettings/LoadDuration", 60.5, "JsonsSettings.LoadDuration",
     "must be at most 60 (seconds), is 60.5"},
    {"MapOfOneNode", "/MapSettings/ElementsCount", 1, "MapSettings.ElementsCount", "must be at least 2"},
    {"MapBeyondFiftyNodes", "/MapSettings/ElementsCount", 51, "MapSettings.ElementsCount",
     "must be at most 50"},
    {"LargestMap", "/MapSettings/ElementsCount", 2147483647, "MapSettings.ElementsCount",
     "must be at most 50"},
    {"NegativeInterstitialPause", "/AdsSettings/InterstitialLevelsCount", -1,
     "AdsSettings.InterstitialLevelsCount", "must not be negative, is -1"},
    {"NegativeVibration", "/AudioSettings/VibrationValue", -40, "AudioSettings.VibrationValue",
     "must not be negative, is -40"},
    {"SoundLouderThanFull", "/AudioSettings/SoundVolume", 1.5, "AudioSettings.SoundVolume",
     "between 0 and 1"},
    {"NegativeMusicVolume", "/AudioSettings/MusicVolume", -0.1, "AudioSettings.MusicVolume",
     "between 0 and 1"},
};

// Members that are absent (nullopt) or of the wrong kind. The two integers beyond 32 bits lie one
// past either end of the range, and 1e39 is a valid double but exceeds the largest float, about
// 3.4e38. Booleans must be refused for integer fields although C++ would convert them to 0 or 1.
// Messages quote the value as JSON, so the text "25" can be told from the number 25.
const Change WRONG_SHAPES[] = {
    {"MissingContainerCount", "/LevelSettings/GridElementsCount", std::nullopt,
     "LevelSettings.GridElementsCount", "missing; expected a 32-bit integer"},
    {"MissingSubRecord", "/AdsSettings", std::nullopt, "AdsSettings", "missing; expected an object"},
    {"MissingBoosterList", "/LevelSettings/BoosterSettings", std::nullopt, "LevelSettings.BoosterSettings",
     "missing; expected an array of objects"},
    {"MissingBoosterPrice", "/LevelSettings/BoosterSettings/2/Price", std::nullopt,
     "LevelSettings.BoosterSettings[2].Price", "missing"},
    {"MissingMapCoordinate", "/MapSettings/StartPosition/y", std::nullopt, "MapSettings.StartPosition.y",
     "missing; expected a number"},
    {"RewardAsText", "/LevelSettings/GoldReward", "25", "LevelSettings.GoldReward",
     R"(expected a 32-bit integer, found "25")"},
    {"RewardWithFraction", "/LevelSettings/GoldReward", 2.5, "LevelSettings.GoldReward",
     "expected a 32-bit integer, found 2.5"},
    {"RewardBeyond32Bits", "/LevelSettings/GoldReward", 2147483648u, "LevelSettings.GoldReward",
     "expected a 32-bit integer"},
    {"RewardBelow32Bits", "/LevelSettings/GoldReward", -2147483649LL, "LevelSettings.GoldReward",
     "expected a 32-bit integer"},
    {"CapacityAsBool", "/LevelSettings/GridElementCapacity", true, "LevelSettings.GridElementCapacity",
     "expected a 32-bit integer, found true"},
    {"VibrationAsBool", "/AudioSettings/VibrationValue", false, "AudioSettings.VibrationValue",
     "expected a 64-bit integer"},
    {"SubRecordAsArray", "/MapSettings", Json::array(), "MapSettings", "expected an object, found an array"},
    {"BoosterListAsObject", "/LevelSettings/BoosterSettings", Json::object(), "LevelSettings.BoosterSettings",
     "expected an array of objects"},
    {"BoosterEntryAsNumber", "/LevelSettings/BoosterSettings/1", 5, "LevelSettings.BoosterSettings[1]",
     "expected an object, found 5"},
    {"CoordinateAsText", "/MapSettings/StartPosition/x", "left", "MapSettings.StartPosition.x",
     "expected a number"},
    {"DurationBeyondFloat", "/JsonsSettings/LoadDuration", 1e39, "JsonsSettings.LoadDuration",
     "expected a number"},
    {"GameIdAsNumber", "/AdsSettings/AndroidGameId", 1000001, "AdsSettings.AndroidGameId", "expected a text"},
    {"ClipAsNull", "/AudioSettings/MusicClip", nullptr, "AudioSettings.MusicClip",
     "expected a text, found null"},
};

// gtest appends this to the test's name, so a Name must be unique within its table and consist of
// letters, digits or underscores.
std::string CaseName(const testing::TestParamInfo<Change>& info)
{
    return info.param.Name;
}

// The prefixes keep the two runs of the same test apart in the report and in filters.
INSTANTIATE_TEST_SUITE_P(RuleBreaks, RefusedSettings, testing::ValuesIn(RULE_BREAKS), CaseName);
INSTANTIATE_TEST_SUITE_P(WrongShapes, RefusedSettings, testing::ValuesIn(WRONG_SHAPES), CaseName);

TEST(GameSettingsLoader, RefusesAFileThatIsNotAnObject)
{
    // Valid JSON whose root is not an object. There is no member to point at, so the error names
    // "GameSettings" as the field.
    for (const Json& json : {Json::array({1, 2}), Json(nullptr), Json("settings")})
    {
        try
        {
            GameSettingsLoader::Parse(json, FILE_NAME);
            // Records the failure without leaving the test, so the remaining values are still
            // tried.
            ADD_FAILURE() << "accepted " << json.dump();
        }
        catch (const SettingsError& error)
        {
            EXPECT_EQ(error.File(), FILE_NAME);
            EXPECT_EQ(error.Field(), "GameSettings");
            EXPECT_NE(error.Rule().find("expected an object"), std::string::npos);
        }
    }
}

TEST(GameSettingsLoader, AcceptsLimitValuesTheGameCanRunWith)
{
    // Field and Rule stay empty because no error is expected. Several rows are the neighbours of
    // refused ones: 12 places against 13, 50 map nodes against 51, a name of 200 bytes against
    // 201, 60 seconds against 60.5. The durations and volumes are written as integers here and
    // must pass where a number with a fraction is allowed. "..save" shows that leading dots are
    // fine as long as the name is not "..", and the extra key shows that unknown members are
    // ignored.
    const Change limits[] = {
        {"EmptyBoosterList", "/LevelSettings/BoosterSettings", Json::array(), "", ""},
        {"UnlockedFromTheStart", "/LevelSettings/BoosterSettings/0/UnlockLevel", 0, "", ""},
        {"FreeBooster", "/LevelSettings/BoosterSettings/0/Price", 0, "", ""},
        {"NoLoadingWait", "/JsonsSettings/LoadDuration", 0, "", ""},
        {"SilentSound", "/AudioSettings/SoundVolume", 0, "", ""},
        {"FullMusic", "/AudioSettings/MusicVolume", 1, "", ""},
        {"TwoNodeMap", "/MapSettings/ElementsCount", 2, "", ""},
        {"FiftyNodeMap", "/MapSettings/ElementsCount", 50, "", ""},
        {"MinuteOfLoading", "/JsonsSettings/LoadDuration", 60, "", ""},
        {"LongestSaveName", "/JsonsSettings/SaveJsonName", std::string(200, 's'), "", ""},
        {"NoReward", "/LevelSettings/GoldReward", 0, "", ""},
        {"InterstitialOnEveryFinish", "/AdsSettings/InterstitialLevelsCount", 0, "", ""},
        {"MostPlaces", "/LevelSettings/GridElementCapacity", 12, "", ""},
        {"DottedSaveName", "/JsonsSettings/SaveJsonName", "..save", "", ""},
        {"UnknownExtraKey", "/LevelSettings/Comment", "tuned for newcomers", "", ""},
    };
    for (const Change& change : limits)
    {
        // A fresh copy per row keeps one change from carrying over into the next.
        Json json = ShippedSettings();
        Apply(json, change);
        EXPECT_NO_THROW(GameSettingsLoader::Parse(json, FILE_NAME)) << change.Name;
    }

    // The container and colour counts are tied by a difference of 3, so they have to move together
    // and a single Change cannot express this. At least 2 colours means at least 5 containers.
    Json smallest = ShippedSettings();
    smallest["LevelSettings"]["GridElementsCount"] = 5;
    smallest["LevelSettings"]["GridElementCapacity"] = 2;
    smallest["LevelSettings"]["GameElementsIdCount"] = 2;
    EXPECT_NO_THROW(GameSettingsLoader::Parse(smallest, FILE_NAME));

    // The other end: 50 containers, the most the layout allows, need 50 - 3 = 47 colours.
    Json largest = ShippedSettings();
    largest["LevelSettings"]["GridElementsCount"] = 50;
    largest["LevelSettings"]["GridElementCapacity"] = 12;
    largest["LevelSettings"]["GameElementsIdCount"] = 47;
    EXPECT_NO_THROW(GameSettingsLoader::Parse(largest, FILE_NAME));
}

} // namespace
