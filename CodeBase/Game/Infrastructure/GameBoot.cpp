/*
 * Prepares the whole game in the constructor and sets it going in Start. The constructor loads the
 * settings and the audio registry, checks them against each other, picks an ad network, then reads
 * both scene files and registers a builder for each with the runtime. The steps build on one
 * another: the audio check, the ad placements and the scene components all need the parsed
 * settings. Broken settings or scene content therefore fails here, before a scene is loaded.
 */
#include "CodeBase/Game/Infrastructure/GameBoot.h"

#include "CodeBase/Core/Infrastructure/GameRunner.h"
#include "CodeBase/Game/Data/Settings/GameSettingsLoader.h"
#include "CodeBase/Game/Data/Settings/SettingsError.h"
#include "CodeBase/Game/Infrastructure/GameFsm/ScenesEnum.h"
#include "CodeBase/Game/Infrastructure/Installers/PlatformInstaller.h"
#include "CodeBase/Game/Infrastructure/Installers/RootInstaller.h"
#include "CodeBase/Game/Infrastructure/Installers/SettingsInstaller.h"
#include "CodeBase/Game/Infrastructure/Scenes/MainSceneComponents.h"
#include "Engine/Ads/TestAdNetwork.h"
#include "Engine/Audio/AudioError.h"
#include "Engine/Audio/AudioRegistry.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Content/Content.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/ProjectContext.h"
#include "Engine/Files/PersistentData.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace Game::Infrastructure
{

using Data::Settings::JsonNode;
using Layout::Attach;
using Layout::BuildContext;
using Layout::LayoutReader;
using Layout::LayoutScope;

namespace
{

// The configuration's audio names must name what the audio registry holds; the settings service
// looks them up only once the main scene is being composed.
void RequireAudioNames(const Data::Settings::AudioSettings& audio,
                       const Engine::Audio::AudioRegistry& registry)
{
    // Runs one lookup just for its failure and rethrows an AudioError as a SettingsError, so the
    // message names the settings file and field, for example "AudioSettings.MusicClip", followed
    // by the registry's own text.
    const auto require = [](const char* field, const auto& lookup)
    {
        try
        {
            lookup();
        }
        catch (const Engine::Audio::AudioError& error)
        {
            throw Data::Settings::SettingsError(GameBoot::SETTINGS_FILE,
                                                std::string("AudioSettings.") + field, error.what());
        }
    };
    require("SoundMixerGroup", [&] { registry.MixerGroup(audio.SoundMixerGroup()); });
    require("MusicMixerGroup", [&] { registry.MixerGroup(audio.MusicMixerGroup()); });
    require("SoundClip", [&] { registry.Clip(audio.SoundClip()); });
    require("MusicClip", [&] { registry.Clip(audio.MusicClip()); });
}

// The nodes of a scene that hold a component of `type`.
std::vector<const Layout::LayoutNode*> Holders(const Scenes::SceneFile& scene, const std::string& type)
{
    // The pointers lead into the scene's own nodes, so the list is usable only while the scene
    // file lives. A node that lists the type twice is added twice, which lets RequireOnce count
    // components and not just objects.
    std::vector<const Layout::LayoutNode*> holders;
    for (const auto& object : scene.Objects())
        object->Walk(
            [&](const Layout::LayoutNode& node)
            {
                for (const std::string& held : node.componentTypes)
                    if (held == type)
                        holders.push_back(&node);
            });
    return holders;
}

// Components a scene must hold exactly once: without one the game never gets going, and a second one
// would bind or run twice.
void RequireOnce(const Scenes::SceneFile& scene, const char* file, std::initializer_list<const char*> types)
{
    for (const char* type : types)
    {
        const std::size_t count = Holders(scene, type).size();
        if (count != 1)
            throw Data::Settings::SettingsError(file, "Objects",
                                                std::string("must hold exactly one component of type \"") +
                                                    type + "\", holds " + std::to_string(count));
    }
}

// The one component of `type`, which the scene looks for among active objects only, must sit where
// every object up to its root is active.
void RequireActive(const Scenes::SceneFile& scene, const char* file, const char* type)
{
    // The walk starts at the holder itself and follows the parents up to the root, reporting the
    // first inactive node by its own field path. With no holder the loop passes silently, so
    // RequireOnce has to check the same type first.
    for (const Layout::LayoutNode* holder : Holders(scene, type))
        for (const Layout::LayoutNode* node = holder; node != nullptr; node = node->parent)
            if (!node->active)
                throw Data::Settings::SettingsError(file, node->field + ".Active",
                                                    std::string("must be true: the scene looks for its \"") +
                                                        type + "\" among active objects only, and \"" +
                                                        holder->name + "\" would be inactive");
}

} // namespace

GameBoot::GameBoot(Engine::Runtime& runtime, BootOptions options) : _runtime(runtime)
{
    if (options.dataFolder)
        Engine::Files::SetPersistentDataPath(*options.dataFolder);
    // Without a seed in the options the runtime's generator is left as it is.
    if (options.seed)
        runtime.GetRandom().SetSeed(*options.seed);

    _settings =
        Data::Settings::GameSettingsLoader::Parse(Engine::Content::LoadJson(SETTINGS_FILE), SETTINGS_FILE);
    _audioRegistry =
        Engine::Audio::AudioRegistry::LoadFromContent(runtime.System<Engine::Audio::AudioSystem>().Backend());
    // Needs both the parsed settings and the loaded registry, so it can't move above either.
    RequireAudioNames(_settings->AudioSettings(), *_audioRegistry);
    _adNetwork = options.adNetwork;
    // A network given in the options is used as it is; the placements from the settings go only
    // into the test network built here.
    if (!_adNetwork)
    {
        const auto& ads = _settings->AdsSettings();
        _adNetwork = std::make_shared<Engine::Ads::TestAdNetwork>(
            std::vector<std::string>{ads.AndroidInterstitialPlacement(), ads.IosInterstitialPlacement()},
            std::vector<std::string>{ads.AndroidBannerPlacement(), ads.IosBannerPlacement()});
    }
    _project = std::make_unique<Engine::Di::ProjectContext>();

    // The start scene: the application-wide context's installers and the entry object.
    Engine::Di::ProjectContext* project = _project.get();
    // Local copies for the lambdas below: a [=] lambda that named the members would capture this
    // instead, while these copies share ownership of the settings, the audio registry and the
    // network. The project context is captured as a plain pointer and stays owned by this object.
    auto settings = _settings;
    auto audio = _audioRegistry;
    auto network = _adNetwork;
    // Registration has two stages: the outer lambda answers a JSON node with an Attach, and only
    // running that Attach adds the component to an object. The installers reach the project
    // context in this second stage, so none is added by registering alone.
    _startScene = Scenes::SceneFile::Load(
        START_SCENE_FILE,
        [=](LayoutReader& reader, const Scenes::SceneFile::Templates&)
        {
            reader.Register(
                "RootInstaller",
                [project](const JsonNode&, const LayoutScope&) -> Attach
                {
                    return [project](Engine::GameObject& object, const BuildContext&)
                    { project->AddInstaller(Engine::Ref(object.AddComponent<Installers::RootInstaller>())); };
                });
            reader.Register("SettingsInstaller",
                            [project, settings](const JsonNode&, const LayoutScope&) -> Attach
                            {
                                return [project, settings](Engine::GameObject& object, const BuildContext&)
                                {
                                    // The installer gets its settings before the project context
                                    // learns of it, so the context never holds one that isn't set
                                    // up.
                                    auto& installer = object.AddComponent<Installers::SettingsInstaller>();
                                    installer.SetGameSettings(settings);
                                    project->AddInstaller(Engine::Ref(installer));
                                };
                            });
            reader.Register("PlatformInstaller",
                            [=](const JsonNode&, const LayoutScope&) -> Attach
                            {
                                return [=](Engine::GameObject& object, const BuildContext&)
                                {
                                    auto& installer = object.AddComponent<Installers::PlatformInstaller>();
                                    installer.Setup(audio, network);
                                    project->AddInstaller(Engine::Ref(installer));
                                };
                            });
            reader.Register(
                "GameRunner",
                [project](const JsonNode&, const LayoutScope&) -> Attach
                {
                    // The runner is no installer: it is queued to receive its dependencies, not
                    // added to those that provide them.
                    return [project](Engine::GameObject& object, const BuildContext&)
                    { project->QueueForInject(object.AddComponent<Core::Infrastructure::GameRunner>()); };
                });
        });

    // Checks the three installers and the entry object by the same names they were registered
    // under above; a renamed component has to change in both places.
    RequireOnce(*_startScene, START_SCENE_FILE,
                {"RootInstaller", "SettingsInstaller", "PlatformInstaller", "GameRunner"});

    _mainScene = Scenes::SceneFile::Load(
        MAIN_SCENE_FILE, [settings](LayoutReader& reader, const Scenes::SceneFile::Templates& templates)
        { Scenes::RegisterMainSceneComponents(reader, *settings, templates); });

    RequireOnce(*_mainScene, MAIN_SCENE_FILE, {"SceneContext", "MainInstallerMVP", "CompositionRoot"});
    // Comes after RequireOnce, which has made sure that there is exactly one holder to check.
    RequireActive(*_mainScene, MAIN_SCENE_FILE, "CompositionRoot");

    // The registered builders keep plain pointers to scene files that this object owns, so it must
    // outlive every load of either scene through the runtime.
    const Scenes::SceneFile* start = _startScene.get();
    const Scenes::SceneFile* main = _mainScene.get();
    runtime.Scenes().Register(START_SCENE, [start](Engine::Runtime&) { start->Build(); });
    runtime.Scenes().Register(GameFsm::ToString(GameFsm::ScenesEnum::MainScene),
                              [main](Engine::Runtime&) { Scenes::BuildMainScene(*main); });
}

GameBoot::~GameBoot() = default;

void GameBoot::Start()
{
    // The load comes before Run because building the start scene is what adds the installers and
    // queues the runner on the project context; in the reverse order Run would find neither.
    _runtime.Scenes().LoadScene(START_SCENE);
    _project->Run();
}

} // namespace Game::Infrastructure
