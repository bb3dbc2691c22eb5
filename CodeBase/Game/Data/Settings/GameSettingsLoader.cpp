/*
 * Checks the authored configuration field by field and builds an immutable GameSettings from it.
 * Parse wraps the root object in a JsonNode, and each record's Read function takes one sub-object,
 * reads its fields through the node and fills that record's Values. The node refuses missing
 * fields and wrong kinds; the Require functions and the checks beside them then apply ranges and
 * rules between fields. The first broken rule ends the load with a SettingsError, so no partly
 * filled configuration gets out.
 */
#include "CodeBase/Game/Data/Settings/GameSettingsLoader.h"

#include "CodeBase/Game/Data/JsonValue.h"
#include "CodeBase/Game/Data/Settings/JsonNode.h"
#include "CodeBase/Game/Data/Settings/SettingsError.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

namespace Game::Data::Settings
{
namespace
{

using Json = nlohmann::ordered_json;
using Enums::BoosterType;

// The kinds a file may name. Invalid is left out, so the text "Invalid" is refused like an unknown
// name.
constexpr BoosterType BOOSTER_TYPES[] = {BoosterType::Shuffle, BoosterType::AddContainer,
                                         BoosterType::BackStep};

// The save file's name is also the stem of its temporaries and set-aside copies, whose suffixes need
// room within the 255 bytes of a file name.
constexpr std::size_t MAX_SAVE_NAME_BYTES = 200;
constexpr float MAX_LOAD_DURATION = 60.0f; // seconds
// The board layout scales containers down to fit the screen; beyond these it cannot show them.
constexpr std::int32_t MAX_CONTAINERS = 50;
constexpr std::int32_t MAX_CAPACITY = 12;
// The map builds all its nodes at once, though only a few show.
constexpr std::int32_t MAX_MAP_NODES = 50;

using Node = JsonNode;

// Finds the kind by comparing the file's text with each ToString result, so the match is exact and
// case-sensitive.
BoosterType ReadBoosterType(const Node& node, std::string_view key)
{
    // Builds the list from the same table that is searched, giving: one of "Shuffle",
    // "AddContainer", "BackStep".
    std::string expected = "one of";
    for (BoosterType type : BOOSTER_TYPES)
        expected += (type == BOOSTER_TYPES[0] ? " \"" : ", \"") + ToString(type) + "\"";
    // Has must come first: operator[] on a const JSON object requires the key to exist.
    if (node.Has(key) && node.Value()[std::string(key)].is_string())
    {
        const std::string name = node.Value()[std::string(key)].get<std::string>();
        for (BoosterType type : BOOSTER_TYPES)
            if (name == ToString(type))
                return type;
    }
    if (!node.Has(key))
        node.Fail(key, "missing; expected " + expected);
    // Fail never returns, which is why no return statement follows for an unmatched name.
    node.Fail(key, "expected " + expected + ", found " + DescribeJson(node.Value()[std::string(key)]));
}

// Streams the value instead of using std::to_string, so a float of 1.5 reads as 1.5 and not
// 1.500000.
template <class T> std::string Show(T value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// The reason is joined straight onto the bound, so it has to bring its own leading space; the
// bound itself is allowed.
void RequireAtLeast(const Node& node, std::string_view key, std::int32_t value, std::int32_t least,
                    const std::string& reason)
{
    if (value < least)
        node.Fail(key, "must be at least " + Show(least) + reason + ", is " + Show(value));
}

// T is deduced from both value and most, so the two must have the same type or the call does not
// compile.
template <class T>
void RequireAtMost(const Node& node, std::string_view key, T value, T most, const std::string& reason)
{
    if (value > most)
        node.Fail(key, "must be at most " + Show(most) + reason + ", is " + Show(value));
}

template <class T> void RequireNotNegative(const Node& node, std::string_view key, T value)
{
    if (value < 0)
        node.Fail(key, "must not be negative, is " + Show(value));
}

bool IsPlainFileName(const std::string& name)
{
    // The explicit length 3 keeps the NUL in the set of refused characters; built from the literal
    // alone, the string would stop before it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

Settings::JsonsSettings ReadJsons(const Node& node)
{
    JsonsSettings::Values values;
    values.LoadDuration = node.Float("LoadDuration");
    RequireNotNegative(node, "LoadDuration", values.LoadDuration);
    RequireAtMost(node, "LoadDuration", values.LoadDuration, MAX_LOAD_DURATION, " (seconds)");
    values.SaveJsonName = node.Text("SaveJsonName");
    if (!IsPlainFileName(values.SaveJsonName))
        node.Fail("SaveJsonName",
                  "must be a plain file name: not empty, not \".\" or \"..\", without '/', '\\' "
                  "or NUL");
    if (values.SaveJsonName.size() > MAX_SAVE_NAME_BYTES)
        node.Fail("SaveJsonName",
                  "must be at most " + Show(MAX_SAVE_NAME_BYTES) +
                      " bytes long (its temporary and set-aside copies add a suffix to it), is " +
                      Show(values.SaveJsonName.size()));
    return Settings::JsonsSettings(std::move(values));
}

// Zero passes for all three numbers, so a booster may cost nothing, start without stock or carry
// unlock level 0.
BoosterSetting ReadBooster(const Node& node)
{
    BoosterSetting::Values values;
    values.Type = ReadBoosterType(node, "Type");
    values.Price = node.Integer<std::int32_t>("Price");
    RequireNotNegative(node, "Price", values.Price);
    values.Count = node.Integer<std::int32_t>("Count");
    RequireNotNegative(node, "Count", values.Count);
    values.UnlockLevel = node.Integer<std::int32_t>("UnlockLevel");
    RequireNotNegative(node, "UnlockLevel", values.UnlockLevel);
    return BoosterSetting(values);
}

// Reads all the fields before checking the sizes against each other, so a missing or mistyped
// field is reported ahead of a size that breaks a rule.
Settings::LevelSettings ReadLevel(const Node& node)
{
    LevelSettings::Values values;
    values.GridElementsCount = node.Integer<std::int32_t>("GridElementsCount");
    values.GridElementCapacity = node.Integer<std::int32_t>("GridElementCapacity");
    values.GameElementsIdCount = node.Integer<std::int32_t>("GameElementsIdCount");
    values.GoldReward = node.Integer<std::int32_t>("GoldReward");
    RequireNotNegative(node, "GoldReward", values.GoldReward);
    for (const Node& booster : node.Objects("BoosterSettings"))
    {
        // Compared with the entries stored so far and added only afterwards, so an entry never
        // meets itself. If entries 0 and 2 are both Shuffle, the error is reported at entry 2 and
        // names BoosterSettings[0].
        BoosterSetting setting = ReadBooster(booster);
        // Only the first entry of a kind would count; a second one is a mistake, not a setting.
        for (std::size_t i = 0; i < values.BoosterSettings.size(); ++i)
            if (values.BoosterSettings[i].Type() == setting.Type())
                booster.Fail("Type", "must not repeat the kind of BoosterSettings[" + std::to_string(i) +
                                         "] (\"" + ToString(setting.Type()) +
                                         "\"): only the first entry of a kind counts");
        values.BoosterSettings.push_back(setting);
    }

    RequireAtLeast(node, "GridElementCapacity", values.GridElementCapacity, 2,
                   " (a container of one piece is always finished, so every deal would be solved)");
    RequireAtMost(node, "GridElementCapacity", values.GridElementCapacity, MAX_CAPACITY,
                  " (the most places the board layout fits in a container)");
    RequireAtLeast(node, "GameElementsIdCount", values.GameElementsIdCount, 2,
                   " (with one colour every deal would be solved)");
    RequireAtMost(node, "GridElementsCount", values.GridElementsCount, MAX_CONTAINERS,
                  " (the most containers the board layout fits on the screen)");
    // The dealer fills all containers but the last three from a pool of capacity pieces per colour.
    const std::int64_t colours = std::int64_t{values.GridElementsCount} - 3;
    // GridElementsCount has no lower check of its own, so the subtraction is done in 64 bits,
    // where even the least 32-bit value cannot overflow. Together with the minimum of 2 colours,
    // this equality forces at least 5 containers: 5 give 2 colours, 12 give 9, and the maximum of
    // 50 gives 47.
    if (values.GameElementsIdCount != colours)
        node.Fail("GameElementsIdCount", "must equal GridElementsCount - 3 (" + std::to_string(colours) +
                                             "), is " + std::to_string(values.GameElementsIdCount));
    return Settings::LevelSettings(std::move(values));
}

Settings::MapSettings ReadMap(const Node& node)
{
    MapSettings::Values values;
    // A nested node extends the path, so a bad x is reported as MapSettings.StartPosition.x. The
    // position and Offset have no range rule beyond being finite floats.
    const Node start = node.Object("StartPosition");
    values.StartPosition = {start.Float("x"), start.Float("y")};
    values.Offset = node.Float("Offset");
    values.ElementsCount = node.Integer<std::int32_t>("ElementsCount");
    RequireAtLeast(node, "ElementsCount", values.ElementsCount, 2,
                   " (the map must show the level to play from the first level on)");
    RequireAtMost(node, "ElementsCount", values.ElementsCount, MAX_MAP_NODES,
                  " (the map builds all its nodes at once)");
    return Settings::MapSettings(values);
}

// Both ends are allowed. NaN would slip past these two comparisons, but node.Float has already
// refused values that are not finite.
float ReadVolume(const Node& node, std::string_view key)
{
    const float volume = node.Float(key);
    if (volume < 0.0f || volume > 1.0f)
        node.Fail(key, "must be between 0 and 1, is " + Show(volume));
    return volume;
}

Settings::AudioSettings ReadAudio(const Node& node)
{
    AudioSettings::Values values;
    values.SoundMixerGroup = node.Text("SoundMixerGroup");
    values.MusicMixerGroup = node.Text("MusicMixerGroup");
    values.MusicClip = node.Text("MusicClip");
    values.SoundClip = node.Text("SoundClip");
    values.SoundVolume = ReadVolume(node, "SoundVolume");
    values.MusicVolume = ReadVolume(node, "MusicVolume");
    // Read as a 64-bit integer to match the record's field, so a fraction such as 20.5 is refused,
    // not rounded.
    values.VibrationValue = node.Integer<std::int64_t>("VibrationValue");
    RequireNotNegative(node, "VibrationValue", values.VibrationValue);
    return Settings::AudioSettings(std::move(values));
}

// The two start levels accept any 32-bit value; just the count of passed-over finishes must not be
// negative.
Settings::AdsSettings ReadAds(const Node& node)
{
    AdsSettings::Values values;
    values.AndroidGameId = node.Text("AndroidGameId");
    values.IosGameId = node.Text("IosGameId");
    values.AndroidBannerPlacement = node.Text("AndroidBannerPlacement");
    values.IosBannerPlacement = node.Text("IosBannerPlacement");
    values.AndroidInterstitialPlacement = node.Text("AndroidInterstitialPlacement");
    values.IosInterstitialPlacement = node.Text("IosInterstitialPlacement");
    values.BannerLevelStart = node.Integer<std::int32_t>("BannerLevelStart");
    values.InterstitialLevelStart = node.Integer<std::int32_t>("InterstitialLevelStart");
    values.InterstitialLevelsCount = node.Integer<std::int32_t>("InterstitialLevelsCount");
    RequireNotNegative(node, "InterstitialLevelsCount", values.InterstitialLevelsCount);
    return Settings::AdsSettings(std::move(values));
}

} // namespace

// fileName is taken by value and outlives the nodes, which keep a reference to it. The records
// copy their texts, so the JSON may be destroyed once this returns.
std::shared_ptr<const GameSettings> GameSettingsLoader::Parse(const nlohmann::ordered_json& json,
                                                              std::string fileName)
{
    // Checked before a node exists, because the root has no key to report; GameSettings takes the
    // place of the field path.
    if (!json.is_object())
        throw SettingsError(fileName, "GameSettings", "expected an object, found " + DescribeJson(json));
    const Node root(json, "", fileName);
    GameSettings::Values values;
    // The sub-records are read in this order, so with several mistakes in a file the one in the
    // earliest record is reported.
    values.JsonsSettings = ReadJsons(root.Object("JsonsSettings"));
    values.LevelSettings = ReadLevel(root.Object("LevelSettings"));
    values.MapSettings = ReadMap(root.Object("MapSettings"));
    values.AudioSettings = ReadAudio(root.Object("AudioSettings"));
    values.AdsSettings = ReadAds(root.Object("AdsSettings"));
    return std::make_shared<const GameSettings>(std::move(values));
}

} // namespace Game::Data::Settings
