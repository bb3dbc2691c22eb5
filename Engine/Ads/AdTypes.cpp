/*
 * Turns the advert enums into names by using each value as an index into a table. Every table must
 * list its names in the order of the enumerators, which count from 0; a name out of place would
 * label other values wrongly.
 */
#include "Engine/Ads/AdTypes.h"

#include <array>
#include <cstddef>

namespace Engine::Ads
{

namespace
{

template <class E, std::size_t N>
std::string_view NameOf(E value, const std::array<std::string_view, N>& names)
{
    // A negative value becomes a very large index in this cast, so the single upper check also
    // catches it. The returned views point at string literals and stay valid for the whole
    // program.
    const auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : std::string_view("Unknown");
}

} // namespace

std::string_view ToString(InitializationError error) noexcept
{
    static constexpr std::array<std::string_view, 3> NAMES{"Unknown", "InternalError", "InvalidArgument"};
    return NameOf(error, NAMES);
}

std::string_view ToString(LoadError error) noexcept
{
    static constexpr std::array<std::string_view, 5> NAMES{"Unknown", "NotInitialized", "InternalError",
                                                           "InvalidArgument", "NoFill"};
    return NameOf(error, NAMES);
}

std::string_view ToString(ShowError error) noexcept
{
    static constexpr std::array<std::string_view, 6> NAMES{
        "Unknown", "NotInitialized", "NotReady", "AlreadyShowing", "InternalError", "InvalidArgument"};
    return NameOf(error, NAMES);
}

std::string_view ToString(ShowCompletionState state) noexcept
{
    static constexpr std::array<std::string_view, 3> NAMES{"Unknown", "Skipped", "Completed"};
    return NameOf(state, NAMES);
}

std::string_view ToString(BannerPosition position) noexcept
{
    // This enum has no Unknown member, so "Unknown" appears only for a value out of range, such as
    // 7.
    static constexpr std::array<std::string_view, 7> NAMES{
        "TopLeft", "TopCenter", "TopRight", "BottomLeft", "BottomCenter", "BottomRight", "Center"};
    return NameOf(position, NAMES);
}

} // namespace Engine::Ads
