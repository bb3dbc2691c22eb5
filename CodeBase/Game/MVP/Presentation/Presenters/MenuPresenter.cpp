/*
 * Runs the menu screen: it writes the gold, builds a column of map nodes once, keeps it across
 * later openings and moves it on after a win. The column's state is _elements, lowest level first,
 * and _mapLevel, the level it was last laid out for. OnOpenWindow leads: UpdateView builds the
 * column if there is none, then the win flag in the level service decides whether
 * UpdateMapElements compares the saved level with _mapLevel and shifts the nodes.
 */
#include "CodeBase/Game/MVP/Presentation/Presenters/MenuPresenter.h"

#include "CodeBase/Core/MVP/Views/RequireWidget.h"
#include "CodeBase/Game/MVP/Presentation/Services/LevelService.h"
#include "CodeBase/Game/MVP/Presentation/Services/SaveLoadService.h"
#include "CodeBase/Game/Shared/Windows/Menu.h"
#include "CodeBase/Game/Shared/Windows/Settings.h"
#include "Engine/Core/GameObject.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace Game::MVP::Presentation::Presenters
{

using Core::Extensions::ArgumentNullException;

namespace
{

// A widget of the view; an unauthored one is broken wiring.
template <class T> T& Widget(const Views::MenuView& view, const Engine::Ref<T>& widget, const char* property)
{
    return Core::MVP::Views::RequireWidget(widget, "The menu view", view, property);
}

} // namespace

MenuPresenter::MenuPresenter(Engine::Ref<Views::MenuView> view,
                             std::shared_ptr<Core::Infrastructure::WindowsFsm::IWindowFsm> windowFsm,
                             std::shared_ptr<Services::SaveLoadService> saveLoadService,
                             std::shared_ptr<Services::LevelService> levelService,
                             std::shared_ptr<Pools::MapElementView::Pool> mapsPool,
                             std::shared_ptr<const Data::Settings::GameSettings> settings)
    : ScreenPresenter(typeid(Shared::Windows::Menu))
{
    TakeViewAndWindowFsm(view, std::move(windowFsm));
    _saveLoadService = std::move(saveLoadService);
    ArgumentNullException::ThrowIfNull(_saveLoadService, "saveLoadService");
    _levelService = std::move(levelService);
    ArgumentNullException::ThrowIfNull(_levelService, "levelService");
    _mapsPool = std::move(mapsPool);
    ArgumentNullException::ThrowIfNull(_mapsPool, "mapsPool");
    // Only the map part is kept, by value; the GameSettings object is not held after construction.
    _settings = settings->MapSettings();
}

void MenuPresenter::EnableOwn()
{
    Widget(*_view, _view->SettingsButton(), "SettingsButton")
        .OnClick()
        .Add(this, &MenuPresenter::SettingsButtonHandler);
    Widget(*_view, _view->PlayButton(), "PlayButton").OnClick().Add(this, &MenuPresenter::LevelButtonHandler);
}

void MenuPresenter::DisableOwn()
{
    // Widgets destroyed with the scene have no subscriptions left to remove.
    if (Engine::Ui::Button* settingsButton = _view->SettingsButton().Get())
        settingsButton->OnClick().Remove(this, &MenuPresenter::SettingsButtonHandler);
    if (Engine::Ui::Button* playButton = _view->PlayButton().Get())
        playButton->OnClick().Remove(this, &MenuPresenter::LevelButtonHandler);
}

// UpdateView runs first, so a map exists before it is advanced. If the map is built in this very
// opening, _mapLevel already equals the saved level and UpdateMapElements leaves it still, even
// after a win.
void MenuPresenter::OnOpenWindow()
{
    UpdateView();
    _view->Show();
    if (_levelService->IsWinLastLevel())
    {
        // The flag is taken down as it is used, so one win moves the map once and a plain
        // reopening doesn't move it.
        _levelService->SetWinLevelInfo(false);
        UpdateMapElements();
    }
}

void MenuPresenter::SettingsButtonHandler()
{
    _windowFsm->OpenWindow(typeid(Shared::Windows::Settings));
}

void MenuPresenter::LevelButtonHandler()
{
    _levelService->PrepareLevelInvoke();
}

void MenuPresenter::UpdateView()
{
    const Data::SaveDto& dto = _saveLoadService->Dto();
    Widget(*_view, _view->GoldText(), "GoldText").SetText(std::to_string(dto.Gold));
    if (!_elements)
        CreateMapElements();
}

// With ElementsCount 5 and saved level 3, i runs from -1 to 3 and gives levels 2 to 6, level 3 at
// the start position. At saved level 0 the node for -1 is left out and four remain, levels 0 to 3,
// at unchanged places.
void MenuPresenter::CreateMapElements()
{
    const int level = _saveLoadService->Dto().Level;
    _mapLevel = level;
    // Marks the map as built even if the loop adds no node.
    _elements.emplace();
    const Engine::Vec2 start = _settings.StartPosition();
    // In 64 bits: the levels around a saved level at either end of the 32-bit range have no node.
    for (int i = -1; i < _settings.ElementsCount() - 1; ++i)
        if (const std::int64_t number = std::int64_t{level} + i;
            number >= 0 && number <= std::numeric_limits<std::int32_t>::max())
            AddNewElement(static_cast<int>(number),
                          {start.x, start.y + _settings.Offset() * static_cast<float>(i)});
}

void MenuPresenter::AddNewElement(int index, Engine::Vec2 position)
{
    Pools::MapElementView& element = _mapsPool->Spawn();
    element.Init(index, Widget(*_view, _view->MapParent(), "MapParent"));
    element.GetTransform().SetAnchoredPosition(position);
    // Appending keeps the list in level order only if callers add nodes from low to high;
    // UpdateMapElements relies on front being the lowest and back the highest.
    _elements->push_back(Engine::Ref<Pools::MapElementView>(element));
}

// Example: a map of levels 2 to 6 built for level 3, and the saved level is now 4. 4 - 2 is 2, so
// node 2 goes back, node 7 is added above 6, and the slide brings 4 to the start position. From
// levels 0 to 3 built for level 0, a win to 1 gives 1 - 0 = 1, so the nodes only slide.
void MenuPresenter::UpdateMapElements()
{
    if (!_elements || _elements->empty())
        return;
    const int level = _saveLoadService->Dto().Level;
    // A win at the level cap leaves the level to play where it is, and so the map.
    if (level == _mapLevel)
        return;
    _mapLevel = level;
    if (level - _elements->front()->Number() >= 2)
    {
        // The top is read first: on a map of one node it is the node given back.
        const Pools::MapElementView& top = *_elements->back();
        const int topNumber = top.Number();
        const Engine::Vec2 p = top.GetTransform().AnchoredPosition();
        // Copied before the erase, which destroys the list's own handle; Despawn still needs the
        // node.
        Engine::Ref<Pools::MapElementView> lowest = _elements->front();
        _elements->erase(_elements->begin());
        _mapsPool->Despawn(*lowest);
        // No level follows the largest number, so there the column gets one node shorter instead
        // of overflowing.
        if (topNumber < std::numeric_limits<std::int32_t>::max())
            AddNewElement(topNumber + 1, {p.x, p.y + _settings.Offset()});
    }
    // Comes after the new node is added, so that it slides with the others and the spacing holds.
    MoveAnimation();
}

void MenuPresenter::MoveAnimation()
{
    for (const Engine::Ref<Pools::MapElementView>& element : *_elements)
    {
        const Engine::Vec3 local = element->GetTransform().LocalPosition();
        element->DoMoveAsync({local.x, local.y - _settings.Offset()}).Forget();
    }
}

} // namespace Game::MVP::Presentation::Presenters
