/*
 * Decides from the saved level when ads appear and passes the requests to the ad network.
 * Initialize must run first, because it fills the placement ids that the later load and show calls
 * use. After that, CheckAdShowing is the entry point that drives both the banner flag and the
 * interstitial counter. Network callbacks hold the service weakly and do not feed back into those
 * decisions.
 */
#include "CodeBase/Game/Ads/AdService.h"

#include "CodeBase/Core/Extensions/ArgumentNullException.h"
#include "CodeBase/Game/MVP/Presentation/Services/SaveLoadService.h"
#include "Engine/Ads/BannerOptions.h"
#include "Engine/Ads/IAdNetwork.h"
#include "Engine/Core/Log.h"

#include <functional>
#include <utility>

namespace Game::Ads
{
namespace
{

// A banner callback that reaches the service only while it exists.
template <class... Args>
std::function<void(Args...)> Forward(std::weak_ptr<AdService> service, void (AdService::*handler)(Args...))
{
    // Capturing a weak pointer avoids keeping the service alive through callbacks stored
    // elsewhere; once it is gone, the call does nothing. While the handler runs, the locked
    // pointer holds the service.
    return [service = std::move(service), handler](Args... args)
    {
        if (const std::shared_ptr<AdService> alive = service.lock())
            ((*alive).*handler)(args...);
    };
}

} // namespace

// The aliasing shared_ptr points at the ads section but shares ownership of the whole
// GameSettings, so the section cannot outlive its parent. `settings` is dereferenced here and must
// not be null.
AdService::AdService(std::shared_ptr<const Data::Settings::GameSettings> settings,
                     std::shared_ptr<MVP::Presentation::Services::SaveLoadService> saveLoadService,
                     std::shared_ptr<Engine::Ads::IAdNetwork> adNetwork)
    : _settings(settings, &settings->AdsSettings()), _saveLoadService(std::move(saveLoadService)),
      _adNetwork(std::move(adNetwork))
{
    Core::Extensions::ArgumentNullException::ThrowIfNull(_adNetwork, "adNetwork");
}

// The order matters: InitializeAds sets the placement ids that both loads read.
void AdService::Initialize()
{
    InitializeAds();
    LoadBanner();
    LoadInterstitial();
}

void AdService::InitializeAds()
{
    // The ids are copied even if the network is already initialised or unsupported, since the load
    // calls below Initialize run in either case.
    _gameId = _settings->AndroidGameId();
    _bannerPlacement = _settings->AndroidBannerPlacement();
    _interstitialPlacement = _settings->AndroidInterstitialPlacement();
    if (!_adNetwork->IsInitialized() && _adNetwork->IsSupported())
        _adNetwork->Initialize(_gameId, _isTestMode, weak_from_this());
}

void AdService::LoadBanner()
{
    Engine::Ads::BannerLoadOptions options;
    options.loadCallback = Forward(weak_from_this(), &AdService::OnBannerLoaded);
    options.errorCallback = Forward(weak_from_this(), &AdService::OnBannerError);
    _adNetwork->BannerLoad(_bannerPlacement, std::move(options));
}

void AdService::LoadInterstitial()
{
    Engine::Log::Info("Loading Ad: " + _interstitialPlacement);
    _adNetwork->Load(_interstitialPlacement, weak_from_this());
}

void AdService::ShowBanner()
{
    _adNetwork->BannerSetPosition(_bannerPosition);
    Engine::Ads::BannerOptions options;
    options.clickCallback = Forward(weak_from_this(), &AdService::OnBannerClicked);
    options.hideCallback = Forward(weak_from_this(), &AdService::OnBannerHidden);
    options.showCallback = Forward(weak_from_this(), &AdService::OnBannerShown);
    _adNetwork->BannerShow(_bannerPlacement, std::move(options));
    // Records that the banner was requested, not that it appeared; CheckAdShowing reads this to
    // avoid asking again.
    _isBannerShowed = true;
}

void AdService::ShowInterstitial()
{
    Engine::Log::Info("Showing Ad: " + _interstitialPlacement);
    _adNetwork->Show(_interstitialPlacement, weak_from_this());
    // Requests the next interstitial straight after the show call, without waiting for its
    // outcome.
    LoadInterstitial();
}

void AdService::HideBannerAd()
{
    _adNetwork->BannerHide(false);
}

// The banner test comes before the early return, so it also applies when the level was not
// finished.
void AdService::CheckAdShowing(bool isLevelFinished)
{
    const std::int32_t level = _saveLoadService->Dto().Level;
    if (level >= _settings->BannerLevelStart() && !_isBannerShowed)
        ShowBanner();
    if (!isLevelFinished || level < _settings->InterstitialLevelStart())
        return;
    // The comparison precedes the increment, so a count of N skips N finished levels and shows on
    // the next. With N = 2 the counter goes 0 to 1, then 1 to 2, and the third finished level
    // shows the ad and resets it to 0. With N = 0 each qualifying level shows one. The counter
    // lives only in this object, so a new service starts again from 0.
    if (_interstitialCounter == _settings->InterstitialLevelsCount())
    {
        ShowInterstitial();
        _interstitialCounter = 0;
    }
    else
    {
        ++_interstitialCounter;
    }
}

void AdService::OnInitializationComplete()
{
    Engine::Log::Info("Advertising network initialization complete.");
}

void AdService::OnInitializationFailed(Engine::Ads::InitializationError error, const std::string& message)
{
    Engine::Log::Info("Advertising network initialization failed: " +
                      std::string(Engine::Ads::ToString(error)) + " - " + message);
}

// These handlers are empty: the counter and banner flag change when an ad is requested, whatever
// the network reports back.
void AdService::OnShowFailure(const std::string&, Engine::Ads::ShowError, const std::string&) {}
void AdService::OnShowStart(const std::string&) {}
void AdService::OnShowClick(const std::string&) {}
void AdService::OnShowComplete(const std::string&, Engine::Ads::ShowCompletionState) {}
void AdService::OnAdLoaded(const std::string&) {}
void AdService::OnAdFailedToLoad(const std::string&, Engine::Ads::LoadError, const std::string&) {}

void AdService::OnBannerLoaded()
{
    Engine::Log::Info("Banner loaded");
}

void AdService::OnBannerError(const std::string& message)
{
    Engine::Log::Info("Banner Error: " + message);
}

void AdService::OnBannerClicked() {}
void AdService::OnBannerShown() {}
void AdService::OnBannerHidden() {}

} // namespace Game::Ads
