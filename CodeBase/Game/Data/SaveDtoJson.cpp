/*
 * Writes a save record as JSON by hand and reads it back through nlohmann::json, both directions
 * driven by one table of key names and member pointers. std::visit picks the conversion from the
 * member's type: FieldText when writing, FieldStore when reading. A SaveDto member without a table
 * entry would be neither saved nor loaded.
 */
#include "CodeBase/Game/Data/SaveDtoJson.h"

#include "CodeBase/Game/Data/JsonValue.h"

#include <new>
#include <nlohmann/json.hpp>
#include <utility>
#include <variant>

namespace Game::Data
{
namespace
{

// Pairs a key with the member it fills; the variant's alternative tells a visitor whether that
// member is an integer or a bool.
struct Field
{
    const char* Name;
    std::variant<std::int32_t SaveDto::*, bool SaveDto::*> Member;
};

// In declared order, which is the order of the keys in the file.
const Field FIELDS[] = {
    {"Level", &SaveDto::Level},
    {"Gold", &SaveDto::Gold},
    {"IsSoundOn", &SaveDto::IsSoundOn},
    {"IsMusicOn", &SaveDto::IsMusicOn},
    {"IsVibrationOn", &SaveDto::IsVibrationOn},
    {"ShuffleCount", &SaveDto::ShuffleCount},
    {"AddContainerCount", &SaveDto::AddContainerCount},
    {"BackStepCount", &SaveDto::BackStepCount},
};

// Stores a file value in one field when it is of the field's kind; otherwise the field keeps its 0 or
// false and the warning is returned.
struct FieldStore
{
    SaveDto& Dto;
    const char* Name;
    const nlohmann::json& Value;

    std::optional<std::string> operator()(std::int32_t SaveDto::*member) const
    {
        // JsonInteger refuses rather than converts, so 1.5 or 2147483648 gives a warning and
        // leaves the field at 0.
        const std::optional<std::int32_t> number = JsonInteger<std::int32_t>(Value);
        if (!number)
            return Warning("a 32-bit integer", "0");
        Dto.*member = *number;
        return std::nullopt;
    }

    std::optional<std::string> operator()(bool SaveDto::*member) const
    {
        if (!Value.is_boolean())
            return Warning("true or false", "false");
        Dto.*member = Value.get<bool>();
        return std::nullopt;
    }

    std::string Warning(const char* expected, const char* leftAt) const
    {
        return std::string(Name) + ": expected " + expected + ", found " + DescribeJson(Value) +
               "; left at " + leftAt;
    }
};

struct FieldText
{
    const SaveDto& Dto;

    std::string operator()(std::int32_t SaveDto::*member) const { return std::to_string(Dto.*member); }
    std::string operator()(bool SaveDto::*member) const { return Dto.*member ? "true" : "false"; }
};

} // namespace

std::string ToJsonText(const SaveDto& dto)
{
    std::string text = "{";
    for (const Field& field : FIELDS)
    {
        // Before the first field the text holds just the opening brace, so a size above 1 means a
        // comma is due.
        if (text.size() > 1)
            text += ',';
        text += '"';
        // Names go out unescaped, so a table name must hold no quote, backslash or control
        // character.
        text += field.Name;
        text += "\":";
        text += std::visit(FieldText{dto}, field.Member);
    }
    text += '}';
    return text;
}

SaveDtoReadResult ReadSaveDto(std::string_view text)
{
    SaveDtoReadResult result;
    if (text.empty())
        return result;

    // Set ahead of the checks so that each failing exit below, exceptions included, already
    // carries this status; a completed read alone replaces it.
    result.Status = SaveDtoReadStatus::NotARecord;
    if (text.size() > MAX_SAVE_TEXT_BYTES)
    {
        result.Error = "longer than " + std::to_string(MAX_SAVE_TEXT_BYTES) + " bytes";
        return result;
    }
    try
    {
        const nlohmann::json json = nlohmann::json::parse(text);
        if (!json.is_object())
        {
            result.Error = std::string("expected a JSON object, found ") + json.type_name();
            return result;
        }

        // Filled apart from the result, so an exception halfway through leaves the result without
        // a Dto or warnings.
        SaveDto dto;
        std::vector<std::string> warnings;
        for (const Field& field : FIELDS)
        {
            const auto found = json.find(field.Name);
            if (found == json.end())
                continue;
            if (std::optional<std::string> warning =
                    std::visit(FieldStore{dto, field.Name, *found}, field.Member))
                warnings.push_back(std::move(*warning));
        }
        result.Status = SaveDtoReadStatus::Read;
        result.Dto = dto;
        result.Warnings = std::move(warnings);
    }
    catch (const nlohmann::json::exception& error) // a syntax error, or a number beyond any double
    {
        result.Error = error.what();
    }
    catch (const std::bad_alloc&) // a deep or long text under a memory limit
    {
        result.Error = "there is not enough memory to read it";
    }
    return result;
}

} // namespace Game::Data
