#include "BadInput/ContentCopy.h"
#include "CodeBase/Game/Data/SaveDtoJson.h"
#include "Engine/Files/Json.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr std::chrono::seconds RUN_BOUND{60};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The game's executable, placed beside a copy of the content so that it reads the copy ("Content"
// next to the executable comes first), with its save folder inside the same temporary folder. Runs
// headless on SDL's dummy drivers.
class Installed
{
public:
    Installed()
    {
        const fs::path executable = HUESTACK_EXECUTABLE;
        std::error_code linked;
        fs::create_hard_link(executable, Executable(), linked);
        if (linked)
            fs::copy_file(executable, Executable());
        fs::create_directories(SaveFolder());
    }

    const BadInput::ContentCopy& Content() const noexcept { return _content; }
    std::string Executable() const { return _content.Folder() + "/huestack"; }
    // Where SDL_GetPrefPath("Huestack", "Huestack") points with XDG_DATA_HOME set to data/.
    std::string SaveFolder() const { return _content.Folder() + "/data/Huestack/Huestack"; }

    void Edit(const std::string& file, const std::function<void(Json&)>& edit) const
    {
        Json json = Engine::Files::ParseJson(_content.ShippedText(file), file);
        edit(json);
        _content.Write(file, json.dump(2));
    }

    struct Run
    {
        std::optional<int> exitStatus; // empty when a signal ended it
        std::string errors;            // standard error
        std::string output;            // standard output
    };

    // Starts the game, waits until `until` holds (polled) or it exits, then asks it to stop as a
    // window manager would (SIGTERM) and waits for its end. Killed when it outlasts RUN_BOUND.
    Run Start(const std::function<bool()>& until = [] { return false; }) const
    {
        std::vector<std::string> variables;
        for (char** variable = environ; *variable != nullptr; ++variable)
            variables.emplace_back(*variable);
        for (std::string own : {std::string("SDL_VIDEODRIVER=dummy"), std::string("SDL_AUDIODRIVER=dummy"),
                                "XDG_DATA_HOME=" + _content.Folder() + "/data", "HOME=" + _content.Folder()})
            variables.push_back(own);
        std::vector<char*> environment;
        for (std::string& variable : variables)
            environment.push_back(variable.data());
        environment.push_back(nullptr);

        const std::string errors = _content.Folder() + "/stderr.txt";
        const std::string output = _content.Folder() + "/stdout.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Through the cross build's emulator when there is one.
        std::vector<std::string> words;
        if (const std::string launcher = HUESTACK_PROGRAM_LAUNCHER; !launcher.empty())
            words.push_back(launcher);
        words.push_back(Executable());
        std::vector<char*> arguments;
        for (std::string& word : words)
            arguments.push_back(word.data());
        arguments.push_back(nullptr);
        const std::string program = words.front();
        pid_t child = 0;
        const int spawned =
            posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments.data(), environment.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            throw std::runtime_error("cannot start " + program);

        Run run;
        const auto deadline = std::chrono::steady_clock::now() + RUN_BOUND;
        bool asked = false;
        int status = 0;
        while (::waitpid(child, &status, WNOHANG) == 0)
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                ADD_FAILURE() << "the game did not end within " << RUN_BOUND.count() << " s";
                break;
            }
            if (!asked && until())
            {
                ::kill(child, SIGTERM);
                asked = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (WIFEXITED(status))
            run.exitStatus = WEXITSTATUS(status);
        run.errors = ReadFile(errors);
        run.output = ReadFile(output);
        return run;
    }

private:
    BadInput::ContentCopy _content;
};

struct RefusedCase
{
    std::string name;
    std::string file;
    std::function<void(Json&)> edit; // empty: the file is cut off halfway
    std::string message;             // what the one line starts with, after the program's prefix
};

void PrintTo(const RefusedCase& refused, std::ostream* out)
{
    *out << refused.name;
}

