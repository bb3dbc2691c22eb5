// Plays the game headless on a save folder without end, for the test that kills it at random moments.
// It opens the settings often and switches again and again, so that many kills fall inside a save.
//
//   crash_player <data folder> <seed>
//
// Prints "booted <level>" once the menu shows the record it loaded, then "saved <level>" after every
// step whose change of the record is on disk. A broken check of the soak player ends it with status 1
// and the reason on standard error.

#include "Soak/SoakPlayer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

void Report(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fputs("usage: crash_player <data folder> <seed>\n", stderr);
        return 2;
    }
    try
    {
        Soak::SoakPlayer player(argv[1], static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)),
                                Soak::SoakPlayer::Mix::Saving);
        player.OnSave([](const Game::Data::SaveDto& record) { Report("saved " + std::to_string(record.Level)); });
        if (const std::string broken = player.Boot(); !broken.empty())
        {
            std::fputs(("boot: " + broken + "\n").c_str(), stderr);
            return 1;
        }
        Report("booted " + std::to_string(player.Record().Level));
        const std::string broken = player.Play(-1);
        std::fputs((broken + "\n").c_str(), stderr);
    }
    catch (const std::exception& error)
    {
        std::fputs((std::string("failed: ") + error.what() + "\n").c_str(), stderr);
    }
    return 1;
}
