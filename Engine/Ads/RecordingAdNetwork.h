#pragma once

#include "Engine/Ads/IAdNetwork.h"

#include <string>
#include <vector>

namespace Engine::Ads
{

// A network that only records what it is asked, for tests of its callers. It never calls back by
// itself: a test takes the recorded listener or callbacks and raises the outcome it wants.
class RecordingAdNetwork final : public IAdNetwork
{
public:
    struct InitializeCall
    {
        std::string gameId;
        bool testMode;
        std::weak_ptr<IInitializationListener> listener;
    };

    struct LoadCall
    {
        std::string placementId;
        std::weak_ptr<ILoadListener> listener;
    };

    struct ShowCall
    {
        std::string placementId;
        std::weak_ptr<IShowListener> listener;
    };

    struct BannerLoadCall
    {
        std::string placementId;
        BannerLoadOptions options;
    };

    struct BannerShowCall
    {
        std::string placementId;
        BannerOptions options;
    };

    // What IsInitialized and IsSupported answer; by default not initialised and supported.
    void SetInitialized(bool initialized) noexcept { _initialized = initialized; }
    void SetSupported(bool supported) noexcept { _supported = supported; }

    bool IsInitialized() const override;
    bool IsSupported() const override;
    void Initialize(const std::string& gameId, bool testMode,
                    std::weak_ptr<IInitializationListener> listener) override;
    void Load(const std::string& placementId, std::weak_ptr<ILoadListener> listener) override;
    void Show(const std::string& placementId, std::weak_ptr<IShowListener> listener) override;
    void BannerLoad(const std::string& placementId, BannerLoadOptions options) override;
    void BannerSetPosition(BannerPosition position) override;
    void BannerShow(const std::string& placementId, BannerOptions options) override;
    void BannerHide(bool destroy) override;

    // Operation names in call order, as the interface spells them ("IsInitialized", "Load", ...).
    const std::vector<std::string>& Calls() const noexcept { return _calls; }
    const std::vector<InitializeCall>& InitializeCalls() const noexcept { return _initializeCalls; }
    const std::vector<LoadCall>& LoadCalls() const noexcept { return _loadCalls; }
    const std::vector<ShowCall>& ShowCalls() const noexcept { return _showCalls; }
    const std::vector<BannerLoadCall>& BannerLoadCalls() const noexcept { return _bannerLoadCalls; }
    const std::vector<BannerPosition>& BannerPositions() const noexcept { return _bannerPositions; }
    const std::vector<BannerShowCall>& BannerShowCalls() const noexcept { return _bannerShowCalls; }
    // The destroy flag of each BannerHide.
    const std::vector<bool>& BannerHides() const noexcept { return _bannerHides; }

private:
    bool _initialized = false;
    bool _supported = true;
    mutable std::vector<std::string> _calls; // the queries are recorded too
    std::vector<InitializeCall> _initializeCalls;
    std::vector<LoadCall> _loadCalls;
    std::vector<ShowCall> _showCalls;
    std::vector<BannerLoadCall> _bannerLoadCalls;
    std::vector<BannerPosition> _bannerPositions;
    std::vector<BannerShowCall> _bannerShowCalls;
    std::vector<bool> _bannerHides;
};

} // namespace Engine::Ads
