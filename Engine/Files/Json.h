#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine::Files
{

// A 1-based place in a text; the column counts characters (UTF-8 sequences), not bytes.
struct TextPosition
{
    std::size_t Line = 1;
    std::size_t Column = 1;
};

// The position of the byte at `offset`; an offset past the end is the place just after the last byte.
TextPosition PositionAt(std::string_view text, std::size_t offset);

// A text that is not valid JSON. The message names the file, the line and the column.
class JsonError : public std::runtime_error
{
public:
    JsonError(std::string file, TextPosition position, std::string detail);

    const std::string& File() const noexcept { return _file; }
    std::size_t Line() const noexcept { return _position.Line; }
    std::size_t Column() const noexcept { return _position.Column; }
    const std::string& Detail() const noexcept { return _detail; }

private:
    std::string _file;
    TextPosition _position;
    std::string _detail;
};

// Parses `text` keeping the order of object keys. An object that repeats a key is refused at the
// repeated key, naming the field. `fileName` is only used in the error.
// Neither parsing nor freeing recurses, so any nesting reads; copying, dumping and comparing a value
// do recurse, so a reader must not do them to an authored value of unchecked depth.
nlohmann::ordered_json ParseJson(std::string_view text, const std::string& fileName);

} // namespace Engine::Files
