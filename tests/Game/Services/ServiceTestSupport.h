#pragma once

#include "CodeBase/Game/Data/Settings/GameSettings.h"
#include "CodeBase/Game/MVP/Presentation/Services/SaveLoadService.h"
#include "Engine/Core/HeadlessHost.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Files/PersistentData.h"
#include "Engine/Files/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace GameTests
{

inline constexpr const char* SAVE_NAME = "save.json";
// Frames a test steps at most while a file is read on a worker thread; headless frames take no time.
inline constexpr int MAX_FRAMES = 1000000;

// Configuration used by the service tests; each test changes what it needs before building the record.
inline Game::Data::Settings::GameSettings::Values DefaultSettingsValues()
{
    using Game::Data::Enums::BoosterType;
    using Game::Data::Settings::BoosterSetting;
    using Game::Data::Settings::GameSettings;

    GameSettings::Values values;
    {
        Game::Data::Settings::JsonsSettings::Values jsons;
        jsons.LoadDuration = 0.5f;
        jsons.SaveJsonName = SAVE_NAME;
        values.JsonsSettings = Game::Data::Settings::JsonsSettings(jsons);
    }
    {
        Game::Data::Settings::LevelSettings::Values level;
        level.GridElementsCount = 8;
        level.GridElementCapacity = 4;
        level.GameElementsIdCount = 5;
        level.GoldReward = 25;
        // No AddContainer entry; a second Shuffle entry that must never count.
        level.BoosterSettings = {
            BoosterSetting({BoosterType::BackStep, 40, 3, 2}),
            BoosterSetting({BoosterType::Shuffle, 60, 2, 3}),
            BoosterSetting({BoosterType::Shuffle, 1, 99, 1}),
        };
        values.LevelSettings = Game::Data::Settings::LevelSettings(level);
    }
    return values;
}

inline std::shared_ptr<const Game::Data::Settings::GameSettings>
MakeSettings(Game::Data::Settings::GameSettings::Values values = DefaultSettingsValues())
{
    return std::make_shared<const Game::Data::Settings::GameSettings>(std::move(values));
}

// A runtime on a headless host, with the persistent data folder in a private temporary folder.
class ServiceTest : public ::testing::Test
{
protected:
    ServiceTest()
    {
        runtime.GetLogger().SetEcho(false);
        Engine::Files::SetPersistentDataPath(folder.Path());
    }

    ~ServiceTest() override
    {
        Engine::Files::ClearWriteFault();
        Engine::Files::ResetPersistentDataPath();
    }

    std::string SavePath() const { return folder.File(SAVE_NAME); }

    void WriteSave(const std::string& text) const { std::ofstream(SavePath(), std::ios::binary) << text; }

    std::string ReadSave() const { return Engine::Files::ReadAllText(SavePath()); }

    // A service whose load has ended, from whatever save file the test left in the folder.
    std::shared_ptr<Game::MVP::Presentation::Services::SaveLoadService>
    LoadedSaveService(std::shared_ptr<const Game::Data::Settings::GameSettings> settings = MakeSettings())
    {
        auto service =
            std::make_shared<Game::MVP::Presentation::Services::SaveLoadService>(std::move(settings));
        service->Initialize();
        service->TryLoadDataAsync().Forget();
        EXPECT_TRUE(host.StepUntil([&] { return service->IsLoadingFinish(); }, MAX_FRAMES));
        return service;
    }

    // The messages logged at `level`, oldest first.
    std::vector<std::string> LogLines(Engine::LogLevel level)
    {
        std::vector<std::string> lines;
        for (const Engine::LogEntry& entry : runtime.GetLogger().Entries())
            if (entry.level == level)
                lines.push_back(entry.message);
        return lines;
    }

    // Names of the files in the save folder that begin with `prefix`.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0)
                names.push_back(name);
        }
        return names;
    }

    Engine::Runtime runtime;
    Engine::HeadlessHost host{runtime};
    Engine::Files::TemporaryFolder folder;
};

// An audio registry of the settings' groups on two mixers, so that each switch must reach the mixer of
// its own group.
inline constexpr const char* TWO_MIXER_AUDIO_REGISTRY = R"({
  "Mixers": [
    { "Name": "Effects", "Parameters": { "SoundVolume": -20.0 },
      "Groups": [ { "Name": "Sfx", "VolumeParameter": "SoundVolume" } ] },
    { "Name": "Tunes", "Parameters": { "MusicVolume": -20.0 },
      "Groups": [ { "Name": "Bgm", "VolumeParameter": "MusicVolume" } ] }
  ],
  "Clips": [ { "Name": "Click", "File": "Audio/Click.wav" }, { "Name": "Theme", "File": "Audio/Music.wav" } ]
})";

} // namespace GameTests
