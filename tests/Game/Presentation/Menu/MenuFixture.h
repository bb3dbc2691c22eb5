#pragma once

#include "CodeBase/Game/Elements/AnimationElements/MoveAnimation.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/MenuPresenter.h"
#include "CodeBase/Game/MVP/Presentation/Services/LevelService.h"
#include "CodeBase/Game/MVP/Presentation/Services/SaveLoadService.h"
#include "CodeBase/Game/MVP/Presentation/Views/MenuView.h"
#include "CodeBase/Game/Pools/MapElementView.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Di/Container.h"
#include "Engine/Files/PersistentData.h"
#include "Engine/Files/TemporaryFolder.h"
#include "Engine/Tweens/Tween.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/HeadlessDisplay.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Text.h"
#include "Game/Presentation/ScreenFixture.h"
#include "Game/Services/ServiceTestSupport.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace MenuTests
{

inline constexpr float NODE_DURATION = 0.4f;
inline constexpr int POOL_SIZE = 3; // smaller than the map, so the pool grows while it is built

// A map node as the player sees it: its label and the height of the label's centre in the map's space.
struct ShownNode
{
    std::string label;
    float y;

    friend bool operator==(const ShownNode&, const ShownNode&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const ShownNode& node)
{
    return out << '"' << node.label << "\" at " << node.y;
}

// Map settings: start (0, 0), offset 200, five nodes.
inline std::shared_ptr<const Game::Data::Settings::GameSettings> MenuSettings()
{
    auto values = GameTests::DefaultSettingsValues();
    values.MapSettings = Game::Data::Settings::MapSettings({{0.0f, 0.0f}, 200.0f, 5});
    return GameTests::MakeSettings(values);
}

// Authors a map node as the scene builder does: a disc with a "Number" label and a move animation.
inline Game::Pools::MapElementView& MakeMapNode(Engine::GameObject& object)
{
    object.GetTransform().SetSize({150.0f, 150.0f});
    object.AddComponent<Engine::Ui::Image>();
    Engine::GameObject& label = Engine::GameObject::Create("Number");
    label.GetTransform().SetParent(&object.GetTransform());
    label.GetTransform().SetSize({150.0f, 150.0f});
    auto& text = label.AddComponent<Engine::Ui::Text>();
    auto& animation = object.AddComponent<Game::Elements::AnimationElements::MoveAnimation>();
    animation.Setup(NODE_DURATION, 0.0f);
    auto& node = object.AddComponent<Game::Pools::MapElementView>();
    node.SetNumberText(text);
    node.SetAnimation(animation);
    return node;
}

// The map node pool as the composition root binds it.
class MapPoolFixture : public GameTests::ScreenFixture
{
protected:
    MapPoolFixture()
    {
        display.AttachTo(host);
        container->BindMemoryPool<Game::Pools::MapElementView, Game::Pools::MapElementView::Pool>(
            POOL_SIZE, &MakeMapNode, Game::Pools::MapElementView::Pool::GROUP_NAME);
        container->Build();
        pool = container->Resolve<Game::Pools::MapElementView::Pool>();
    }

    // A screen object under `parent` centred at `position` (from the parent's centre, y up).
    static Engine::GameObject& MakeRect(const std::string& name, Engine::GameObject& parent,
                                        Engine::Vec2 position, Engine::Vec2 size)
    {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.GetTransform().SetParent(&parent.GetTransform());
        object.GetTransform().SetLocalPosition({position.x, position.y, 0.0f});
        object.GetTransform().SetSize(size);
        return object;
    }

    // Steps frames until no tween plays any more.
    void PumpUntilSlidesEnd()
    {
        auto& tweens = runtime.System<Engine::TweenSystem>();
        ASSERT_TRUE(host.StepUntil([&] { return tweens.ActiveCount() == 0; }, 600));
        host.StepFrame(); // the tasks waiting on the last tweens resume at this update
    }

    Engine::Ui::HeadlessDisplay display{runtime};
    std::shared_ptr<Engine::Di::Container> container = Engine::Di::Container::Create();
    std::shared_ptr<Game::Pools::MapElementView::Pool> pool;
};

// The menu screen on a canvas at the reference area's centre, with its presenter bound to a loaded
// save, a level service and the map node pool.
class MenuFixture : public MapPoolFixture
{
protected:
    MenuFixture() { Engine::Files::SetPersistentDataPath(folder.Path()); }
    ~MenuFixture() override { Engine::Files::ResetPersistentDataPath(); }

    // Loads a save at `level` with `gold` and binds a new presenter to the view.
    void Start(std::int32_t level, std::int32_t gold)
    {
        std::ofstream(folder.File(GameTests::SAVE_NAME), std::ios::binary)
            << R"({"Level":)" << level << R"(,"Gold":)" << gold << "}";
        save = std::make_shared<Game::MVP::Presentation::Services::SaveLoadService>(settings);
        save->Initialize();
        save->TryLoadDataAsync().Forget();
        ASSERT_TRUE(host.StepUntil([&] { return save->IsLoadingFinish(); }, GameTests::MAX_FRAMES));
        levelService = std::make_shared<Game::MVP::Presentation::Services::LevelService>(windowFsm, save);
        levelService->PrepareLevel().Add(this, 0, [this] { ++boardsDealt; });
        view->Construct(std::make_shared<Game::MVP::Presentation::Presenters::MenuPresenter>(
            view, windowFsm, save, levelService, pool, settings));
    }

    // Start-up as the game-play manager runs it: loading, then the menu in history.
    void OpenMenuAtStartUp()
    {
        Open<Game::Shared::Windows::Loading>();
        Close<Game::Shared::Windows::Loading>();
        Open<Game::Shared::Windows::Menu>();
        host.StepFrame();
    }

    void Tap(const Engine::Component& widget)
    {
        display.TapOn(widget.GetGameObject());
        host.StepFrame();
    }

    // Play, win the level and continue as the board and the win popup do.
    void WinALevel()
    {
        Tap(*view->PlayButton());
        save->LevelUp();
        levelService->WinLevel();
        Close<Game::Shared::Windows::Win>();
        levelService->SetWinLevelInfo(true);
        levelService->BackToMenu();
    }

    // Play, spend gold on a booster and leave the level with its exit button.
    void ExitALevel()
    {
        Tap(*view->PlayButton());
        save->TryBuyBooster(Game::Data::Enums::BoosterType::BackStep);
        levelService->BackToMenu();
    }

    // The map nodes drawn in the last frame, lowest first.
    std::vector<ShownNode> ShownMap() const
    {
        std::vector<ShownNode> nodes;
        for (const Engine::Render::DrawItem& item : display.Frame().Items())
            if (item.kind == Engine::Render::DrawKind::Text && item.sourceName == "Number")
                nodes.push_back(
                    {item.text, Engine::Render::DrawList::REFERENCE_HEIGHT / 2 - item.rect.Center().y});
        std::sort(nodes.begin(), nodes.end(),
                  [](const ShownNode& a, const ShownNode& b) { return a.y < b.y; });
        return nodes;
    }

    std::string ShownGold() const
    {
        const Engine::Render::DrawItem* item = display.Frame().FindByName("GoldText");
        return item ? item->text : "(not drawn)";
    }

    Engine::Files::TemporaryFolder folder;
    std::shared_ptr<const Game::Data::Settings::GameSettings> settings = MenuSettings();
    Engine::Ref<Game::MVP::Presentation::Views::MenuView> view = MakeMenuView();
    std::shared_ptr<Game::MVP::Presentation::Services::SaveLoadService> save;
    std::shared_ptr<Game::MVP::Presentation::Services::LevelService> levelService;
    int boardsDealt = 0;

private:
    Engine::Ref<Game::MVP::Presentation::Views::MenuView> MakeMenuView()
    {
        auto menu = MakeScreenView<Game::MVP::Presentation::Views::MenuView>("Menu");
        Engine::GameObject& root = menu->GetGameObject();
        root.AddComponent<Engine::Ui::Canvas>();
        Engine::GameObject& play = MakeRect("PlayButton", root, {0.0f, -720.0f}, {620.0f, 180.0f});
        play.AddComponent<Engine::Ui::Image>();
        menu->SetPlayButton(play.AddComponent<Engine::Ui::Button>());
        Engine::GameObject& gear = MakeRect("SettingsButton", root, {-400.0f, 840.0f}, {140.0f, 140.0f});
        gear.AddComponent<Engine::Ui::Image>();
        menu->SetSettingsButton(gear.AddComponent<Engine::Ui::Button>());
        menu->SetGoldText(
            MakeRect("GoldText", root, {400.0f, 840.0f}, {300.0f, 100.0f}).AddComponent<Engine::Ui::Text>());
        menu->SetMapParent(MakeRect("Map", root, {0.0f, 0.0f}, {1080.0f, 1920.0f}).GetTransform());
        return menu;
    }
};

} // namespace MenuTests
