#pragma once

#include "CodeBase/Game/Infrastructure/GameBoot.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Files/PersistentData.h"
#include "Engine/Files/TemporaryFolder.h"
#include "Engine/Haptics/HapticsSystem.h"
#include "Engine/Haptics/RecordingHaptics.h"
#include "Engine/Ui/HeadlessDisplay.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace EndToEnd
{

// The whole game booted through the shared boot function on the headless back end: a deterministic
// clock at 60 frames a second, silent audio, a recording haptics device, a save folder of its own
// (given, so that a second boot can reuse it) and a seeded generator.
class GameHarness
{
public:
    explicit GameHarness(std::string dataFolder, std::uint32_t seed = 1) : _dataFolder(std::move(dataFolder))
    {
        runtime.GetLogger().SetEcho(false);
        runtime.System<Engine::Audio::AudioSystem>().UseBackend<Engine::Audio::NullAudioBackend>();
        haptics =
            &runtime.System<Engine::Haptics::HapticsSystem>().UseDevice<Engine::Haptics::RecordingHaptics>();
        display.AttachTo(host);
        Game::Infrastructure::BootOptions options;
        options.dataFolder = _dataFolder;
        options.seed = seed;
        boot = std::make_unique<Game::Infrastructure::GameBoot>(runtime, options);
        boot->Start();
    }

    ~GameHarness() { Engine::Files::ResetPersistentDataPath(); }

    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Steps frames until the condition holds; false after `maxFrames`.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 2000)
    {
        return host.StepUntil(condition, maxFrames);
    }
    bool WaitForText(const std::string& text, int maxFrames = 2000)
    {
        return StepUntil([&] { return display.IsTextVisible(text); }, maxFrames);
    }

    std::string SavePath() const { return _dataFolder + "/save.json"; }
    std::string SaveText() const { return Engine::Files::ReadAllText(SavePath()); }

    Engine::Runtime runtime;
    Engine::HeadlessHost host{runtime, 1.0f / 60.0f};
    Engine::Ui::HeadlessDisplay display{runtime};
    Engine::Haptics::RecordingHaptics* haptics = nullptr;
    std::unique_ptr<Game::Infrastructure::GameBoot> boot;

private:
    std::string _dataFolder;
};

} // namespace EndToEnd
