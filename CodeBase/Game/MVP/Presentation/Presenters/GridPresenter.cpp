/*
 * Turns taps on containers into moves on the board, driven by the level service's events. A first
 * tap selects the run of equal pieces on top of a container, and a second tap tries to move that
 * run and then drops the selection. A pending shuffle takes the next tap instead. Before a move or
 * shuffle the whole board is saved as a step, which the undo event restores. The selection size
 * must return to zero whenever the containers are unprepared, since that number alone decides how
 * the next tap is read.
 */
#include "CodeBase/Game/MVP/Presentation/Presenters/GridPresenter.h"

#include "CodeBase/Core/Extensions/ArgumentNullException.h"
#include "CodeBase/Game/Data/Enums/BoosterType.h"
#include "CodeBase/Game/MVP/Presentation/Models/GridModel.h"
#include "CodeBase/Game/MVP/Presentation/Services/LevelService.h"
#include "CodeBase/Game/MVP/Presentation/Services/SaveLoadService.h"
#include "CodeBase/Game/MVP/Presentation/Views/GridView.h"

#include <algorithm>
#include <utility>

namespace Game::MVP::Presentation::Presenters
{

using Core::Extensions::ArgumentNullException;
using Data::Enums::BoosterType;
using Pools::GridElementView;

GridPresenter::GridPresenter(Engine::Ref<Views::GridView> view, std::shared_ptr<Models::GridModel> model,
                             std::shared_ptr<Services::LevelService> levelService,
                             std::shared_ptr<Services::SaveLoadService> saveLoadService,
                             std::shared_ptr<GridElementView::Pool> gridElementsPool)
{
    // Each argument is tested before it is moved into its field, so the first null one ends the
    // construction.
    ArgumentNullException::ThrowIfNull(view, "view");
    _view = std::move(view);
    ArgumentNullException::ThrowIfNull(model, "model");
    _model = std::move(model);
    ArgumentNullException::ThrowIfNull(levelService, "levelService");
    _levelService = std::move(levelService);
    ArgumentNullException::ThrowIfNull(saveLoadService, "saveLoadService");
    _saveLoadService = std::move(saveLoadService);
    ArgumentNullException::ThrowIfNull(gridElementsPool, "gridElementsPool");
    _gridElementsPool = std::move(gridElementsPool);
}

void GridPresenter::Enable()
{
    _levelService->PrepareLevel().Add(this, &GridPresenter::CreateGridElements);
    _levelService->UnlockContainer().Add(this, &GridPresenter::UnlockContainer);
    _levelService->PrepareShuffle().Add(this, &GridPresenter::PrepareShuffle);
    _levelService->BackLastStep().Add(this, &GridPresenter::BackLastStep);
}

// Mirrors Enable: each handler is removed with the same object and method it was added with, so a
// handler added there needs its removal here.
void GridPresenter::Disable()
{
    _levelService->PrepareLevel().Remove(this, &GridPresenter::CreateGridElements);
    _levelService->UnlockContainer().Remove(this, &GridPresenter::UnlockContainer);
    _levelService->PrepareShuffle().Remove(this, &GridPresenter::PrepareShuffle);
    _levelService->BackLastStep().Remove(this, &GridPresenter::BackLastStep);
}

void GridPresenter::CreateGridElements()
{
    // The new deal replaces the model's list, while the old container views are still on the board
    // until Clear returns them to the pool. Clearing before the spawns lets the pool hand the same
    // views out again.
    _model->CreateElements();
    Clear();
    _elements = {};
    // Steps from the previous board are dropped, so undo cannot reach back across a new deal.
    _steps = {};
    const auto& models = _model->Elements();
    _elements.reserve(models.size());
    for (std::size_t i = 0; i < models.size(); ++i)
    {
        GridElementView& element = _gridElementsPool->Spawn(models[i]);
        // The index becomes the container's id, which taps report back, and _elements keeps the
        // same order as the model's list.
        element.Init(static_cast<std::int32_t>(i), _view->GetTransform());
        element.Clicked().Add(this, &GridPresenter::OnElementClickHandle);
        _elements.emplace_back(element);
    }
    _preparedElementsToMove = 0;
}

void GridPresenter::Clear()
{
    if (_elements.empty())
        return;
    for (const Engine::Ref<GridElementView>& element : _elements)
    {
        element->Clear();
        // The handler goes before the view returns to the pool, so the next deal can add it afresh
        // without a leftover from this one.
        element->Clicked().Remove(this, &GridPresenter::OnElementClickHandle);
        _gridElementsPool->Despawn(*element);
    }
    _elements.clear();
}

void GridPresenter::OnElementClickHandle(std::int32_t id)
{
    const auto tapped =
        std::find_if(_elements.begin(), _elements.end(),
                     [id](const Engine::Ref<GridElementView>& element) { return element->ID() == id; });
    // An id that matches no current container is ignored.
    if (tapped == _elements.end())
        return;
    GridElementView& clicked = **tapped;

    if (_isShuffle)
    {
        // A selection made before the shuffle was requested is dropped, so the tap after the
        // shuffle starts a new one.
        UnPrepareElements();
        _preparedElementsToMove = 0;
        const bool isShuffled = IsCanShuffle(clicked);
        if (isShuffled)
        {
            // The step is saved before the pieces change order, so undo returns to the old order.
            // A refused shuffle saves no step.
            AddStep();
            clicked.Shuffle();
        }
        // The result is reported either way, and shuffle mode ends even when the container could
        // not be shuffled; another try needs a new PrepareShuffle.
        _levelService->InvokeFinishShuffle(isShuffled);
        _isShuffle = false;
        return;
    }

    // Zero means nothing is selected, so this tap picks the source container.
    if (_preparedElementsToMove == 0)
    {
        const GridElementView::Pieces& pieces = clicked.Elements();
        if (pieces.empty())
            return;
        const std::int32_t top = pieces.back()->ID();
        // Counts equal ids from the top down, starting at the second piece. With ids 1, 2, 2, 2
        // from bottom to top, the top is 2 and the run is 3; with 2, 1, 2 it is 1, because the
        // count stops at the first different id.
        std::int32_t run = 1;
        for (auto piece = std::next(pieces.rbegin()); piece != pieces.rend() && (*piece)->ID() == top;
             ++piece)
            ++run;
        _preparedElementsToMove = run;
        clicked.PrepareElementsToMove(run);
        const std::int32_t preparedId = clicked.GetPreparedID();
        for (const Engine::Ref<GridElementView>& element : _elements)
            element->ShowElementsWithID(preparedId);
        return;
    }

    const auto source = std::find_if(_elements.begin(), _elements.end(),
                                     [](const Engine::Ref<GridElementView>& element)
                                     { return element->IsElementsPrepared(); });
    if (source != _elements.end())
    {
        GridElementView& prepared = **source;
        // The run moves whole or not at all: for a run of 3 the target is asked about 3 places.
        // Tapping the source again fails the first test, so it only cancels the selection.
        if (!clicked.IsElementsPrepared() && clicked.IsHaveFreePlace(_preparedElementsToMove) &&
            IsElementsMatch(prepared, clicked))
        {
            // Saved before the pieces move, so the step holds the board as it was.
            AddStep();
            clicked.SetNewElements(prepared.GetPreparedElements());
        }
    }
    // Reached after a refused move too, so a wrong second tap clears the selection and the next
    // tap selects anew.
    UnPrepareElements();
    _preparedElementsToMove = 0;
    CheckFinishLevel();
}

void GridPresenter::UnPrepareElements()
{
    for (const Engine::Ref<GridElementView>& element : _elements)
        element->UnPrepareElements();
}

void GridPresenter::AddStep()
{
    Data::Step step;
    for (const Engine::Ref<GridElementView>& element : _elements)
    {
        // The ids are read from the model, so UpdateModel has to run first. Lists are added in
        // container order, which lets undo match list i to container i.
        element->UpdateModel();
        step.AddToList(*element->Model()->IDList());
    }
    _steps.push_back(std::move(step));
}

void GridPresenter::BackLastStep()
{
    if (_steps.empty())
        return;
    // The step is moved out first, because pop_back destroys the stored one.
    const Data::Step step = std::move(_steps.back());
    _steps.pop_back();
    // Every piece goes back before any container is rebuilt, so the rebuild never needs more pieces
    // than the board holds and the pool never grows during play.
    for (const Engine::Ref<GridElementView>& element : _elements)
        element->Clear();
    // The smaller count keeps both indexes in range if the step and the board differ in size.
    const auto count = std::min(step.IdLists().size(), _elements.size());
    for (std::size_t i = 0; i < count; ++i)
        _elements[i]->UpdateElements(step.GetList(static_cast<std::int32_t>(i)));
    // Reached only when there was a step to undo, so an undo with no history doesn't report a
    // booster use.
    _levelService->InvokeUpdateBoosterCount(BoosterType::BackStep);
    UnPrepareElements();
    _preparedElementsToMove = 0;
}

void GridPresenter::UnlockContainer()
{
    // Opens the first locked container only. Without one the method returns early and no booster
    // use is reported.
    const auto locked = std::find_if(_elements.begin(), _elements.end(),
                                     [](const Engine::Ref<GridElementView>& element)
                                     { return element->Model()->IsLocked(); });
    if (locked == _elements.end())
        return;
    (*locked)->Unlock();
    _levelService->InvokeUpdateBoosterCount(BoosterType::AddContainer);
}

void GridPresenter::PrepareShuffle(bool isShuffle)
{
    _isShuffle = isShuffle;
}

void GridPresenter::CheckFinishLevel()
{
    // Empty containers count as done, so the level ends when each container is either empty or
    // finished.
    const bool isFinished = std::all_of(_elements.begin(), _elements.end(),
                                        [](const Engine::Ref<GridElementView>& element)
                                        { return element->Elements().empty() || element->IsFinished(); });
    if (!isFinished)
        return;
    // The level goes up before the win is announced, so whatever runs inside WinLevel comes after
    // it.
    _saveLoadService->LevelUp();
    _levelService->WinLevel();
}

bool GridPresenter::IsCanShuffle(const GridElementView& gridElement)
{
    // With fewer than two pieces, or pieces of one id, a new order would look the same, so the
    // shuffle is refused.
    return gridElement.Elements().size() >= 2 && !gridElement.IsIdenticalId();
}

bool GridPresenter::IsElementsMatch(const GridElementView& prepared, const GridElementView& clicked)
{
    // An empty container takes any run, and testing that first keeps back() from being called on
    // an empty list. Otherwise the ids must agree: a run of 2 goes onto a top piece of 2 but not
    // onto 1.
    return clicked.Elements().empty() || prepared.GetPreparedID() == clicked.Elements().back()->ID();
}

} // namespace Game::MVP::Presentation::Presenters
