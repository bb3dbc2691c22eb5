#pragma once

#include "Engine/Ads/IAdNetwork.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::Ads
{

namespace Detail
{
struct TestAdNetworkState;
}

// A local network for test mode that needs no connection. Outcomes arrive at the update stage of
// the frame after the request, in request order:
//   - initialisation completes (it fails for an empty game id);
//   - a load of one of the configured placements succeeds, any other fails; before initialisation
//     has completed every load fails;
//   - showing a loaded advert puts a full-screen test advert over everything that catches every tap;
//     a tap closes it: show start, then show complete. A loaded advert is shown once, then must be
//     loaded again. Showing one that is not loaded reports a show failure;
//   - the banner is a strip at its position; a tap on it is a click.
// The adverts are drawn with the UI widgets of the current runtime, on objects that survive scene
// loads; destroying the network removes them.
class TestAdNetwork final : public IAdNetwork
{
public:
    static constexpr const char* ADVERT_TEXT = "Test advert - tap to close";
    static constexpr const char* BANNER_TEXT = "Test banner";
    // Above every screen of the game.
    static constexpr int ADVERT_SORT_ORDER = 32000;
    static constexpr int BANNER_SORT_ORDER = 31999;
    static constexpr Vec2 BANNER_SIZE{720.0f, 120.0f};

    TestAdNetwork(std::vector<std::string> advertPlacements, std::vector<std::string> bannerPlacements);
    ~TestAdNetwork() override;
    TestAdNetwork(const TestAdNetwork&) = delete;
    TestAdNetwork& operator=(const TestAdNetwork&) = delete;

    bool IsInitialized() const override;
    bool IsSupported() const override { return true; }
    void Initialize(const std::string& gameId, bool testMode,
                    std::weak_ptr<IInitializationListener> listener) override;
    void Load(const std::string& placementId, std::weak_ptr<ILoadListener> listener) override;
    void Show(const std::string& placementId, std::weak_ptr<IShowListener> listener) override;
    void BannerLoad(const std::string& placementId, BannerLoadOptions options) override;
    void BannerSetPosition(BannerPosition position) override;
    void BannerShow(const std::string& placementId, BannerOptions options) override;
    void BannerHide(bool destroy) override;

    // What is on the screen now: the full-screen advert's root and the banner strip; empty when
    // not shown.
    Ref<GameObject> Advert() const;
    Ref<GameObject> Banner() const;
    BannerPosition CurrentBannerPosition() const;

    // Centre of the banner strip for a position, from the centre of the reference area (x right,
    // y up), in reference units.
    static Vec2 BannerCenter(BannerPosition position);

private:
    std::shared_ptr<Detail::TestAdNetworkState> _state;
};

} // namespace Engine::Ads
