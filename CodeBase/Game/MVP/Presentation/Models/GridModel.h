#pragma once

#include "CodeBase/Game/Data/Settings/GameSettings.h"
#include "CodeBase/Game/MVP/Presentation/Models/GridElementModel.h"
#include "Engine/Di/IInitializable.h"
#include "Engine/Di/Inject.h"

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace Game::MVP::Presentation::Models
{

// The board's data: deals a random board from the level settings and keeps one model per container.
class GridModel : public Engine::IInitializable
{
public:
    using Inject = Engine::Di::Inject<std::shared_ptr<const Data::Settings::GameSettings>>;

    // The generator is seeded from the engine's shared generator (so a seeded engine deals the same
    // boards), or from std::random_device without a runtime.
    explicit GridModel(std::shared_ptr<const Data::Settings::GameSettings> gameSettings);
    // A fixed seed, for reproducible deals.
    GridModel(std::shared_ptr<const Data::Settings::GameSettings> gameSettings, std::uint32_t seed);

    void Initialize() override;

    // Deals a new board: GridElementsCount containers, all but the last three filled with
    // GridElementCapacity random pieces, the last one locked. Replaces the list of Elements().
    void CreateElements();

    // The current board's container models, index = container id; empty before the first deal.
    const std::vector<std::shared_ptr<GridElementModel>>& Elements() const { return _elements; }

private:
    void CreateID();
    bool IsSolved() const;
    // Removes one element chosen uniformly at random and returns it; the last element takes its place,
    // so a draw costs the same however long the list. An empty list is an std::out_of_range.
    template <class T> T TakeRandomListElement(std::vector<T>& list);

    std::shared_ptr<const Data::Settings::LevelSettings> _levelSettings;
    std::mt19937 _random;
    std::vector<std::shared_ptr<GridElementModel>> _elements;
};

} // namespace Game::MVP::Presentation::Models
