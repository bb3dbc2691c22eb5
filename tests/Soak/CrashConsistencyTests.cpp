#include "CodeBase/Game/Data/SaveDtoJson.h"
#include "CodeBase/Game/MVP/Presentation/Services/SaveLoadService.h"
#include "EndToEnd/GameHarness.h"
#include "Engine/Files/TemporaryFolder.h"
#include "Soak/ChildProcess.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <sys/wait.h>

namespace
{

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// HUESTACK_CRASH_KILLS sets how many times the child is killed.
int Kills()
{
    const char* value = std::getenv("HUESTACK_CRASH_KILLS");
    return value && *value ? std::max(1, std::atoi(value)) : 200;
}

// Time for a child to show its menu; far above what a boot takes, even under the sanitizers.
constexpr milliseconds BOOT_LIMIT{60'000};

struct FolderState
{
    int temporaries = 0;
    std::vector<std::string> broken;
};

FolderState Look(const std::string& folder)
{
    FolderState state;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp-") != std::string::npos)
            ++state.temporaries;
        if (name.find(".broken") != std::string::npos)
            state.broken.push_back(name);
    }
    return state;
}

// The level of the record on disk; nullopt without a file. Fails the test for a file that is not a
// valid record.
std::optional<int> LevelOnDisk(const std::string& path)
{
    if (!std::filesystem::exists(path))
        return std::nullopt;
    const std::string text = Engine::Files::ReadAllText(path);
    const auto read = Game::Data::ReadSaveDto(text);
    EXPECT_EQ(read.Status, Game::Data::SaveDtoReadStatus::Read) << "'" << text << "'";
    EXPECT_TRUE(read.Warnings.empty()) << "'" << text << "'";
    EXPECT_EQ(text, read.Dto ? Game::Data::ToJsonText(*read.Dto) : "") << "not as the game writes it";
    return read.Dto ? std::optional<int>(read.Dto->Level) : std::nullopt;
}

// Each run plays on the folder until SIGKILL ends it at a random moment: during its start-up, or while
// it plays and saves. After each kill the record on disk is valid and not behind the last save the
// child reported, and the next boot loads exactly it.
TEST(CrashConsistency, AGameKilledAtAnyMomentBootsOnItsLastReportedSave)
{
    const int kills = Kills();
    Engine::Files::TemporaryFolder folder("huestack-crash");
    const std::string save = folder.Path() + "/save.json";
    std::mt19937 random(20240613);
    const auto start = Clock::now();

    int reported = -1; // the level of the last save reported; -1 before the first
    std::optional<int> onDisk;
    int saves = 0;
    int killedPlaying = 0;
    int interruptedSaves = 0;
    auto bootTime = milliseconds(400);
    for (int run = 0; run < kills; ++run)
    {
        SCOPED_TRACE("run " + std::to_string(run));
        Soak::ChildProcess child({HUESTACK_CRASH_PLAYER, folder.Path(), std::to_string(1000 + run)});
        const auto spawned = Clock::now();
        const bool whilePlaying = random() % 2 == 0;
        const auto delay = milliseconds(std::uniform_int_distribution<int>(
            0, static_cast<int>(whilePlaying ? 600 : bootTime.count()))(random));

        std::vector<std::string> lines;
        bool booted = false;
        auto take = [&](const std::vector<std::string>& more)
        {
            for (const std::string& line : more)
            {
                lines.push_back(line);
                const bool boot = line.rfind("booted ", 0) == 0;
                const bool saved = line.rfind("saved ", 0) == 0;
                ASSERT_TRUE(boot || saved) << "unexpected output: " << line;
                const int level = std::stoi(line.substr(line.find(' ') + 1));
                if (boot)
                {
                    booted = true;
                    // The boot loads the record the kill left.
                    ASSERT_EQ(level, onDisk.value_or(0)) << "the boot loaded another record than the one on disk";
                }
                ASSERT_GE(level, reported) << line << ": below the last level reported";
                reported = level;
                saves += saved ? 1 : 0;
            }
        };

        if (whilePlaying)
        {
            take(child.ReadLines(spawned + BOOT_LIMIT, true));
            if (HasFatalFailure())
                return;
            ASSERT_TRUE(booted) << "no menu within the limit: " << child.ErrorOutput();
            bootTime = std::chrono::duration_cast<milliseconds>(Clock::now() - spawned);
            take(child.ReadLines(Clock::now() + delay));
            ++killedPlaying;
        }
        else
            take(child.ReadLines(spawned + delay));
        if (HasFatalFailure())
            return;
        ASSERT_FALSE(child.OutputClosed()) << "the child ended by itself: " << child.ErrorOutput();
        child.Kill();
        take(child.Wait());
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(WIFSIGNALED(child.Status()) && WTERMSIG(child.Status()) == SIGKILL)
            << "the child ended by itself: " << child.ErrorOutput();

        const FolderState state = Look(folder.Path());
        ASSERT_TRUE(state.broken.empty()) << "a kill left a file that was set aside: " << state.broken.front();
        // Each boot removes the temporaries of interrupted saves; one kill leaves at most one.
        ASSERT_LE(state.temporaries, 1);
        interruptedSaves += state.temporaries;
        onDisk = LevelOnDisk(save);
        if (reported >= 0)
        {
            ASSERT_TRUE(onDisk.has_value()) << "a save was reported, and no save file is there";
            // A save may have completed after the last line the child wrote, never before it.
            ASSERT_GE(*onDisk, reported);
            ASSERT_LE(*onDisk, reported + 1);
        }
        if (HasFatalFailure())
            return;
    }

    // One more boot in this process: it loads the record and removes any temporary left.
    {
        EndToEnd::GameHarness game(folder.Path());
        ASSERT_TRUE(game.WaitForText("Play")) << game.runtime.FatalError();
        ASSERT_TRUE(onDisk.has_value());
        EXPECT_EQ(game.SceneService<Game::MVP::Presentation::Services::SaveLoadService>()->Dto().Level, *onDisk);
        for (const Engine::LogEntry& entry : game.runtime.GetLogger().Entries())
            EXPECT_EQ(entry.level, Engine::LogLevel::Info) << entry.message;
    }
    const FolderState state = Look(folder.Path());
    EXPECT_EQ(state.temporaries, 0);
    EXPECT_TRUE(state.broken.empty());

    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("crash: %d kills (%d while playing, %d during start-up; %d left a save's temporary file), "
                "%d saves reported, level %d reached; boot %lld ms; %.1f s\n",
                kills, killedPlaying, kills - killedPlaying, interruptedSaves, saves, onDisk.value_or(0),
                static_cast<long long>(bootTime.count()), seconds);
    EXPECT_GT(saves, 0);
}

} // namespace
