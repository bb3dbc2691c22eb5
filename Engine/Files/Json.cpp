#include "Engine/Files/Json.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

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

// A character iterator over a text that tells `read` how far the parser has read.
class TrackedIterator
{
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackedIterator(const char* at, const char** read) : _at(at), _read(read) {}

    reference operator*() const { return *_at; }
    TrackedIterator& operator++()
    {
        *_read = ++_at;
        return *this;
    }
    TrackedIterator operator++(int)
    {
        TrackedIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TrackedIterator& other) const { return _at == other._at; }

private:
    const char* _at;
    const char** _read;
};

// Builds the document as nlohmann's parser does, and refuses an object that repeats a key: the
// parser would keep the last value without a word.
class RepeatedKeyGuard
{
public:
    using Json = nlohmann::ordered_json;

    RepeatedKeyGuard(Json& result, std::string_view text, const char** read)
        : _builder(result), _text(text), _read(read)
    {
    }

    // Where the repeated key starts and what the message says; empty when none was found.
    std::size_t FaultOffset() const noexcept { return _faultOffset; }
    const std::string& Fault() const noexcept { return _fault; }

    bool null() { return Value() && _builder.null(); }
    bool boolean(bool value) { return Value() && _builder.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return Value() && _builder.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Value() && _builder.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text)
    {
        return Value() && _builder.number_float(value, text);
    }
    bool string(Json::string_t& value) { return Value() && _builder.string(value); }
    bool binary(Json::binary_t& value) { return Value() && _builder.binary(value); }
    bool start_object(std::size_t size)
    {
        Value();
        _open.push_back({true, {}, 0, {}});
        return _builder.start_object(size);
    }
    bool key(Json::string_t& name)
    {
        Frame& object = _open.back();
        if (!object.keys.insert(name).second)
        {
            _faultOffset = KeyStart();
            const std::string where = PathOfOpen();
            _fault = "the key \"" + name + "\" appears twice in " + (where.empty() ? "the file" : where) +
                     "; only one may be given (the last would silently win)";
            return false;
        }
        object.key = name;
        return _builder.key(name);
    }
    bool end_object()
    {
        _open.pop_back();
        return _builder.end_object();
    }
    bool start_array(std::size_t size)
    {
        Value();
        _open.push_back({false, {}, 0, {}});
        return _builder.start_array(size);
    }
    bool end_array()
    {
        _open.pop_back();
        return _builder.end_array();
    }
    template <class Exception> bool parse_error(std::size_t position, const std::string& last, const Exception& error)
    {
        return _builder.parse_error(position, last, error);
    }

private:
    struct Frame
    {
        bool isObject;
        std::string key;       // the member being read
        std::size_t count;     // the elements begun so far
        std::set<std::string, std::less<>> keys;
    };

    bool Value()
    {
        if (!_open.empty() && !_open.back().isObject)
            ++_open.back().count;
        return true;
    }

    // The field of the innermost open object, as the game's messages write it ("A.B[2].C").
    std::string PathOfOpen() const
    {
        std::string path;
        for (std::size_t i = 0; i + 1 < _open.size(); ++i)
        {
            if (_open[i].isObject)
                path += (path.empty() ? "" : ".") + _open[i].key;
            else
                path += "[" + std::to_string(_open[i].count - 1) + "]";
        }
        return path;
    }

    // The opening quote of the key just read: the parser has read up to its closing quote.
    std::size_t KeyStart() const
    {
        std::size_t at = static_cast<std::size_t>(*_read - _text.data());
        at = at >= 2 ? at - 2 : 0;
        while (at > 0)
        {
            std::size_t slashes = 0;
            while (slashes < at && _text[at - 1 - slashes] == '\\')
                ++slashes;
            if (_text[at] == '"' && slashes % 2 == 0)
                break;
            --at;
        }
        return at;
    }

    nlohmann::detail::json_sax_dom_parser<Json> _builder;
    std::string_view _text;
    const char** _read;
    std::vector<Frame> _open;
    std::size_t _faultOffset = 0;
    std::string _fault;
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
        nlohmann::ordered_json result;
        const char* read = text.data();
        RepeatedKeyGuard guard(result, text, &read);
        const char* end = text.data() + text.size();
        if (!nlohmann::ordered_json::sax_parse(TrackedIterator(text.data(), &read), TrackedIterator(end, &read),
                                               &guard))
            throw JsonError(fileName, PositionAt(text, guard.FaultOffset()), guard.Fault());
        return result;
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
