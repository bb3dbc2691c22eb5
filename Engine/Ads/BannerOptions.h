#pragma once

#include <functional>
#include <string>

namespace Engine::Ads
{

// Callbacks of the banner, kept by the network and called later on the main thread. Each may be
// empty. They are plain callables: capture a weak reference when the receiver may go first.

struct BannerLoadOptions
{
    std::function<void()> loadCallback;
    std::function<void(const std::string& message)> errorCallback;
};

struct BannerOptions
{
    std::function<void()> clickCallback;
    std::function<void()> hideCallback;
    std::function<void()> showCallback;
};

} // namespace Engine::Ads
