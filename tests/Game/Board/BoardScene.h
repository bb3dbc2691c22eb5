#pragma once

// The board as the main scene composes it, for the board's tests and benchmarks. No test framework
// here: the benchmarks include it too.

#include "CodeBase/Core/Infrastructure/WindowsFsm/WindowFsm.h"
#include "CodeBase/Game/Data/Settings/GameSettings.h"
#include "CodeBase/Game/Elements/AnimationElements/MoveAnimation.h"
#include "CodeBase/Game/MVP/Presentation/Models/GridModel.h"
#include "CodeBase/Game/MVP/Presentation/Presenters/GridPresenter.h"
#include "CodeBase/Game/MVP/Presentation/Services/LevelService.h"
#include "CodeBase/Game/MVP/Presentation/Services/SaveLoadService.h"
#include "CodeBase/Game/MVP/Presentation/Views/GridView.h"
#include "CodeBase/Game/Pools/GameElementView.h"
#include "CodeBase/Game/Pools/GridElementView.h"
#include "CodeBase/Game/Shared/Windows/Level.h"
#include "CodeBase/Game/Shared/Windows/Loading.h"
#include "CodeBase/Game/Shared/Windows/Menu.h"
#include "CodeBase/Game/Shared/Windows/Settings.h"
#include "CodeBase/Game/Shared/Windows/Win.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Container.h"
#include "Engine/Files/PersistentData.h"
#include "Engine/Files/TemporaryFolder.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Ui/BoxCollider2D.h"
#include "Engine/Ui/PointerEventData.h"
#include "Engine/Ui/SpriteRenderer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace GameTests
{

// A colour from 0xRRGGBB.
inline Engine::Color Hex(std::uint32_t rgb, float alpha = 1.0f)
{
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

inline Engine::Color Mix(Engine::Color a, Engine::Color b, float k)
{
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}

// What the scene builder authors for the board, in world units (100 reference units each).
struct BoardLook
{
    std::int32_t Capacity = 4;
    // Containers: a rounded tube with a lighter rim, slots evenly spaced from the bottom slot up.
    float ContainerWidth = 1.7f;
    float SlotSpacing = 1.18f;
    float BottomSlotHeight =
        0.7f; // the bottom slot above the tube's bottom, and the margin above the top slot
    float CornerRadius = 0.4f;
    float RimWidth = 0.06f;
    Engine::Color TubeColor = Hex(0x2A3247);
    Engine::Color RimColor = Hex(0x4A5675);
    // The lock: the tube dimmed, a padlock drawn with shapes over it.
    Engine::Color DimColor = Hex(0x000000, 0.45f);
    Engine::Color LockColor = Hex(0xC9CED8);
    // Pieces: discs with a soft darker edge; the highlight is a ring around the disc in a light tint.
    float PieceDiameter = 1.2f;
    float EdgeScale = 1.05f;
    float HighlightScale = 1.12f;
    float HighlightTint = 0.6f;
    Engine::Color EdgeColor = Hex(0x000000, 0.3f);
    std::vector<Engine::Color> PieceColors = {
        Hex(0xE69F00), Hex(0x56B4E9), Hex(0x009E73), Hex(0xF0E442), Hex(0xD55E00), Hex(0xCC79A7),
        Hex(0x0072B2), Hex(0xF4F6FA), Hex(0x8C5A3C), Hex(0x8A8F98), Hex(0xFF9DB5), Hex(0xA6D854),
    };
    float MoveDuration = 0.22f;
    float MoveDelay = 0.0f;
    // Pools
    int PiecePoolSize = 20;
    int ContainerPoolSize = 8;
    // The board view's arrangement (two rows of four by default, between y 5.6 and -4.2).
    Engine::Vec2 BoardPosition{0.0f, 0.7f};
    Game::MVP::Presentation::Views::GridView::Layout Layout{4, {2.3f, 5.4f}, {10.4f, 9.8f}};

    float ContainerHeight() const
    {
        return 2.0f * BottomSlotHeight + static_cast<float>(Capacity - 1) * SlotSpacing;
    }
};

inline Engine::Ui::SpriteRenderer& AddSprite(Engine::GameObject& object, Engine::Render::Shape shape,
                                             Engine::Vec2 size, Engine::Color color, int order)
{
    auto& sprite = object.AddComponent<Engine::Ui::SpriteRenderer>();
    sprite.SetShape(shape);
    sprite.SetSize(size);
    sprite.SetColor(color);
    sprite.SetSortingOrder(order);
    return sprite;
}

inline Engine::GameObject& AddChild(Engine::GameObject& parent, const std::string& name,
                                    Engine::Vec2 position = {})
{
    Engine::GameObject& child = Engine::GameObject::Create(name);
    child.GetTransform().SetParent(&parent.GetTransform());
    child.GetTransform().SetLocalPosition({position.x, position.y, 0.0f});
    return child;
}

// The first child of `object` with that name, or an empty handle.
inline Engine::Ref<Engine::GameObject> FindChild(const Engine::GameObject& object, const std::string& name)
{
    for (Engine::Transform* child : object.GetTransform().Children())
        if (child->GetGameObject().Name() == name)
            return child->GetGameObject().Self();
    return nullptr;
}

// Authors one piece on the object the pool gives: body, edge, highlight (hidden) and its animation.
inline Game::Pools::GameElementView& AuthorPiece(Engine::GameObject& object, const BoardLook& look)
{
    using Engine::Render::Shape;
    const Engine::Vec2 disc{look.PieceDiameter, look.PieceDiameter};
    auto& body = AddSprite(object, Shape::Circle, disc, look.PieceColors.front(), 4);
    Engine::GameObject& edge = AddChild(object, "Edge");
    AddSprite(edge, Shape::Circle, disc * look.EdgeScale, look.EdgeColor, 3);
    Engine::GameObject& highlight = AddChild(object, "Highlight");
    auto& ring = AddSprite(highlight, Shape::Circle, disc * look.HighlightScale, Hex(0xFFFFFF), 2);
    highlight.SetActive(false);
    auto& animation = object.AddComponent<Game::Elements::AnimationElements::MoveAnimation>();
    animation.Setup(look.MoveDuration, look.MoveDelay);

    Game::Pools::GameElementView::ColorTable main;
    Game::Pools::GameElementView::ColorTable prepared;
    for (std::size_t id = 0; id < look.PieceColors.size(); ++id)
    {
        main[static_cast<std::int32_t>(id)] = look.PieceColors[id];
        prepared[static_cast<std::int32_t>(id)] =
            Mix(look.PieceColors[id], Hex(0xFFFFFF), look.HighlightTint);
    }
    auto& piece = object.AddComponent<Game::Pools::GameElementView>();
    piece.Setup(body, ring, animation, std::move(main), std::move(prepared));
    return piece;
}

// Authors one container: the tube with its rim and collider, the lock, and the slot table.
inline Game::Pools::GridElementView& AuthorContainer(Engine::GameObject& object, const BoardLook& look)
{
    using Engine::Render::Shape;
    const float height = look.ContainerHeight();
    const Engine::Vec2 size{look.ContainerWidth, height};
    AddSprite(object, Shape::RoundedRectangle, size, look.TubeColor, 1).SetCornerRadius(look.CornerRadius);
    Engine::GameObject& rim = AddChild(object, "Rim");
    AddSprite(rim, Shape::RoundedRectangle, size + Engine::Vec2{2 * look.RimWidth, 2 * look.RimWidth},
              look.RimColor, 0)
        .SetCornerRadius(look.CornerRadius + look.RimWidth);
    object.AddComponent<Engine::Ui::BoxCollider2D>().SetSize(size);

    Engine::GameObject& lock = AddChild(object, "Lock");
    AddSprite(lock, Shape::RoundedRectangle, size, look.DimColor, 6).SetCornerRadius(look.CornerRadius);
    Engine::GameObject& shackle = AddChild(lock, "Shackle", {0.0f, 0.25f});
    AddSprite(shackle, Shape::Circle, {0.62f, 0.62f}, look.LockColor, 7);
    Engine::GameObject& hole = AddChild(shackle, "Hole");
    AddSprite(hole, Shape::Circle, {0.38f, 0.38f}, Mix(look.TubeColor, Hex(0x000000), 0.45f), 8);
    Engine::GameObject& lockBody = AddChild(lock, "Body", {0.0f, -0.1f});
    AddSprite(lockBody, Shape::RoundedRectangle, {0.84f, 0.62f}, look.LockColor, 9).SetCornerRadius(0.1f);
    lock.SetActive(false);

    Game::Pools::GridElementView::SlotTable places;
    for (std::int32_t slot = 0; slot < look.Capacity; ++slot)
        places.emplace_back(slot, Engine::Vec2{0.0f, -height * 0.5f + look.BottomSlotHeight +
                                                         static_cast<float>(slot) * look.SlotSpacing});
    auto& container = object.AddComponent<Game::Pools::GridElementView>();
    container.Setup(lock.Self(), std::move(places));
    return container;
}

// Binds the piece pool ("Game Elements Pool") and the container pool ("Grid Elements Pool") with
// their templates, as the main scene's installer does.
inline void BindBoardPools(Engine::Di::Container& container, const BoardLook& look)
{
    container.BindMemoryPool<Game::Pools::GameElementView, Game::Pools::GameElementView::Pool>(
        look.PiecePoolSize,
        [look](Engine::GameObject& object) -> Game::Pools::GameElementView&
        { return AuthorPiece(object, look); },
        Game::Pools::GameElementView::Pool::GROUP_NAME);
    container.BindMemoryPool<Game::Pools::GridElementView, Game::Pools::GridElementView::Pool>(
        look.ContainerPoolSize,
        [look](Engine::GameObject& object) -> Game::Pools::GridElementView&
        { return AuthorContainer(object, look); },
        Game::Pools::GridElementView::Pool::GROUP_NAME);
}

// The shipped board: 8 containers of 4, 5 colours; boosters in stock.
inline Game::Data::Settings::GameSettings::Values BoardSettings(std::int32_t containers = 8,
                                                                std::int32_t capacity = 4)
{
    using Game::Data::Enums::BoosterType;
    using Game::Data::Settings::BoosterSetting;
    Game::Data::Settings::GameSettings::Values values;
    Game::Data::Settings::JsonsSettings::Values jsons;
    jsons.LoadDuration = 0.0f;
    jsons.SaveJsonName = "save.json";
    values.JsonsSettings = Game::Data::Settings::JsonsSettings(jsons);
    Game::Data::Settings::LevelSettings::Values level;
    level.GridElementsCount = containers;
    level.GridElementCapacity = capacity;
    level.GameElementsIdCount = containers - 3;
    level.GoldReward = 25;
    level.BoosterSettings = {
        BoosterSetting({BoosterType::Shuffle, 60, 1000, 1}),
        BoosterSetting({BoosterType::AddContainer, 80, 1000, 1}),
        BoosterSetting({BoosterType::BackStep, 40, 1000, 1}),
    };
    values.LevelSettings = Game::Data::Settings::LevelSettings(level);
    return values;
}

// Settings, save service (its file in a private folder), window machine with the five windows, level
// service, a seeded board model, the two pools, the board view and its presenter, composed as the
// main scene composes them. Needs a current runtime.
class BoardScene
{
public:
    explicit BoardScene(Game::Data::Settings::GameSettings::Values values = BoardSettings(),
                        BoardLook look = {}, std::uint32_t dealSeed = 1)
        : _look(std::move(look))
    {
        Engine::Files::SetPersistentDataPath(_folder.Path());
        settings = std::make_shared<Game::Data::Settings::GameSettings>(std::move(values));
        _look.Capacity = settings->LevelSettings().GridElementCapacity();

        windowFsm = std::make_shared<Core::Infrastructure::WindowsFsm::WindowFsm>();
        windowFsm->Set<Game::Shared::Windows::Loading>();
        windowFsm->Set<Game::Shared::Windows::Menu>();
        windowFsm->Set<Game::Shared::Windows::Settings>();
        windowFsm->Set<Game::Shared::Windows::Level>();
        windowFsm->Set<Game::Shared::Windows::Win>();

        saveLoadService = std::make_shared<Game::MVP::Presentation::Services::SaveLoadService>(settings);
        saveLoadService->Initialize();
        saveLoadService->TryLoadDataAsync().GetResult(); // no save file: done inside the call
        levelService =
            std::make_shared<Game::MVP::Presentation::Services::LevelService>(windowFsm, saveLoadService);
        model = std::make_shared<Game::MVP::Presentation::Models::GridModel>(settings, dealSeed);

        container = Engine::Di::Container::Create();
        container->BindInstance(settings);
        BindBoardPools(*container, _look);
        container->Build();
        piecePool = container->Resolve<Game::Pools::GameElementView::Pool>();
        containerPool = container->Resolve<Game::Pools::GridElementView::Pool>();

        Engine::GameObject& board = Engine::GameObject::Create("Grid View");
        board.GetTransform().SetLocalPosition({_look.BoardPosition.x, _look.BoardPosition.y, 0.0f});
        view = board.AddComponent<Game::MVP::Presentation::Views::GridView>();
        view->SetLayout(_look.Layout);
        presenter = std::make_shared<Game::MVP::Presentation::Presenters::GridPresenter>(
            view, model, levelService, saveLoadService, containerPool);
        view->Construct(presenter);
    }

    ~BoardScene() { Engine::Files::ResetPersistentDataPath(); }

    BoardScene(const BoardScene&) = delete;
    BoardScene& operator=(const BoardScene&) = delete;

    const BoardLook& Look() const noexcept { return _look; }
    const std::string& SaveFolder() const noexcept { return _folder.Path(); }

    // Play or restart: the level service has the board dealt and built.
    void PrepareLevel() { levelService->PrepareLevelInvoke(); }

    const std::vector<Engine::Ref<Game::Pools::GridElementView>>& Containers() const
    {
        return presenter->Elements();
    }
    Game::Pools::GridElementView& At(std::size_t index) const { return *presenter->Elements().at(index); }

    // A tap on the container as the pointer input delivers it.
    void Tap(std::size_t index) const { At(index).OnPointerClick({}); }

    // Every container's piece ids, bottom first, a selection counted where it was taken from.
    std::vector<std::vector<std::int32_t>> Ids() const
    {
        std::vector<std::vector<std::int32_t>> ids;
        for (const auto& element : Containers())
        {
            std::vector<std::int32_t>& list = ids.emplace_back();
            for (const auto& piece : element->Elements())
                list.push_back(piece->ID());
            for (auto piece = element->PreparedElements().rbegin();
                 piece != element->PreparedElements().rend(); ++piece)
                list.push_back((*piece)->ID());
        }
        return ids;
    }

    // No piece of the board is moving.
    bool IsSettled() const
    {
        for (const auto& element : Containers())
        {
            for (const auto& piece : element->Elements())
                if (piece->IsMoving())
                    return false;
            for (const auto& piece : element->PreparedElements())
                if (piece->IsMoving())
                    return false;
        }
        return true;
    }

    std::shared_ptr<Game::Data::Settings::GameSettings> settings;
    std::shared_ptr<Core::Infrastructure::WindowsFsm::WindowFsm> windowFsm;
    std::shared_ptr<Game::MVP::Presentation::Services::SaveLoadService> saveLoadService;
    std::shared_ptr<Game::MVP::Presentation::Services::LevelService> levelService;
    std::shared_ptr<Game::MVP::Presentation::Models::GridModel> model;
    std::shared_ptr<Engine::Di::Container> container;
    std::shared_ptr<Game::Pools::GameElementView::Pool> piecePool;
    std::shared_ptr<Game::Pools::GridElementView::Pool> containerPool;
    Engine::Ref<Game::MVP::Presentation::Views::GridView> view;
    std::shared_ptr<Game::MVP::Presentation::Presenters::GridPresenter> presenter;

private:
    Engine::Files::TemporaryFolder _folder{"huestack-board"};
    BoardLook _look;
};

} // namespace GameTests
