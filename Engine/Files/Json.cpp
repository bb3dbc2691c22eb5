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

// nlohmann's message without its "[json.exception.<kind>] " and "parse error at line L, column C: "
// prefixes.
std::string DetailOf(const nlohmann::json::exception& error)
{
    std::string message = error.what();
    if (const auto bracket = message.find("] ");
        message.rfind("[json.exception.", 0) == 0 && bracket != std::string::npos)
        message.erase(0, bracket + 2);
    if (message.rfind("parse error", 0) == 0)
        if (const auto colon = message.find(": "); colon != std::string::npos)
            message.erase(0, colon + 2);
    return message;
}

// Reads through a text without building anything, to find where it stops being acceptable.
class FaultLocator final : public nlohmann::json_sax<nlohmann::ordered_json>
{
public:
    using Json = nlohmann::ordered_json;

    // The offset of the first byte of the token at fault (0 when the text reads through).
    std::size_t Offset() const noexcept { return _offset; }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(Json::number_integer_t) override { return true; }
    bool number_unsigned(Json::number_unsigned_t) override { return true; }
    bool number_float(Json::number_float_t, const Json::string_t&) override { return true; }
    bool string(Json::string_t&) override { return true; }
    bool binary(Json::binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(Json::string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::json::exception&) override
    {
        // `position` counts the bytes read, the token's last one included.
        _offset = position >= lastToken.size() ? position - lastToken.size() : 0;
        return false;
    }

private:
    std::size_t _offset = 0;
};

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
    catch (const nlohmann::json::exception& error)
    {
        // Well-formed but unacceptable (a number too large for a double): the error carries no
        // place, so a second pass finds the token.
        FaultLocator locator;
        nlohmann::ordered_json::sax_parse(text.begin(), text.end(), &locator);
        throw JsonError(fileName, PositionAt(text, locator.Offset()), DetailOf(error));
    }
}

} // namespace Engine::Files
