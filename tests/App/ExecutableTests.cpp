#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace
{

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

TEST(Executable, WithoutADisplayItSaysWhyAndWhatToDoAndExitsWithAFailure)
{
    const GameRun run = RunGame("SDL_VIDEODRIVER=no-such-driver SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("Huestack cannot start: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("xvfb-run"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Huestack cannot start: "), run.output.rfind("Huestack cannot start: ")) << run.output;
}

} // namespace
