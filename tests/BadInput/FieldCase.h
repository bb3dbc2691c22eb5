#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace BadInput
{

enum class Change
{
    Missing,    // the field (or an element of an array of objects) left out
    WrongKind,  // a value of another JSON kind in its place
    OutOfRange, // a value of its kind that is negative, zero, huge, empty, long or one too many
};

const char* ToString(Change change);

// One authored field of a content file, broken in one way.
struct FieldCase
{
    using Json = nlohmann::ordered_json;

    std::string file;  // relative to the content folder
    std::string field; // as the game's messages write it: "LevelSettings.BoosterSettings[1].Price"
    Change change = Change::Missing;
    std::string value; // what stands in its place, shown in the case's name
    Json::json_pointer pointer;
    std::optional<Json> replacement; // left out when empty

    std::string Name() const;
    Json ApplyTo(const Json& document) const;

    // Every case of a document, found by walking its fields: each member of each object is left out,
    // given a value of another kind and given values of its own kind out of range; each element of an
    // array of objects is left out, and its fields are walked in turn. An array of numbers, texts or
    // arrays counts as one field.
    static std::vector<FieldCase> Walk(const std::string& file, const Json& document);
};

// The value at a field path as the game's messages write it ("Objects[0].Children[2].Name"), or
// nullptr when the document has no such field.
const nlohmann::ordered_json* FindField(const nlohmann::ordered_json& document, const std::string& field);

} // namespace BadInput
