/*
 * Sends one round of requests to the recording network and then plays the part of the advert
 * service itself. The listeners and callbacks are read back from the recorded calls and invoked by
 * the test, so the outcomes arrive when the test sends them.
 */
#include "Engine/Ads/RecordingAdNetwork.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

using namespace Engine::Ads;

// Keeps the successful outcomes in the order they arrive; the failure methods do nothing, so a
// failure leaves no trace in events.
struct Listener final : IInitializationListener, ILoadListener
{
    void OnInitializationComplete() override { events.push_back("complete"); }
    void OnInitializationFailed(InitializationError, const std::string&) override {}
    void OnAdLoaded(const std::string& placementId) override { events.push_back("loaded " + placementId); }
    void OnAdFailedToLoad(const std::string&, LoadError, const std::string&) override {}
    std::vector<std::string> events;
};

TEST(RecordingAdNetworkTest, RecordsEveryRequestSoATestCanAnswerIt)
{
    RecordingAdNetwork network;
    auto listener = std::make_shared<Listener>();
    // IsInitialized must answer false for IsSupported to be asked at all, which is why both appear
    // in the recorded calls, in this order.
    if (!network.IsInitialized() && network.IsSupported())
        network.Initialize("game", true, listener);
    network.Load("Interstitial", listener);
    int loaded = 0;
    network.BannerLoad("Banner", {[&] { ++loaded; }, nullptr});
    network.BannerSetPosition(BannerPosition::TopCenter);
    network.BannerHide(false);

    EXPECT_EQ(network.Calls(), (std::vector<std::string>{"IsInitialized", "IsSupported", "Initialize", "Load",
                                                         "BannerLoad", "BannerSetPosition", "BannerHide"}));
    ASSERT_EQ(network.InitializeCalls().size(), 1u);
    EXPECT_EQ(network.InitializeCalls()[0].gameId, "game");
    EXPECT_TRUE(network.InitializeCalls()[0].testMode);
    EXPECT_EQ(network.BannerPositions(), std::vector<BannerPosition>{BannerPosition::TopCenter});
    EXPECT_EQ(network.BannerHides(), std::vector<bool>{false});

    // lock() gives a usable pointer while the test still holds the listener, so these answers have
    // to come before the reset below.
    network.InitializeCalls()[0].listener.lock()->OnInitializationComplete();
    network.LoadCalls()[0].listener.lock()->OnAdLoaded(network.LoadCalls()[0].placementId);
    network.BannerLoadCalls()[0].options.loadCallback();
    EXPECT_EQ(listener->events, (std::vector<std::string>{"complete", "loaded Interstitial"}));
    EXPECT_EQ(loaded, 1);

    listener.reset(); // the network observes, it does not keep its listeners alive
    EXPECT_TRUE(network.LoadCalls()[0].listener.expired());
}

} // namespace
