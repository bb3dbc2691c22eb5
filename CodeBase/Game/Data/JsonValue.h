#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace Game::Data
{

// The value of a JSON integer as T, or nothing when the value is not an integer (a bool, a fraction,
// a text) or lies outside T's range. Works for every nlohmann::basic_json flavour.
template <class T, class Json> std::optional<T> JsonInteger(const Json& value)
{
    if (value.is_number_unsigned())
    {
        const auto number = value.template get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            return std::nullopt;
        return static_cast<T>(number);
    }
    if (value.is_number_integer())
    {
        const auto number = value.template get<std::int64_t>();
        if (number < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            number > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
            return std::nullopt;
        return static_cast<T>(number);
    }
    return std::nullopt;
}

// A JSON value as a message shows it: its text, shortened when long, or its kind for an object or array.
template <class Json> std::string DescribeJson(const Json& value)
{
    if (value.is_structured())
        return std::string("an ") + value.type_name();
    std::string text = value.dump();
    constexpr std::size_t MAX_SHOWN = 40;
    if (text.size() > MAX_SHOWN)
        text = text.substr(0, MAX_SHOWN) + "...";
    return text;
}

} // namespace Game::Data
