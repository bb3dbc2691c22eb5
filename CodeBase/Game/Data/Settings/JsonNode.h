/*
 * Reads typed fields from a parsed JSON object and turns each failure into a SettingsError that
 * points at the exact field. The typed reads go through Member, directly or by way of Array, which
 * reports an absent key; each then checks the kind before it converts. Object and Objects return
 * child nodes with a longer path, so an error deep in the file still names its full place. Nodes
 * only refer to the JSON tree, so that tree must outlive them.
 */
#pragma once

#include "CodeBase/Game/Data/JsonValue.h"
#include "CodeBase/Game/Data/Settings/SettingsError.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Game::Data::Settings
{

// One JSON object of an authored file together with its field path. Every read that finds a missing
// field or a value of the wrong kind fails with SettingsError naming the file, the path and the rule.
class JsonNode
{
public:
    using Json = nlohmann::ordered_json;

    // `file` must outlive the node and every node taken from it.
    JsonNode(const Json& value, std::string path, const std::string& file)
        : _value(value), _path(std::move(path)), _file(file)
    {
    }

    const std::string& Path() const noexcept { return _path; }
    const std::string& File() const noexcept { return _file; }
    const Json& Value() const noexcept { return _value; }

    // Under the path LevelSettings the key GoldReward becomes LevelSettings.GoldReward; at the
    // root, whose path is empty, the key stands alone without a leading dot.
    std::string PathOf(std::string_view key) const
    {
        return _path.empty() ? std::string(key) : _path + "." + std::string(key);
    }

    // Being noreturn, it lets the reads use a value right after their check, with no else branch.
    [[noreturn]] void Fail(std::string_view key, const std::string& rule) const
    {
        throw SettingsError(_file, PathOf(key), rule);
    }

    bool Has(std::string_view key) const { return _value.find(key) != _value.end(); }

    JsonNode Object(std::string_view key) const
    {
        const Json& value = Member(key, "an object");
        if (!value.is_object())
            Fail(key, "expected an object, found " + DescribeJson(value));
        return JsonNode(value, PathOf(key), _file);
    }

    // The array's elements, each of which must be an object.
    std::vector<JsonNode> Objects(std::string_view key) const
    {
        const Json& value = Array(key, "an array of objects");
        std::vector<JsonNode> elements;
        for (std::size_t i = 0; i < value.size(); ++i)
        {
            // The index becomes part of the key, so the second booster's path is
            // LevelSettings.BoosterSettings[1].
            const std::string element = std::string(key) + "[" + std::to_string(i) + "]";
            if (!value[i].is_object())
                Fail(element, "expected an object, found " + DescribeJson(value[i]));
            elements.emplace_back(value[i], PathOf(element), _file);
        }
        return elements;
    }

    template <class T> T Integer(std::string_view key) const
    {
        // digits leaves out the sign bit, so a signed 32-bit type has 31 and the message says
        // 32-bit integer.
        const std::string expected = std::to_string(std::numeric_limits<T>::digits + 1) + "-bit integer";
        const Json& value = Member(key, "a " + expected);
        const std::optional<T> number = JsonInteger<T>(value);
        if (!number)
            Fail(key, "expected a " + expected + ", found " + DescribeJson(value));
        return *number;
    }

    float Float(std::string_view key) const { return FloatOf(Member(key, "a number"), key); }

    bool Bool(std::string_view key) const
    {
        const Json& value = Member(key, "true or false");
        if (!value.is_boolean())
            Fail(key, "expected true or false, found " + DescribeJson(value));
        return value.get<bool>();
    }

    std::string Text(std::string_view key) const
    {
        const Json& value = Member(key, "a text");
        if (!value.is_string())
            Fail(key, "expected a text, found " + DescribeJson(value));
        // Returns a copy, so the text stays valid after the JSON is gone.
        return value.get<std::string>();
    }

    // An array of numbers.
    std::vector<float> Floats(std::string_view key) const
    {
        const Json& value = Array(key, "an array of numbers");
        std::vector<float> numbers;
        for (std::size_t i = 0; i < value.size(); ++i)
            numbers.push_back(FloatOf(value[i], std::string(key) + "[" + std::to_string(i) + "]"));
        return numbers;
    }

    // An array of texts.
    std::vector<std::string> Texts(std::string_view key) const
    {
        const Json& value = Array(key, "an array of texts");
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < value.size(); ++i)
        {
            if (!value[i].is_string())
                Fail(std::string(key) + "[" + std::to_string(i) + "]",
                     "expected a text, found " + DescribeJson(value[i]));
            texts.push_back(value[i].get<std::string>());
        }
        return texts;
    }

private:
    // Returns a reference into the tree, not a copy. The expected text completes the message for
    // an absent key.
    const Json& Member(std::string_view key, const std::string& expected) const
    {
        const auto found = _value.find(key);
        if (found == _value.end())
            Fail(key, "missing; expected " + expected);
        return *found;
    }

    // The same expected text serves both errors, absent and not an array. An empty array passes,
    // and the callers then return an empty vector.
    const Json& Array(std::string_view key, const std::string& expected) const
    {
        const Json& value = Member(key, expected);
        if (!value.is_array())
            Fail(key, "expected " + expected + ", found " + DescribeJson(value));
        return value;
    }

    // Accepts whole numbers as well as fractions, so 1 and 1.0 read alike.
    float FloatOf(const Json& value, std::string_view key) const
    {
        // The range is tested as a double, before narrowing, because converting a double beyond
        // float's range is undefined behaviour. A value of 1e39 is a valid double but fails here.
        const bool isFloat = value.is_number() && std::isfinite(value.get<double>()) &&
                             std::fabs(value.get<double>()) <= std::numeric_limits<float>::max();
        if (!isFloat)
            Fail(key, "expected a number, found " + DescribeJson(value));
        return static_cast<float>(value.get<double>());
    }

    // The reference members let a node be copied into a vector but not assigned to another node.
    const Json& _value;
    std::string _path;
    const std::string& _file;
};

} // namespace Game::Data::Settings
