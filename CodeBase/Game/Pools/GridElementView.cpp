/*
 * Keeps a container's pieces in two lists, _elements with the bottom first and _preparedElements
 * with the former top first, and shifts them between the two, into another container or back to
 * the pool. Setup has to run before Construct, which checks the slot table against the capacity,
 * and the model has to be set before Init, which reads it to create pieces. After that the lists
 * are the working state: changes to them reach the model's ids only through UpdateModel, while
 * UpdateElements goes the other way and rebuilds the pieces from new ids.
 */
#include "CodeBase/Game/Pools/GridElementView.h"

#include "CodeBase/Core/Extensions/ArgumentNullException.h"
#include "Engine/Core/Errors.h"
#include "Engine/Core/Runtime.h"

#include <algorithm>
#include <string>

namespace Game::Pools
{

using MVP::Presentation::Models::GridElementModel;

void GridElementView::Pool::Reinitialize(std::shared_ptr<GridElementModel> model,
                                         GridElementView& elementView)
{
    elementView.SetModel(std::move(model));
}

void GridElementView::Setup(Engine::Ref<Engine::GameObject> lockObject, SlotTable places)
{
    _lockObject = std::move(lockObject);
    _places = std::move(places);
    _placeBySlot.clear();
    // A slot missing from the table stays an empty optional: entries for 0 and 2 give three
    // elements with a gap at 1. A negative index cannot address the vector and is left out, and of
    // two entries for one slot the later wins.
    for (const auto& [slot, place] : _places)
    {
        if (slot < 0)
            continue;
        const auto index = static_cast<std::size_t>(slot);
        if (index >= _placeBySlot.size())
            _placeBySlot.resize(index + 1);
        _placeBySlot[index] = place;
    }
}

void GridElementView::Construct(std::shared_ptr<GameElementView::Pool> gameElementsPool,
                                std::shared_ptr<const Data::Settings::GameSettings> gameSettings)
{
    Core::Extensions::ArgumentNullException::ThrowIfNull(gameElementsPool, "gameElementsPool");
    Core::Extensions::ArgumentNullException::ThrowIfNull(gameSettings, "gameSettings");
    _gameElementsPool = std::move(gameElementsPool);
    _maxElementsCount = gameSettings->LevelSettings().GridElementCapacity();

    const std::string name = "The container '" + GetGameObject().Name() + "'";
    if (!_lockObject)
        throw Engine::InvalidOperationError(name + " has no lock object: author one in its template's Setup");
    // With a capacity of 4 this asks for slots 0 to 3, so a gap in the table stops construction
    // here instead of surfacing later as a piece without a place. Slots beyond the capacity are
    // accepted.
    for (std::int32_t slot = 0; slot < _maxElementsCount; ++slot)
        if (!PlaceOf(slot))
            throw Engine::InvalidOperationError(name + " has no slot " + std::to_string(slot) +
                                                ": its template's slot table needs every index from 0 to " +
                                                std::to_string(_maxElementsCount - 1) +
                                                ", the top slot last");
}

void GridElementView::SetModel(std::shared_ptr<GridElementModel> model)
{
    _model = std::move(model);
}

std::optional<Engine::Vec2> GridElementView::PlaceOf(std::int32_t slot) const
{
    if (slot < 0 || static_cast<std::size_t>(slot) >= _placeBySlot.size())
        return std::nullopt;
    return _placeBySlot[static_cast<std::size_t>(slot)];
}

void GridElementView::Init(std::int32_t id, Engine::Transform& parent)
{
    GetTransform().SetParent(&parent);
    _id = id;
    _lockObject->SetActive(_model->IsLocked());
    // The lists are emptied without despawning anything, so pieces of an earlier use must have
    // gone back through Clear before this runs again.
    _elements = {};
    _preparedElements = {};
    const Engine::Vec2 top = _places.empty() ? Engine::Vec2{} : _places.back().second;
    // The entry point lies one unit above the last authored slot: a top slot at (0, 1.5) gives (0,
    // 2.5).
    _enterPlace = {top.x, top.y + 1.0f};
    CreateGameElements();
}

void GridElementView::CreateGameElements()
{
    const auto ids = _model->IDList();
    if (!ids || ids->empty())
        return;
    for (std::size_t i = 0; i < ids->size(); ++i)
    {
        // The position in the id list is the slot, so the first id stands at the bottom. An id
        // whose slot is not in the table gets no piece.
        const std::optional<Engine::Vec2> place = PlaceOf(static_cast<std::int32_t>(i));
        if (!place)
            continue;
        GameElementView& piece = _gameElementsPool->Spawn();
        piece.Init(GetTransform(), (*ids)[i], *place);
        _elements.emplace_back(piece);
    }
}

void GridElementView::OnPointerClick(const Engine::Ui::PointerEventData&)
{
    if (!_model->IsLocked() && !IsFinished())
        _clicked.Raise(_id);
}

bool GridElementView::IsFinished() const
{
    // A selection is not counted, so a full container stops being finished once pieces are lifted
    // off it. With a capacity of 0 an empty container counts as finished.
    return static_cast<std::int32_t>(_elements.size()) == _maxElementsCount && IsIdenticalId();
}

bool GridElementView::IsIdenticalId() const
{
    if (_elements.empty())
        return true;
    const std::int32_t bottom = _elements.front()->ID();
    return std::all_of(_elements.begin(), _elements.end(),
                       [bottom](const Engine::Ref<GameElementView>& piece) { return piece->ID() == bottom; });
}

void GridElementView::PrepareElementsToMove(std::int32_t count)
{
    std::size_t taken = 0;
    // Walks from the top down: ids 5, 5, 7, 8 with a count of 2 leave 5, 5 and a selection of 8,
    // 7. A count above the number of pieces takes them all.
    for (auto piece = _elements.rbegin(); piece != _elements.rend() && count > 0; ++piece, --count, ++taken)
    {
        (*piece)->Prepare(true);
        _preparedElements.push_back(*piece);
    }
    // The selection is the top of the list, so taking it off is a resize.
    _elements.resize(_elements.size() - taken);
    _isElementsPrepared = true;
}

std::int32_t GridElementView::GetPreparedID() const
{
    if (_preparedElements.empty())
        throw Engine::InvalidOperationError("GetPreparedID: the container " + std::to_string(_id) +
                                            " holds no selection");
    return _preparedElements.front()->ID();
}

GridElementView::Pieces GridElementView::GetPreparedElements()
{
    Pieces list = std::move(_preparedElements);
    // A moved-from vector is only sure to be valid, so it is set to empty explicitly. The
    // highlights stay on; SetNewElements removes them on arrival.
    _preparedElements = {};
    _isElementsPrepared = false;
    return list;
}

void GridElementView::ShowElementsWithID(std::int32_t id)
{
    for (const Engine::Ref<GameElementView>& piece : _elements)
        if (piece->ID() == id)
            piece->Prepare(true);
}

bool GridElementView::IsHaveFreePlace(std::int32_t count) const
{
    // Slots vacated by a selection count as free. With a capacity of 4 and 3 pieces, a count of 1
    // fits and 2 does not.
    return static_cast<std::int32_t>(_elements.size()) + count <= _maxElementsCount;
}

void GridElementView::SetNewElements(const Pieces& list)
{
    // Room for the whole run is checked first: a refused hand-over leaves every piece where it was.
    const auto first = static_cast<std::int32_t>(_elements.size());
    const auto count = static_cast<std::int32_t>(list.size());
    std::vector<Engine::Vec2> places;
    places.reserve(list.size());
    // When the run does not fit, places stays empty and the size check below throws. Two pieces
    // and a run of two at capacity 4 collect slots 2 and 3; an empty run passes and changes
    // nothing.
    if (IsHaveFreePlace(count))
        for (std::int32_t slot = first; slot < first + count; ++slot)
            if (const std::optional<Engine::Vec2> place = PlaceOf(slot))
                places.push_back(*place);
    if (static_cast<std::int32_t>(places.size()) != count)
        throw Engine::InvalidOperationError("SetNewElements: the container " + std::to_string(_id) +
                                            " has no room for " + std::to_string(count) +
                                            " more pieces; ask IsHaveFreePlace before handing pieces over");
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const Engine::Ref<GameElementView>& piece = list[i];
        const Engine::Vec3 at = piece->GetTransform().LocalPosition();
        // The position is read in the piece's present parent, before either move changes it. A
        // piece already at the entry offset keeps that offset under the new parent, so a first leg
        // would cover no distance.
        if (at.x == _enterPlace.x && at.y == _enterPlace.y && at.z == 0.0f)
            piece->DoMoveAsync(places[i], GetTransform()).Forget();
        else
            piece->DoTwoMovesAsync(_enterPlace, GetTransform(), places[i]).Forget();
        _elements.push_back(piece);
        piece->Prepare(false);
    }
}

