#pragma once

#include "CodeBase/Core/MVP/Presenters/IPresenter.h"
#include "CodeBase/Game/Data/Step.h"
#include "CodeBase/Game/Pools/GridElementView.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Inject.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Game::MVP::Presentation::Models
{
class GridModel;
}

namespace Game::MVP::Presentation::Services
{
class LevelService;
class SaveLoadService;
} // namespace Game::MVP::Presentation::Services

namespace Game::MVP::Presentation::Views
{
class GridView;
}

namespace Game::MVP::Presentation::Presenters
{

// Plays the board: deals and builds a new board whenever a level is prepared, turns taps on
// containers into selections and moves, records an undo step before every move and shuffle, applies
// the three boosters and reports their use to the level service, and detects the win.
//
// The rules work on the containers' piece lists, which hold every move's result at once, so taps are
// handled while earlier moves still animate. Container views are lent by their pool from the build of
// a board until the next one.
class GridPresenter final : public Core::MVP::Presenters::IPresenter
{
public:
    using Inject = Engine::Di::Inject<Engine::Ref<Views::GridView>, std::shared_ptr<Models::GridModel>,
                                      std::shared_ptr<Services::LevelService>,
                                      std::shared_ptr<Services::SaveLoadService>,
                                      std::shared_ptr<Pools::GridElementView::Pool>>;

    // Refuses a missing collaborator, in parameter order.
    GridPresenter(Engine::Ref<Views::GridView> view, std::shared_ptr<Models::GridModel> model,
                  std::shared_ptr<Services::LevelService> levelService,
                  std::shared_ptr<Services::SaveLoadService> saveLoadService,
                  std::shared_ptr<Pools::GridElementView::Pool> gridElementsPool);

    // Subscribes to the level service's board events; Disable removes the same subscriptions.
    void Enable() override;
    void Disable() override;

    // The current board's container views, index = container id.
    const std::vector<Engine::Ref<Pools::GridElementView>>& Elements() const noexcept { return _elements; }
    // The depth of the undo stack.
    std::size_t StepCount() const noexcept { return _steps.size(); }
    // The size of the selection; 0 when nothing is selected.
    std::int32_t PreparedElementsToMove() const noexcept { return _preparedElementsToMove; }
    bool IsShuffle() const noexcept { return _isShuffle; }

private:
    void CreateGridElements();
    void PrepareShuffle(bool isShuffle);
    void UnlockContainer();
    void BackLastStep();
    void OnElementClickHandle(std::int32_t id);

    void Clear();
    void UnPrepareElements();
    void AddStep();
    void CheckFinishLevel();
    static bool IsCanShuffle(const Pools::GridElementView& gridElement);
    static bool IsElementsMatch(const Pools::GridElementView& prepared,
                                const Pools::GridElementView& clicked);

    Engine::Ref<Views::GridView> _view;
    std::shared_ptr<Models::GridModel> _model;
    std::shared_ptr<Services::LevelService> _levelService;
    std::shared_ptr<Services::SaveLoadService> _saveLoadService;
    std::shared_ptr<Pools::GridElementView::Pool> _gridElementsPool;
    std::vector<Data::Step> _steps;
    std::vector<Engine::Ref<Pools::GridElementView>> _elements;
    std::int32_t _preparedElementsToMove = 0;
    bool _isShuffle = false;
};

} // namespace Game::MVP::Presentation::Presenters
