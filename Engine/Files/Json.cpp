#include "Engine/Files/Json.h"

#include <algorithm>
#include <utility>

namespace Engine::Files
{

namespace
{

bool IsContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::string Describe(const std::string& file, TextPosition position, const std::string& detail)
{
    return "Invalid JSON in '" + file + "' at line " + std::to_string(position.Line) + ", column " +
           std::to_string(position.Column) + ": " + detail;
}

// nlohmann's message without its "[json.exception...] parse error at line L, column C: " prefix.
std::string DetailOf(const nlohmann::json::parse_error& error)
{
    const std::string message = error.what();
    const auto bracket = message.find(']');
    const auto colon = message.find(": ", bracket == std::string::npos ? 0 : bracket);
    return colon == std::string::npos ? message : message.substr(colon + 2);
}

} // namespace

TextPosition PositionAt(std::string_view text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    TextPosition position;
    for (std::size_t index = 0; index < offset; ++index)
    {
        if (text[index] == '\n')
        {
            ++position.Line;
            position.Column = 1;
        }
        else if (!IsContinuationByte(text[index]))
        {
            ++position.Column;
        }
    }
    return position;
}

JsonError::JsonError(std::string file, TextPosition position, std::string detail)
    : std::runtime_error(Describe(file, position, detail)), _file(std::move(file)), _position(position),
      _detail(std::move(detail))
{
}

nlohmann::ordered_json ParseJson(std::string_view text, const std::string& fileName)
{
    try
    {
        return nlohmann::ordered_json::parse(text.begin(), text.end());
    }
    catch (const nlohmann::json::parse_error& error)
    {
        // `byte` counts the characters read, the offending one included.
        const std::size_t offset = error.byte > 0 ? error.byte - 1 : 0;
        throw JsonError(fileName, PositionAt(text, offset), DetailOf(error));
    }
}

} // namespace Engine::Files
