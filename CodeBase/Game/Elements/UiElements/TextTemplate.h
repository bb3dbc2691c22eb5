#pragma once

#include <string>
#include <string_view>

namespace Game::Elements::UiElements
{

// Authored label templates with a placeholder where a value goes.
class TextTemplate final
{
public:
    TextTemplate() = delete;

    // `text` with every occurrence of `placeholder` replaced by `value`, scanning left to right; a
    // text without the placeholder comes back unchanged.
    static std::string Fill(std::string_view text, std::string_view placeholder, std::string_view value)
    {
        if (placeholder.empty())
            return std::string(text);
        std::string result;
        std::size_t from = 0;
        for (std::size_t at = text.find(placeholder); at != std::string_view::npos;
             at = text.find(placeholder, from))
        {
            result.append(text.substr(from, at - from)).append(value);
            from = at + placeholder.size();
        }
        result.append(text.substr(from));
        return result;
    }
};

} // namespace Game::Elements::UiElements
