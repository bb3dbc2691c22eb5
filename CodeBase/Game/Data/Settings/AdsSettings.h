#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Game::Data::Settings
{

// Advert identifiers and thresholds. The Android values serve on every platform.
class AdsSettings
{
public:
    struct Values
    {
        std::string AndroidGameId;
        std::string IosGameId;
        std::string AndroidBannerPlacement;
        std::string IosBannerPlacement;
        std::string AndroidInterstitialPlacement;
        std::string IosInterstitialPlacement;
        std::int32_t BannerLevelStart = 0;        // banner from this SaveDto::Level on
        std::int32_t InterstitialLevelStart = 0;  // finished levels count from this SaveDto::Level on
        std::int32_t InterstitialLevelsCount = 0; // counted finishes passed over between two interstitials
    };

    AdsSettings() = default;
    explicit AdsSettings(Values values) : _values(std::move(values)) {}

    const std::string& AndroidGameId() const { return _values.AndroidGameId; }
    const std::string& IosGameId() const { return _values.IosGameId; }
    const std::string& AndroidBannerPlacement() const { return _values.AndroidBannerPlacement; }
    const std::string& IosBannerPlacement() const { return _values.IosBannerPlacement; }
    const std::string& AndroidInterstitialPlacement() const { return _values.AndroidInterstitialPlacement; }
    const std::string& IosInterstitialPlacement() const { return _values.IosInterstitialPlacement; }
    std::int32_t BannerLevelStart() const { return _values.BannerLevelStart; }
    std::int32_t InterstitialLevelStart() const { return _values.InterstitialLevelStart; }
    std::int32_t InterstitialLevelsCount() const { return _values.InterstitialLevelsCount; }

private:
    Values _values;
};

} // namespace Game::Data::Settings
