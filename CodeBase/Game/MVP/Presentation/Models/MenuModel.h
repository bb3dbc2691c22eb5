#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Di/IInitializable.h"

#include <vector>

namespace Game::MVP::Presentation::Models
{

// The menu's model: the container initialises it and nothing else uses it.
class MenuModel final : public Engine::IInitializable
{
public:
    void Initialize() override;

private:
    void CreateGrid();

    std::vector<Engine::Vec2> _grid;
};

} // namespace Game::MVP::Presentation::Models
