/*
 * Derives from a JSON document the ways to break it one place at a time, applies one such break to
 * a document, and finds a value by its written path. Walk starts the recursion: WalkValue visits
 * members and elements, and AddCases records their breaks with replacement values from OtherKind
 * and OutOfRange. A case keeps a pointer and a replacement instead of a changed document, so
 * ApplyTo needs a document in which that pointer resolves. FindField reads the text path and does
 * not use the pointer.
 */
#include "BadInput/FieldCase.h"

#include <algorithm>
#include <cctype>

namespace BadInput
{
namespace
{

using Json = FieldCase::Json;

// A value of another kind, the way an author gets it wrong: a number quoted, a text unquoted, a flag
// as 1, a pair as an object, a list of objects as one object, an object as a list.
Json OtherKind(const Json& value)
{
    if (value.is_string())
        return 7;
    if (value.is_boolean())
        return 1;
    if (value.is_number())
        return value.dump();
    if (value.is_object())
        return Json::array();
    if (!value.empty() && value.front().is_object())
        return value.front();
    // An array whose first element is no object turns into an object, so [4,5] gives
    // {"x":4,"y":5}; a fourth element and later ones are dropped. Null and an empty array also end
    // here and give {}.
    Json object = Json::object();
    const char* names[] = {"x", "y", "z"};
    for (std::size_t i = 0; i < value.size() && i < 3; ++i)
        object[names[i]] = value[i];
    return object;
}

std::vector<Json> OutOfRange(const Json& value)
{
    std::vector<Json> values;
    // Tested before is_number, which also accepts integers. 2147483648 is one more than a signed
    // 32-bit integer holds, and 1.0e39 below is beyond a float but fits a double. A boolean or
    // null matches no branch and gets no values.
    if (value.is_number_integer())
        values = {-1, 0, 1000000000, 2147483648LL};
    else if (value.is_number())
        values = {-1.5, 0.0, 1.0e9, 1.0e39};
    else if (value.is_string())
        values = {"", "~", std::string(10000, 'W')};
    else if (value.is_object())
        values = {Json::object()};
    else if (value.is_array())
    {
        values.push_back(Json::array());
        Json longer = value;
        longer.push_back(value.empty() ? Json(0) : value.back());
        values.push_back(longer);
        if (!value.empty() && !value.front().is_object())
        {
            Json wrong = value;
            wrong[0] = OtherKind(value[0]);
            values.push_back(wrong);
        }
        if (!value.empty() &&
            std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); }))
        {
            values.push_back(Json(std::vector<int>(value.size(), -1)));
            values.push_back(Json(std::vector<double>(value.size(), 1.0e9)));
        }
    }
    // A candidate equal to the value would break nothing: for 0 the list shrinks to -1, 1000000000
    // and 2147483648, and for [] to [0].
    std::erase_if(values, [&](const Json& candidate) { return candidate == value; });
    return values;
}

std::string Shown(const Json& value)
{
    if (value.is_string() && value.get_ref<const std::string&>().size() > 12)
        return "a text of " + std::to_string(value.get_ref<const std::string&>().size()) + " characters";
    std::string text = value.dump();
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    return text;
}

void WalkValue(const std::string& file, const Json& value, const Json::json_pointer& pointer,
               const std::string& field, std::vector<FieldCase>& cases);

void AddCases(const std::string& file, const Json& value, const Json::json_pointer& pointer,
              const std::string& field, bool isMember, std::vector<FieldCase>& cases)
{
    // No replacement tells ApplyTo to remove the field. An array element gets this case alone, as
    // its members are walked separately.
    cases.push_back({file, field, Change::Missing, "", pointer, std::nullopt});
    if (!isMember)
        return;
    const Json other = OtherKind(value);
    cases.push_back({file, field, Change::WrongKind, Shown(other), pointer, other});
    for (const Json& candidate : OutOfRange(value))
        cases.push_back({file, field, Change::OutOfRange, Shown(candidate), pointer, candidate});
}

void WalkValue(const std::string& file, const Json& value, const Json::json_pointer& pointer,
               const std::string& field, std::vector<FieldCase>& cases)
{
    if (value.is_object())
    {
        for (const auto& [key, member] : value.items())
        {
            const std::string path = field.empty() ? key : field + "." + key;
            // The pointer takes the key as one token, so a dot or slash inside a key does not
            // split it there.
            AddCases(file, member, pointer / key, path, true, cases);
            WalkValue(file, member, pointer / key, path, cases);
        }
    }
    else if (value.is_array() && !value.empty() &&
             std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_object(); }))
    {
        for (std::size_t i = 0; i < value.size(); ++i)
        {
            const std::string path = field + "[" + std::to_string(i) + "]";
            AddCases(file, value[i], pointer / i, path, false, cases);
            WalkValue(file, value[i], pointer / i, path, cases);
        }
    }
}

} // namespace

const char* ToString(Change change)
{
    switch (change)
    {
    case Change::Missing:
        return "missing";
    case Change::WrongKind:
        return "of the wrong kind";
    case Change::OutOfRange:
        return "out of range";
    }
    return "?";
}

std::string FieldCase::Name() const
{
    return file + " " + field + " " + ToString(change) + (value.empty() ? "" : ": " + value);
}

FieldCase::Json FieldCase::ApplyTo(const Json& document) const
{
    Json changed = document;
    if (replacement)
    {
        // at() throws when the pointer does not resolve, so a case applied to a document of
        // another shape fails instead of adding a field.
        changed.at(pointer) = *replacement;
        return changed;
    }
    // An entry can be removed only through what holds it: for /Objects/1 the parent is /Objects,
    // and the last token "1" is turned into an index. The elements after it move down by one.
    Json& parent = changed.at(pointer.parent_pointer());
    if (parent.is_object())
        parent.erase(pointer.back());
    else
        parent.erase(static_cast<std::size_t>(std::stoul(pointer.back())));
    return changed;
}

std::vector<FieldCase> FieldCase::Walk(const std::string& file, const Json& document)
{
    std::vector<FieldCase> cases;
    WalkValue(file, document, Json::json_pointer(), "", cases);
    return cases;
}

const Json* FindField(const Json& document, const std::string& field)
{
    const Json* value = &document;
    std::size_t at = 0;
    // Each turn consumes one index or one key, so "Objects[0].Name" goes through Objects, [0] and
    // Name. An empty path gives the document itself.
    while (at < field.size())
    {
        if (field[at] == '[')
        {
            const std::size_t end = field.find(']', at);
            if (end == std::string::npos || !value->is_array())
                return nullptr;
            const std::string digits = field.substr(at + 1, end - at - 1);
            if (digits.empty() || !std::all_of(digits.begin(), digits.end(), ::isdigit))
                return nullptr;
            const std::size_t index = std::stoul(digits);
            if (index >= value->size())
                return nullptr;
            value = &(*value)[index];
            at = end + 1;
            continue;
        }
        if (field[at] == '.')
            ++at;
        const std::size_t end = std::min(field.find_first_of(".[", at), field.size());
        const std::string key = field.substr(at, end - at);
        // The const operator[] below must not be given a missing key, so contains comes first.
        if (!value->is_object() || !value->contains(key))
            return nullptr;
        value = &(*value)[key];
        at = end;
    }
    return value;
}

} // namespace BadInput
