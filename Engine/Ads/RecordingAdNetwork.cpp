/*
 * Stores each request made of the network in two places: the operation's name goes to one shared
 * log that gives the overall order, and its arguments go to a list kept for that operation. The
 * nth entry of such a list therefore belongs to the nth appearance of that name in the log.
 */
#include "Engine/Ads/RecordingAdNetwork.h"

namespace Engine::Ads
{

bool RecordingAdNetwork::IsInitialized() const
{
    // The queries take no arguments, so the shared log is their sole trace; it is mutable because
    // they are const.
    _calls.emplace_back("IsInitialized");
    return _initialized;
}

bool RecordingAdNetwork::IsSupported() const
{
    _calls.emplace_back("IsSupported");
    return _supported;
}

void RecordingAdNetwork::Initialize(const std::string& gameId, bool testMode,
                                    std::weak_ptr<IInitializationListener> listener)
{
    _calls.emplace_back("Initialize");
    // Recording this does not change what IsInitialized answers; a test sets that itself with
    // SetInitialized.
    _initializeCalls.push_back({gameId, testMode, std::move(listener)});
}

void RecordingAdNetwork::Load(const std::string& placementId, std::weak_ptr<ILoadListener> listener)
{
    _calls.emplace_back("Load");
    _loadCalls.push_back({placementId, std::move(listener)});
}

void RecordingAdNetwork::Show(const std::string& placementId, std::weak_ptr<IShowListener> listener)
{
    _calls.emplace_back("Show");
    _showCalls.push_back({placementId, std::move(listener)});
}

void RecordingAdNetwork::BannerLoad(const std::string& placementId, BannerLoadOptions options)
{
    _calls.emplace_back("BannerLoad");
    _bannerLoadCalls.push_back({placementId, std::move(options)});
}

void RecordingAdNetwork::BannerSetPosition(BannerPosition position)
{
    _calls.emplace_back("BannerSetPosition");
    _bannerPositions.push_back(position);
}

void RecordingAdNetwork::BannerShow(const std::string& placementId, BannerOptions options)
{
    _calls.emplace_back("BannerShow");
    _bannerShowCalls.push_back({placementId, std::move(options)});
}

void RecordingAdNetwork::BannerHide(bool destroy)
{
    _calls.emplace_back("BannerHide");
    _bannerHides.push_back(destroy);
}

} // namespace Engine::Ads
