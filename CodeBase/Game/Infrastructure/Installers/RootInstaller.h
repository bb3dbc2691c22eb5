#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Di/IInstaller.h"

namespace Game::Infrastructure::Installers
{

// Binds what lives for the whole run into the application-wide container: the state factory, the
// game state machine, the routine runner, the scene loader, the scene initializer and the window
// state machine (one object as WindowFsm, IWindowFsm and IWindowResolve).
class RootInstaller final : public Engine::Component, public Engine::Di::IInstaller
{
public:
    void InstallBindings(Engine::Di::Container& container) override;
};

} // namespace Game::Infrastructure::Installers
