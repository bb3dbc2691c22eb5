// Huestack: opens the window, picks the sound and vibration back ends and runs the game until the
// window is closed. Any start-up failure ends the program with one message and a non-zero status.

#include "CodeBase/Game/Infrastructure/GameBoot.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/SdlAudioBackend.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Haptics/HapticsSystem.h"
#include "Engine/Haptics/SdlHaptics.h"
#include "Engine/Sdl/SdlHost.h"
#include "Engine/Sdl/SdlLibraries.h"

#include <csignal>
#include <exception>
#include <iostream>
#include <memory>

namespace
{

int Fail(const std::string& message)
{
    std::cerr << "Huestack cannot start: " << message << '\n';
    return 1;
}

void OnDisplayLost(const char* reason)
{
    Fail(reason);
}

} // namespace

int main()
{
    // A closed pipe or display socket fails the write with EPIPE instead of ending the game unheard.
    std::signal(SIGPIPE, SIG_IGN);
    Engine::Sdl::SdlLibraries::SetDisplayLostHandler(&OnDisplayLost);
    try
    {
        Engine::Runtime runtime;
        try
        {
            runtime.System<Engine::Audio::AudioSystem>().UseBackend<Engine::Audio::SdlAudioBackend>();
        }
        catch (const std::exception& error)
        {
            runtime.GetLogger().Write(Engine::LogLevel::Info,
                                      std::string("No sound: ") + error.what() + "; the game plays silently");
        }
        runtime.System<Engine::Haptics::HapticsSystem>().UseDevice<Engine::Haptics::SdlHaptics>();

        Game::Infrastructure::GameBoot boot(runtime);
        Engine::Sdl::HostOptions options;
        options.render.background = boot.MainScene().Background();
        Engine::Sdl::SdlHost host(options);
        boot.Start();
        host.Run(runtime);
        if (runtime.HasFatalError())
            return Fail(runtime.FatalError());
        return 0;
    }
    catch (const std::exception& error)
    {
        return Fail(error.what());
    }
}
