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

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

constexpr int SERVER_DISPLAYS = 150;
constexpr int NO_SERVER_DISPLAYS = 450;

// A display number with no X server listening, from `first` on. The tests that start a server and
// the ones that need none search apart, so that one never picks the number the other's server is
// about to take.
int FreeDisplay(int first)
{
    int display = first;
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(display)) ||
           fs::exists("/tmp/.X" + std::to_string(display) + "-lock"))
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

// A started program with its standard error in a file (or `errorsTo`), ended by the test at the latest.
class Child
{
public:
    Child(const std::vector<std::string>& command, const std::vector<std::string>& environment,
          const std::string& errors, std::optional<int> errorsTo = std::nullopt)
    {
        std::vector<std::string> variables;
        for (char** variable = environ; *variable != nullptr; ++variable)
            variables.emplace_back(*variable);
        for (const std::string& own : environment)
        {
            const std::string name = own.substr(0, own.find('=') + 1);
            std::erase_if(variables, [&name](const std::string& v) { return v.rfind(name, 0) == 0; });
            if (own.back() != '=') // "NAME=" alone removes the variable
                variables.push_back(own);
        }
        std::vector<char*> env;
        for (std::string& variable : variables)
            env.push_back(variable.data());
        env.push_back(nullptr);

        // The game is built for the target, so it starts through the launcher (the emulator of a
        // cross build); other programs, the X server, are the machine's own.
        std::vector<std::string> words;
        if (const std::string launcher = HUESTACK_PROGRAM_LAUNCHER;
            !launcher.empty() && command.front() == HUESTACK_EXECUTABLE)
            words.push_back(launcher);
        words.insert(words.end(), command.begin(), command.end());
        std::vector<char*> arguments;
        for (std::string& word : words)
            arguments.push_back(word.data());
        arguments.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        if (errorsTo)
            posix_spawn_file_actions_adddup2(&actions, *errorsTo, STDERR_FILENO);
        else
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int spawned =
            posix_spawnp(&_pid, words.front().c_str(), &actions, nullptr, arguments.data(), env.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            throw std::runtime_error("cannot start " + words.front());
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child()
    {
        if (!_status)
        {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
        }
    }

    // Polls `until` while the program runs; false when it ended first or the bound passed.
    bool RunsUntil(const std::function<bool()>& until, std::chrono::seconds bound = std::chrono::seconds(30))
    {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (!Ended() && std::chrono::steady_clock::now() < deadline)
        {
            if (until())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // Its wait status once it has ended; killed after `bound`.
    int Wait(std::chrono::seconds bound = std::chrono::seconds(30))
    {
        if (!RunsUntil([] { return false; }, bound) && !Ended())
        {
            ::kill(_pid, SIGKILL);
            int status = 0;
            ::waitpid(_pid, &status, 0);
            _status = status;
            ADD_FAILURE() << "it did not end within " << bound.count() << " s";
        }
        return *_status;
    }

    void Signal(int signal) const { ::kill(_pid, signal); }

private:
    bool Ended()
    {
        int status = 0;
        if (!_status && ::waitpid(_pid, &status, WNOHANG) == _pid)
            _status = status;
        return _status.has_value();
    }

    pid_t _pid = 0;
    std::optional<int> _status;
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
        {"DISPLAY naming no server", "DISPLAY=:" + std::to_string(FreeDisplay(NO_SERVER_DISPLAYS))},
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

// Its standard error is a pipe nobody reads: the writes fail, and the game plays on until asked to stop.
TEST(Executable, AClosedOutputPipeDoesNotEndTheGame)
{
    const DataFolder data;
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ::close(pipeEnds[0]);
    Child game({HUESTACK_EXECUTABLE},
               {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + data.Path(),
                "HOME=" + data.Path()},
               "", pipeEnds[1]);
    ::close(pipeEnds[1]);

    // The first save is written once start-up has run past its first lines of output.
    EXPECT_TRUE(game.RunsUntil([&data] { return fs::exists(data.SaveFile()); }));
    game.Signal(SIGTERM);
    const int status = game.Wait();
    EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status));
}

// The X server goes away under a running game: one message and status 1, as at any failed start.
TEST(Executable, ALostDisplayEndsTheGameWithOneMessageAndAFailure)
{
    if (std::system("command -v Xvfb > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "Xvfb is not installed";
    const DataFolder data;
    const std::string display = ":" + std::to_string(FreeDisplay(SERVER_DISPLAYS));
    Child server({"Xvfb", display, "-screen", "0", "1080x1920x24", "-nolisten", "tcp"}, {},
                 data.Path() + "/xvfb.txt");
    ASSERT_TRUE(server.RunsUntil([&display] { return fs::exists("/tmp/.X11-unix/X" + display.substr(1)); }));

    const std::string errors = data.Path() + "/stderr.txt";
    Child game({HUESTACK_EXECUTABLE},
               {"DISPLAY=" + display, "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=dummy",
                "XDG_DATA_HOME=" + data.Path(), "HOME=" + data.Path()},
               errors);
    ASSERT_TRUE(game.RunsUntil([&data] { return fs::exists(data.SaveFile()); })) << ReadFile(errors);
    // Stopped as a server is shut down: it closes its clients' connections and removes its socket.
    server.Signal(SIGTERM);
    server.Wait();

    const int status = game.Wait();
    const std::string output = ReadFile(errors);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << output;
    EXPECT_EQ(WEXITSTATUS(status), 1) << output;
    EXPECT_EQ(Count(output, "Huestack cannot start: "), 1u) << output;
    EXPECT_NE(output.find("Huestack cannot start: The connection to the display was lost"), std::string::npos)
        << output;
}

} // namespace
