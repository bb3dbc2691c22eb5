#pragma once

#include "CodeBase/Game/Data/SaveDto.h"
#include "CodeBase/Game/Data/SaveDtoJson.h"
#include "CodeBase/Game/Data/Settings/GameSettings.h"
#include "CodeBase/Game/Elements/UiElements/BoosterElement.h"
#include "CodeBase/Game/MVP/Presentation/Services/LevelService.h"
#include "CodeBase/Game/MVP/Presentation/Services/SaveLoadService.h"
#include "Engine/Audio/AudioRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Files/FileSystem.h"
#include "Engine/Files/PersistentData.h"
#include "Engine/Files/TemporaryFolder.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/HeadlessDisplay.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Text.h"
#include "Game/Presentation/ScreenFixture.h"
#include "Game/Services/ServiceTestSupport.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace GameTests
{

inline constexpr const char* LEVEL_SCREENS_SAVE = "save.json";

// The configuration of the level screens' tests. Boosters: the second Shuffle entry must never count;
// there is no entry for Invalid.
inline Game::Data::Settings::GameSettings::Values LevelScreensSettingsValues()
{
    using Game::Data::Enums::BoosterType;
    using Game::Data::Settings::BoosterSetting;

    Game::Data::Settings::GameSettings::Values values;
    Game::Data::Settings::JsonsSettings::Values jsons;
    jsons.LoadDuration = 0.0f;
    jsons.SaveJsonName = LEVEL_SCREENS_SAVE;
    values.JsonsSettings = Game::Data::Settings::JsonsSettings(jsons);

    Game::Data::Settings::LevelSettings::Values level;
    level.GridElementsCount = 8;
    level.GridElementCapacity = 4;
    level.GameElementsIdCount = 5;
    level.GoldReward = 25;
    level.BoosterSettings = {
        BoosterSetting({BoosterType::Shuffle, 60, 2, 3}),
        BoosterSetting({BoosterType::Shuffle, 1, 99, 1}),
        BoosterSetting({BoosterType::AddContainer, 75, 1, 5}),
        BoosterSetting({BoosterType::BackStep, 40, 3, 0}),
    };
    values.LevelSettings = Game::Data::Settings::LevelSettings(level);

    values.AudioSettings =
        Game::Data::Settings::AudioSettings({"Sfx", "Bgm", "Theme", "Click", 0.8f, 0.5f, 40});

    // An interstitial after every finished level; the banner never.
    Game::Data::Settings::AdsSettings::Values ads;
    ads.AndroidGameId = "game";
    ads.AndroidBannerPlacement = "Banner";
    ads.AndroidInterstitialPlacement = "Interstitial";
    ads.BannerLevelStart = 1000;
    ads.InterstitialLevelStart = 0;
    ads.InterstitialLevelsCount = 0;
    values.AdsSettings = Game::Data::Settings::AdsSettings(ads);
    return values;
}

// The audio registry of the level screens' tests: the mixer groups and clips their settings name.
inline std::shared_ptr<const Engine::Audio::AudioRegistry>
LevelScreensAudioRegistry(Engine::Audio::IAudioBackend& backend)
{
    return Engine::Audio::AudioRegistry::Parse(
        nlohmann::ordered_json::parse(TWO_MIXER_AUDIO_REGISTRY), "Test/Audio.json", backend,
        [](const std::string& file) { return std::string(HUESTACK_CONTENT_DIR) + "/" + file; });
}

// The screen fixture with what a player sees: a headless display presenting every frame, taps through
// pointer input, a save service loaded from a record the test gives, and the level service.
class LevelScreensTest : public ScreenFixture
{
protected:
    LevelScreensTest()
    {
        display.AttachTo(host);
        Engine::Files::SetPersistentDataPath(folder.Path());
        windowFsm->Opened().Add(
            this, 0, [this](std::type_index window) { windowLog.push_back("open " + Name(window)); });
        windowFsm->Closed().Add(
            this, 0, [this](std::type_index window) { windowLog.push_back("close " + Name(window)); });
    }

    ~LevelScreensTest() override
    {
        Engine::Files::ClearWriteFault();
        Engine::Files::ResetPersistentDataPath();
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

    // Replaces the save service and the level service with ones loaded from `dto` as the save file.
    void LoadSave(const Game::Data::SaveDto& dto)
    {
        std::ofstream(folder.File(LEVEL_SCREENS_SAVE), std::ios::binary) << Game::Data::ToJsonText(dto);
        save = std::make_shared<Game::MVP::Presentation::Services::SaveLoadService>(settings);
        save->Initialize();
        save->TryLoadDataAsync().Forget();
        ASSERT_TRUE(host.StepUntil([&] { return save->IsLoadingFinish(); }, 1000000));
        levelService = std::make_shared<Game::MVP::Presentation::Services::LevelService>(windowFsm, save);
    }

    // A screen view on its own canvas, drawn above canvases of lower sort orders.
    template <class TView> Engine::Ref<TView> MakeCanvasView(const char* name, int sortOrder = 0)
    {
        Engine::Ref<TView> view = MakeScreenView<TView>(name);
        view->GetGameObject().template AddComponent<Engine::Ui::Canvas>().SetSortOrder(sortOrder);
        return view;
    }

    // A screen object centred at `position` of its parent (y up) with `size`.
    static Engine::GameObject& MakeRect(const std::string& name, Engine::GameObject& parent,
                                        Engine::Vec2 position, Engine::Vec2 size = {200, 100})
    {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.GetTransform().SetParent(&parent.GetTransform());
        object.GetTransform().SetLocalPosition({position.x, position.y, 0.0f});
        object.GetTransform().SetSize(size);
        return object;
    }

    static Engine::Ui::Image& MakeImage(const std::string& name, Engine::GameObject& parent,
                                        Engine::Vec2 position, Engine::Vec2 size = {200, 100})
    {
        return MakeRect(name, parent, position, size).AddComponent<Engine::Ui::Image>();
    }

    static Engine::Ui::Text& MakeText(const std::string& name, Engine::GameObject& parent,
                                      Engine::Vec2 position, const std::string& text)
    {
        auto& label = MakeRect(name, parent, position, {300, 100}).AddComponent<Engine::Ui::Text>();
        label.SetText(text);
        return label;
    }

    // A button with a background and a label.
    static Engine::Ui::Button& MakeButton(const std::string& name, Engine::GameObject& parent,
                                          Engine::Vec2 position, const std::string& label)
    {
        Engine::Ui::Image& background = MakeImage(name, parent, position);
        MakeText(name + " Label", background.GetGameObject(), {}, label);
        return background.GetGameObject().AddComponent<Engine::Ui::Button>();
    }

    // A player's tap on whatever is topmost at the centre of `object`, delivered in the next frame.
    void Tap(const Engine::GameObject& object)
    {
        display.TapOn(object);
        host.StepFrame();
    }
    void Tap(const Engine::Component& component) { Tap(component.GetGameObject()); }

    // What the display shows now.
    bool Sees(const std::string& text)
    {
        display.Present();
        return display.IsTextVisible(text);
    }
    bool Sees(const Engine::GameObject& object)
    {
        display.Present();
        return display.IsShown(object);
    }
    bool Sees(const Engine::Component& component) { return Sees(component.GetGameObject()); }

    // A booster button as the level screen's builder makes it: the tappable area with its lock image,
    // icon, hint, price tag and count badge, injected with the test's settings and services.
    struct BoosterWidgets
    {
        Game::Elements::UiElements::BoosterElement* element;
        Engine::Ui::Button* button;
        Engine::Ui::Image* lock;
        Engine::GameObject* icon;
        Engine::Ui::Text* hint;
        Engine::GameObject* priceObject;
        Engine::Ui::Text* priceText;
        Engine::GameObject* countObject;
        Engine::Ui::Text* countText;
    };

    // Authored with every part active, the hint "-" and the price and count "?".
    BoosterWidgets MakeBooster(Game::Data::Enums::BoosterType type, Engine::GameObject& parent,
                               Engine::Vec2 position)
    {
        BoosterWidgets widgets{};
        Engine::GameObject& root = MakeImage("Booster", parent, position, {260, 220}).GetGameObject();
        widgets.button = &root.AddComponent<Engine::Ui::Button>();
        widgets.icon = &MakeImage("Icon", root, {0, 40}, {100, 100}).GetGameObject();
        widgets.hint = &MakeText("Hint", root, {0, -60}, "-");
        widgets.priceObject = &MakeImage("Price", root, {80, 80}, {80, 50}).GetGameObject();
        widgets.priceText = &MakeText("PriceText", *widgets.priceObject, {}, "?");
        widgets.countObject = &MakeImage("Count", root, {-80, 80}, {80, 50}).GetGameObject();
        widgets.countText = &MakeText("CountText", *widgets.countObject, {}, "?");
        widgets.lock = &MakeImage("Lock", root, {0, 0}, {120, 120});

        auto& element = root.AddComponent<Game::Elements::UiElements::BoosterElement>();
        element.SetType(type);
        element.SetHintText(widgets.hint);
        element.SetLockSprite(widgets.lock);
        element.SetIcon(widgets.icon);
        element.SetButton(widgets.button);
        element.SetPriceObject(widgets.priceObject);
        element.SetCountObject(widgets.countObject);
        element.SetPriceText(widgets.priceText);
        element.SetCountText(widgets.countText);
        element.Construct(settings, save, levelService);
        widgets.element = &element;
        return widgets;
    }

    static std::string Name(std::type_index window)
    {
        using namespace Game::Shared::Windows;
        if (window == typeid(Loading))
            return "Loading";
        if (window == typeid(Menu))
            return "Menu";
        if (window == typeid(Settings))
            return "Settings";
        if (window == typeid(Level))
            return "Level";
        if (window == typeid(Win))
            return "Win";
        return window.name();
    }

    template <class TWindow> bool IsCurrent() const
    {
        const auto current = windowFsm->CurrentWindow();
        if (!current)
            return false;
        const Core::Infrastructure::WindowsFsm::IWindow& window = *current;
        return typeid(window) == typeid(TWindow);
    }

    // A root object of the screen with a canvas.
    static Engine::GameObject& MakeCanvas(const std::string& name, int sortOrder = 0)
    {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.AddComponent<Engine::Ui::Canvas>().SetSortOrder(sortOrder);
        return object;
    }

    Engine::Ui::HeadlessDisplay display{runtime};
    Engine::Files::TemporaryFolder folder;
    std::shared_ptr<const Game::Data::Settings::GameSettings> settings =
        std::make_shared<const Game::Data::Settings::GameSettings>(LevelScreensSettingsValues());
    std::shared_ptr<Game::MVP::Presentation::Services::SaveLoadService> save;
    std::shared_ptr<Game::MVP::Presentation::Services::LevelService> levelService;
    // "open <window>" and "close <window>", in the order the window machine raised them.
    std::vector<std::string> windowLog;
};

} // namespace GameTests
