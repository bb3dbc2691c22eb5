#pragma once

#include "Engine/Ads/AdListeners.h"
#include "Engine/Ads/AdTypes.h"
#include "Engine/Ads/BannerOptions.h"

#include <memory>
#include <string>

namespace Engine::Ads
{

// An advertising network: initialisation, full-screen adverts by placement, and one banner.
// Every operation returns at once; outcomes arrive later, on the main thread, through the listener
// or callbacks given with the request. Listeners are observed, not owned (std::weak_ptr): one that
// has gone by then misses its outcome, and nothing dangles.
class IAdNetwork
{
public:
    virtual ~IAdNetwork() = default;

    virtual bool IsInitialized() const = 0;
    virtual bool IsSupported() const = 0;
    virtual void Initialize(const std::string& gameId, bool testMode,
                            std::weak_ptr<IInitializationListener> listener) = 0;

    virtual void Load(const std::string& placementId, std::weak_ptr<ILoadListener> listener) = 0;
    virtual void Show(const std::string& placementId, std::weak_ptr<IShowListener> listener) = 0;

    virtual void BannerLoad(const std::string& placementId, BannerLoadOptions options) = 0;
    virtual void BannerSetPosition(BannerPosition position) = 0;
    virtual void BannerShow(const std::string& placementId, BannerOptions options) = 0;
    // Hides the banner; with `destroy` it is also unloaded and must be loaded again before a show.
    virtual void BannerHide(bool destroy) = 0;
};

} // namespace Engine::Ads
