#pragma once

#include <string>

namespace TestLayouts
{

// The text of a chain of `depth` layout objects ("N0", "N1", ...), each the only child of the one
// before. Written out directly: building and dumping a document that deep would itself recurse too far.
inline std::string Chain(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += std::string(i == 0 ? "" : ", \"Children\": [") + "{\"Name\": \"N" + std::to_string(i) + "\"";
    for (int i = 0; i < depth; ++i)
        text += i == 0 ? "}" : "]}";
    return text;
}

} // namespace TestLayouts
