#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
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

struct GameRun
{
    int status = -1;
    std::string output;
};

// Runs the game with the environment assignments given, collecting what it prints.
GameRun RunGame(const std::string& environment)
{
    GameRun run;
    const std::string command =
        environment + " timeout 20 " + HUESTACK_PROGRAM_LAUNCHER + " " + HUESTACK_EXECUTABLE + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        run.output += buffer;
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A display number with no X server listening.
int FreeDisplay()
{
    int display = 150;
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(display)))
        ++display;
    return display;
}

// A private folder for the game's data (XDG_DATA_HOME and HOME), removed afterwards.
class DataFolder
{
public:
    DataFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "huestack-app-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        _path = pattern;
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    ~DataFolder()
    {
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }

    const std::string& Path() const noexcept { return _path; }
    std::string SaveFile() const { return _path + "/Huestack/Huestack/save.json"; }
    std::string Environment() const { return "XDG_DATA_HOME=" + _path + " HOME=" + _path; }

private:
    std::string _path;
};

TEST(Executable, WithoutADisplayItSaysWhyAndWhatToDoAndExitsWithAFailure)
{
    const GameRun run = RunGame("SDL_VIDEODRIVER=no-such-driver SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("Huestack cannot start: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("xvfb-run"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Huestack cannot start: "), run.output.rfind("Huestack cannot start: "))
        << run.output;
}

// No video driver asked for and no X server: SDL's fallback to a driver that shows nothing is refused.
TEST(Executable, WithNoServerToShowItsWindowItStopsAtOnceWithTheAdvice)
{
    struct Case
    {
        const char* name;
        std::string display;
    };
    const Case cases[] = {
        {"DISPLAY unset", "unset DISPLAY;"},
        {"DISPLAY naming no server", "DISPLAY=:" + std::to_string(FreeDisplay())},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const DataFolder data;
        // SDL's attempt at a display leaves the system's session-bus library holding memory at exit.
        const std::string suppressions = data.Path() + "/leaks.txt";
        std::ofstream(suppressions) << "leak:libdbus-1.so\n";
        const GameRun run = RunGame("unset SDL_VIDEODRIVER; " + c.display + " SDL_AUDIODRIVER=dummy " +
                                    data.Environment() + " LSAN_OPTIONS=suppressions=" + suppressions);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_EQ(Count(run.output, "Huestack cannot start: "), 1u) << run.output;
        EXPECT_NE(run.output.find("No display is available"), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(data.SaveFile())) << "it played on without a window";
    }
}

} // namespace