void GridElementView::UnPrepareElements()
{
    // The selection has the former top first, so it is walked backwards: 8, 7 goes back as 7, then
    // 8, which restores the original order.
    for (auto piece = _preparedElements.rbegin(); piece != _preparedElements.rend(); ++piece)
    {
        _elements.push_back(*piece);
        (*piece)->Prepare(false);
    }
    _preparedElements.clear();
    _isElementsPrepared = false;
    // Covers pieces that never left the list but were highlighted by ShowElementsWithID.
    for (const Engine::Ref<GameElementView>& piece : _elements)
        piece->Prepare(false);
}

void GridElementView::Clear()
{
    // Merges the selection into _elements first, so the one loop below returns both groups to the
    // pool.
    UnPrepareElements();
    if (_elements.empty())
        return;
    for (const Engine::Ref<GameElementView>& piece : _elements)
        _gameElementsPool->Despawn(*piece);
    // The pool may hand these pieces out again, so the container must not keep references to them.
    _elements.clear();
}

void GridElementView::Unlock()
{
    // Init sets the lock picture from the model just once, so the model and the picture are
    // changed together here.
    _model->SetLockType(false);
    _lockObject->SetActive(false);
}

void GridElementView::Shuffle()
{
    const auto count = static_cast<std::int32_t>(_elements.size());
    std::vector<std::int32_t> ids;
    ids.reserve(_elements.size());
    for (const Engine::Ref<GameElementView>& piece : _elements)
        ids.push_back(piece->ID());
    Engine::Random& random = Engine::Runtime::Current().GetRandom();
    for (std::int32_t i = 0; i < count - 1; ++i)
    {
        // j is never 0: the bottom always trades its id with a place above it.
        const std::int32_t j = random.Range(1, count);
        // The old id of place i ends up at place j. For ids 1, 2, 3 with i = 0 and j = 2, the list
        // becomes 3, 2, 1 and piece j takes 1. When i equals j, both calls set the id it already
        // had.
        const std::int32_t before = ids[static_cast<std::size_t>(i)];
        std::swap(ids[static_cast<std::size_t>(i)], ids[static_cast<std::size_t>(j)]);
        _elements[static_cast<std::size_t>(i)]->Init(ids[static_cast<std::size_t>(i)]);
        _elements[static_cast<std::size_t>(j)]->Init(before);
    }
}

void GridElementView::UpdateModel()
{
    _model->ClearList();
    for (const Engine::Ref<GameElementView>& piece : _elements)
        _model->SetId(piece->ID());
    // Lifted pieces still belong to this container, so their ids are written too.
    for (const Engine::Ref<GameElementView>& piece : _preparedElements)
        _model->SetId(piece->ID());
}

void GridElementView::UpdateElements(const std::vector<std::int32_t>& idList)
{
    // The old pieces must go first, because CreateGameElements appends to _elements. The model's
    // list is cleared before idList is read, so idList must not refer to that same list.
    Clear();
    _model->ClearList();
    for (const std::int32_t id : idList)
        _model->SetId(id);
    CreateGameElements();
}

} // namespace Game::Pools
