#include "CodeBase/Game/MVP/Presentation/Models/GridModel.h"

#include "Engine/Core/Runtime.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace Game::MVP::Presentation::Models
{

namespace
{
std::uint32_t NewSeed()
{
    if (Engine::Runtime* runtime = Engine::Runtime::TryCurrent())
        return static_cast<std::uint32_t>(runtime->GetRandom().Range(0, std::numeric_limits<int>::max()));
    return std::random_device{}();
}
} // namespace

GridModel::GridModel(std::shared_ptr<const Data::Settings::GameSettings> gameSettings)
    : GridModel(std::move(gameSettings), NewSeed())
{
}

GridModel::GridModel(std::shared_ptr<const Data::Settings::GameSettings> gameSettings, std::uint32_t seed)
    : _levelSettings(gameSettings, &gameSettings->LevelSettings()), _random(seed)
{
}

void GridModel::Initialize()
{
    CreateElements();
}

void GridModel::CreateElements()
{
    const Data::Settings::LevelSettings& settings = *_levelSettings;
    // A board dealt already solved could never be won: finished containers ignore taps, so no tap would
    // reach the win test. Deal again until the board is not solved, whenever such a board exists (two
    // colours, two places per container and at least one filled container make it possible).
    const bool canDealUnsolved = settings.GameElementsIdCount() >= 2 && settings.GridElementCapacity() >= 2 &&
                                 settings.GridElementsCount() > 3;
    do
    {
        _elements = {};
        for (std::int32_t i = 0; i < settings.GridElementsCount(); ++i)
            _elements.push_back(std::make_shared<GridElementModel>(settings.GridElementCapacity()));
        if (_elements.empty())
            throw std::out_of_range("GridModel: a board of " + std::to_string(settings.GridElementsCount()) +
                                    " containers has no last container to lock");
        _elements.back()->SetLockType(true);
        CreateID();
    } while (canDealUnsolved && IsSolved());
}

void GridModel::CreateID()
{
    const Data::Settings::LevelSettings& settings = *_levelSettings;
    std::vector<std::int32_t> pool;
    for (std::int32_t colour = 0; colour < settings.GameElementsIdCount(); ++colour)
        pool.insert(pool.end(), static_cast<std::size_t>(std::max(settings.GridElementCapacity(), 0)),
                    colour);

    const std::size_t filled = _elements.size() > 3 ? _elements.size() - 3 : 0;
    for (std::size_t i = 0; i < filled; ++i)
    {
        for (std::int32_t draw = 0; draw < settings.GridElementCapacity(); ++draw)
            _elements[i]->SetId(TakeRandomListElement(pool));
    }
}

// Every container that holds pieces is full and of one colour, as the win test sees it.
bool GridModel::IsSolved() const
{
    const auto capacity = static_cast<std::size_t>(_levelSettings->GridElementCapacity());
    return std::all_of(_elements.begin(), _elements.end(),
                       [capacity](const std::shared_ptr<GridElementModel>& element)
                       {
                           const std::vector<std::int32_t>& ids = *element->IDList();
                           return ids.empty() || (ids.size() == capacity &&
                                                  std::all_of(ids.begin(), ids.end(),
                                                              [&](std::int32_t id) { return id == ids[0]; }));
                       });
}

template <class T> T GridModel::TakeRandomListElement(std::vector<T>& list)
{
    // An empty list gives index 0, whose read is out of range.
    std::size_t index = 0;
    if (!list.empty())
        index = std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(_random);
    T taken = std::move(list.at(index));
    if (index + 1 != list.size())
        list[index] = std::move(list.back());
    list.pop_back();
    return taken;
}

} // namespace Game::MVP::Presentation::Models
