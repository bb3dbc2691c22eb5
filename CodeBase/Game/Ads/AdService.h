#pragma once

#include "CodeBase/Game/Data/Settings/GameSettings.h"
#include "Engine/Ads/AdListeners.h"
#include "Engine/Ads/AdTypes.h"
#include "Engine/Di/IInitializable.h"
#include "Engine/Di/Inject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine::Ads
{
class IAdNetwork;
}

namespace Game::MVP::Presentation::Services
{
class SaveLoadService;
}

namespace Game::Ads
{

// Shows the banner from a configured level on and an interstitial on every (N+1)-th finished level
// counted from a configured level on. It is the network's listener; the network holds it weakly, so the
// service must be owned by a std::shared_ptr for outcomes to reach it. Outcomes are only logged.
class AdService final : public Engine::IInitializable,
                        public Engine::Ads::IInitializationListener,
                        public Engine::Ads::IShowListener,
                        public Engine::Ads::ILoadListener,
                        public std::enable_shared_from_this<AdService>
{
public:
    using Inject = Engine::Di::Inject<std::shared_ptr<const Data::Settings::GameSettings>,
                                      std::shared_ptr<MVP::Presentation::Services::SaveLoadService>,
                                      std::shared_ptr<Engine::Ads::IAdNetwork>>;

    // A missing adNetwork fails with Core::Extensions::ArgumentNullException.
    AdService(std::shared_ptr<const Data::Settings::GameSettings> settings,
              std::shared_ptr<MVP::Presentation::Services::SaveLoadService> saveLoadService,
              std::shared_ptr<Engine::Ads::IAdNetwork> adNetwork);

    // Initialises the network (unless it is already initialised or unsupported), then requests the
    // banner and an interstitial at once.
    void Initialize() override;

    void OnInitializationComplete() override;
    void OnInitializationFailed(Engine::Ads::InitializationError error, const std::string& message) override;

    void OnShowFailure(const std::string& placementId, Engine::Ads::ShowError error,
                       const std::string& message) override;
    void OnShowStart(const std::string& placementId) override;
    void OnShowClick(const std::string& placementId) override;
    void OnShowComplete(const std::string& placementId, Engine::Ads::ShowCompletionState state) override;

    void OnAdLoaded(const std::string& placementId) override;
    void OnAdFailedToLoad(const std::string& placementId, Engine::Ads::LoadError error,
                          const std::string& message) override;

    // Shows the banner once SaveDto::Level reaches BannerLevelStart (at most once per run) and, after a
    // finished level at or above InterstitialLevelStart, counts it or shows the interstitial.
    void CheckAdShowing(bool isLevelFinished);

private:
    void InitializeAds();
    void LoadBanner();
    void LoadInterstitial();
    void ShowBanner();
    void ShowInterstitial();
    void HideBannerAd();

    void OnBannerLoaded();
    void OnBannerError(const std::string& message);
    void OnBannerClicked();
    void OnBannerShown();
    void OnBannerHidden();

    std::shared_ptr<const Data::Settings::AdsSettings> _settings;
    std::shared_ptr<MVP::Presentation::Services::SaveLoadService> _saveLoadService;
    std::shared_ptr<Engine::Ads::IAdNetwork> _adNetwork;
    bool _isTestMode = true;
    Engine::Ads::BannerPosition _bannerPosition = Engine::Ads::BannerPosition::BottomCenter;
    std::string _gameId;
    std::string _bannerPlacement;
    std::string _interstitialPlacement;
    bool _isBannerShowed = false;
    std::int32_t _interstitialCounter = 0;
};

} // namespace Game::Ads
