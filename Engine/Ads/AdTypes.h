#pragma once

#include <string_view>

namespace Engine::Ads
{

// Why initialising the network failed.
enum class InitializationError
{
    Unknown,
    InternalError,
    InvalidArgument,
};

// Why an advert could not be loaded.
enum class LoadError
{
    Unknown,
    NotInitialized,
    InternalError,
    InvalidArgument,
    NoFill,
};

// Why an advert could not be shown.
enum class ShowError
{
    Unknown,
    NotInitialized,
    NotReady,
    AlreadyShowing,
    InternalError,
    InvalidArgument,
};

// How a shown advert ended.
enum class ShowCompletionState
{
    Unknown,
    Skipped,
    Completed,
};

// Where the banner sits on the screen.
enum class BannerPosition
{
    TopLeft,
    TopCenter,
    TopRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
    Center,
};

// The enumerator's name as written above ("InvalidArgument"); "Unknown" for a value outside the enum.
std::string_view ToString(InitializationError error) noexcept;
std::string_view ToString(LoadError error) noexcept;
std::string_view ToString(ShowError error) noexcept;
std::string_view ToString(ShowCompletionState state) noexcept;
std::string_view ToString(BannerPosition position) noexcept;

} // namespace Engine::Ads
