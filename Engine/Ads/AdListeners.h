#pragma once

#include "Engine/Ads/AdTypes.h"

#include <string>

namespace Engine::Ads
{

// Receivers of the network's outcomes. The network holds them as std::weak_ptr and calls them later,
// on the main thread; a receiver that no longer exists is skipped.

class IInitializationListener
{
public:
    virtual ~IInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
};

class ILoadListener
{
public:
    virtual ~ILoadListener() = default;
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdFailedToLoad(const std::string& placementId, LoadError error,
                                  const std::string& message) = 0;
};

class IShowListener
{
public:
    virtual ~IShowListener() = default;
    virtual void OnShowFailure(const std::string& placementId, ShowError error,
                               const std::string& message) = 0;
    virtual void OnShowStart(const std::string& placementId) = 0;
    virtual void OnShowClick(const std::string& placementId) = 0;
    virtual void OnShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
};

} // namespace Engine::Ads
