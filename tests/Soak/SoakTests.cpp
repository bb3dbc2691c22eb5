/*
 * Plays a seeded run of the game on a fresh folder, then boots a second player on that folder to
 * prove that the saved record survives a restart. Level count and seed come from the environment,
 * so a run can be made longer or repeated with the same seed. The player reports a broken check as
 * text, and a non-empty text ends the test before the figures are printed. The closing
 * expectations check the totals and that the random mix reached the kinds of step they count.
 */
#include "Soak/SoakPlayer.h"

#include "CodeBase/Game/Data/SaveDtoJson.h"
#include "Engine/Files/TemporaryFolder.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>

namespace
{

// HUESTACK_SOAK_LEVELS sets how many levels the soak plays (10000 for the long run); HUESTACK_SOAK_SEED
// its seed.
int FromEnvironment(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return fallback;
    char* end = nullptr;
    const long parsed = std::strtol(value, &end, 10);
    // Text left after the digits, as in "12x", fails the first test. A number too big for long
    // comes back as LONG_MAX or LONG_MIN, so the range test rejects it without a look at errno.
    if (*end != '\0' || parsed <= 0 || parsed > 1'000'000)
        throw std::invalid_argument(std::string(name) + " must be a whole number from 1 to 1000000, not '" +
                                    value + "'");
    return static_cast<int>(parsed);
}

// The peak covers the whole process since it started, so tests run earlier in the same process
// count too.
long PeakResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss; // kilobytes on Linux
}

TEST(Soak, MixedPlayKeepsEveryInvariantLevelAfterLevel)
{
    const int levels = FromEnvironment("HUESTACK_SOAK_LEVELS", 200);
    const auto seed = static_cast<std::uint32_t>(FromEnvironment("HUESTACK_SOAK_SEED", 13));
    // Declared before both players, so it is destroyed after them.
    Engine::Files::TemporaryFolder folder("huestack-soak");
    const auto start = std::chrono::steady_clock::now();

    Soak::SoakFigures figures;
    Game::Data::SaveDto record;
    {
        // The block ends this player's life before the next one boots on the same folder.
        // Figures() and Record() return references into the player, so both are copied out first.
        Soak::SoakPlayer player(folder.Path(), seed);
        const std::string booted = player.Boot();
        ASSERT_TRUE(booted.empty()) << booted;
        const std::string played = player.Play(levels);
        ASSERT_TRUE(played.empty()) << played;
        figures = player.Figures();
        record = player.Record();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // The next boot on the folder plays on from the record the run left.
    Soak::SoakPlayer next(folder.Path(), seed + 1);
    const std::string booted = next.Boot();
    ASSERT_TRUE(booted.empty()) << booted;
    // Comparing the JSON text covers each field that the text holds and shows both records on a
    // mismatch.
    EXPECT_EQ(Game::Data::ToJsonText(next.Record()), Game::Data::ToJsonText(record));

    std::printf("soak: %d levels (seed %u), %lld taps (%d covered by a popup or an advert, %d at random points of "
                "which %d on a control), %lld frames, %d wins, "
                "%d restarts, %d exits, %d purchases, %d boosters used, %d shuffles, %d switches, %d adverts; "
                "%.1f s; objects at the menu: %zu after warm-up, then %zu to %zu; resident %.1f MB after warm-up, "
                "%.1f MB at the end; peak %.1f MB\n",
                levels, seed, static_cast<long long>(figures.taps), figures.blockedTaps, figures.randomTaps,
                figures.randomTapsOnControls,
                static_cast<long long>(figures.frames), figures.wins, figures.restarts, figures.exits,
                figures.purchases, figures.boostersUsed, figures.shuffles, figures.toggles, figures.adverts,
                seconds, figures.warmUpObjects, figures.lowestObjects, figures.highestObjects,
                static_cast<double>(figures.warmUpResidentKb) / 1024.0,
                static_cast<double>(figures.residentKb) / 1024.0,
                static_cast<double>(PeakResidentKilobytes()) / 1024.0);

    EXPECT_EQ(figures.wins, levels);
    EXPECT_EQ(record.Level, levels);
    // The mix must have reached every kind of step, or its checks prove less than they claim.
    EXPECT_GT(figures.purchases, 0);
    EXPECT_GT(figures.boostersUsed, 0);
    EXPECT_GT(figures.shuffles, 0);
    EXPECT_GT(figures.restarts, 0);
    EXPECT_GT(figures.exits, 0);
    EXPECT_GT(figures.toggles, 0);
    EXPECT_GT(figures.blockedTaps, 0);
    EXPECT_GT(figures.randomTapsOnControls, 0);
    // With 10 warm-up levels this check starts at 12 levels; shorter runs skip it.
    if (levels > Soak::SoakPlayer::WARM_UP_LEVELS + 1)
        EXPECT_GT(figures.highestObjects, 0u);
}

} // namespace
