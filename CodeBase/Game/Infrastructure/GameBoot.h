#pragma once

#include "CodeBase/Game/Data/Settings/GameSettings.h"
#include "CodeBase/Game/Infrastructure/Scenes/SceneFile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Engine
{
class Runtime;
}
namespace Engine::Ads
{
class IAdNetwork;
}
namespace Engine::Audio
{
class AudioRegistry;
}
namespace Engine::Di
{
class ProjectContext;
}

namespace Game::Infrastructure
{

struct BootOptions
{
    // Where the save file lives; the platform's per-user folder when empty.
    std::optional<std::string> dataFolder;
    // Seeds the engine's shared generator (the deal and the shuffle), for reproducible runs.
    std::optional<std::uint32_t> seed;
    // The advertising network; the local test network when empty.
    std::shared_ptr<Engine::Ads::IAdNetwork> adNetwork;
};

// Starts the game on a runtime whose back ends (audio, haptics) are chosen already. The constructor
// loads and checks everything authored (the configuration, the audio registry, both scenes' layout
// files, the configuration's audio names against the registry, and that each scene holds its
// one-of-a-kind components exactly once) and registers the scenes, so that a broken file stops the
// start-up before anything runs, with one message naming the file, the field and the rule. Start loads "StartScene", whose entry
// objects create the persistent root; the root's state machine loads "MainScene" across the next
// frames. The boot must live as long as the game runs.
class GameBoot
{
public:
    static constexpr const char* SETTINGS_FILE = "Config/GameSettings.json";
    static constexpr const char* START_SCENE_FILE = "Layout/StartScene.json";
    static constexpr const char* MAIN_SCENE_FILE = "Layout/MainScene.json";
    static constexpr const char* START_SCENE = "StartScene";

    GameBoot(Engine::Runtime& runtime, BootOptions options = {});
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    void Start();

    const std::shared_ptr<const Data::Settings::GameSettings>& Settings() const noexcept { return _settings; }
    const std::shared_ptr<Engine::Ads::IAdNetwork>& AdNetwork() const noexcept { return _adNetwork; }
    const Scenes::SceneFile& MainScene() const noexcept { return *_mainScene; }

private:
    Engine::Runtime& _runtime;
    std::shared_ptr<const Data::Settings::GameSettings> _settings;
    std::shared_ptr<const Engine::Audio::AudioRegistry> _audioRegistry;
    std::shared_ptr<Engine::Ads::IAdNetwork> _adNetwork;
    std::unique_ptr<Engine::Di::ProjectContext> _project;
    std::unique_ptr<Scenes::SceneFile> _startScene;
    std::unique_ptr<Scenes::SceneFile> _mainScene;
};

} // namespace Game::Infrastructure