class ExecutableRefuses : public ::testing::TestWithParam<RefusedCase>
{
};

// A broken content file: the program writes exactly one line, naming the file and the field, and
// exits with status 1.
TEST_P(ExecutableRefuses, BrokenContentWithOneLineAndStatusOne)
{
    const RefusedCase& param = GetParam();
    const Installed game;
    if (param.edit)
        game.Edit(param.file, param.edit);
    else
    {
        const std::string text = game.Content().ShippedText(param.file);
        game.Content().Write(param.file, text.substr(0, text.size() / 2));
    }

    const Installed::Run run = game.Start();
    ASSERT_TRUE(run.exitStatus.has_value()) << run.errors;
    EXPECT_EQ(*run.exitStatus, 1) << run.errors;
    const std::string prefix = "Huestack cannot start: " + param.message;
    EXPECT_EQ(run.errors.rfind(prefix, 0), 0u) << run.errors;
    EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors; // one line
    EXPECT_EQ(run.output, "");
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, ExecutableRefuses,
    ::testing::Values(
        RefusedCase{"NegativeReward", "Config/GameSettings.json",
                    [](Json& json) { json["LevelSettings"]["GoldReward"] = -1; },
                    "Config/GameSettings.json: LevelSettings.GoldReward: must not be negative, is -1"},
        RefusedCase{"ClipTheRegistryLacks", "Config/GameSettings.json",
                    [](Json& json) { json["AudioSettings"]["SoundClip"] = "Clack"; },
                    "Config/GameSettings.json: AudioSettings.SoundClip: No audio clip named 'Clack'"},
        RefusedCase{"ScreenNamedWrongly", "Layout/MainScene.json",
                    [](Json& json)
                    { json["Objects"][0]["Children"][0]["Components"][1]["MenuView"] = "../Nowhere"; },
                    "Layout/MainScene.json: Objects[0].Children[0].Components[1].MenuView: names no object"},
        RefusedCase{"FontUnknown", "Layout/MainScene.json",
                    [](Json& json)
                    { json["Objects"][0]["Children"][3]["Children"][0]["Children"][2]["Text"]["Font"] = "Heavy"; },
                    "Layout/MainScene.json: Objects[0].Children[3].Children[0].Children[2].Text.Font: expected one "
                    "of \"Regular\", \"Bold\", found \"Heavy\""},
        RefusedCase{
            "AudioRegistryCutOff", "Audio/Audio.json", {}, "Invalid JSON in 'Audio/Audio.json' at line "}),
    [](const auto& info) { return info.param.name; });

// An unreadable save file: the game starts on a new record, sets the original aside unchanged and
// writes a valid save; asked to stop, it ends with status 0.
TEST(ExecutablePlays, OnAnUnreadableSaveAndEndsCleanlyWhenAskedToStop)
{
    const Installed game;
    const std::string save = game.SaveFolder() + "/save.json";
    const std::string original = "{\"Level\":4,\"Gold\":";
    std::ofstream(save, std::ios::binary) << original;

    const auto setAside = [&]() -> std::optional<fs::path>
    {
        for (const auto& entry : fs::directory_iterator(game.SaveFolder()))
            if (entry.path().filename().string().rfind("save.json.broken-", 0) == 0)
                return entry.path();
        return std::nullopt;
    };
    const Installed::Run run = game.Start([&] { return setAside().has_value(); });

    ASSERT_TRUE(run.exitStatus.has_value()) << run.errors;
    EXPECT_EQ(*run.exitStatus, 0) << run.errors;
    EXPECT_EQ(run.errors.find("cannot start"), std::string::npos) << run.errors;
    ASSERT_TRUE(setAside().has_value());
    EXPECT_EQ(ReadFile(setAside()->string()), original);
    const auto read = Game::Data::ReadSaveDto(ReadFile(save));
    EXPECT_EQ(read.Status, Game::Data::SaveDtoReadStatus::Read) << read.Error;
}

} // namespace
