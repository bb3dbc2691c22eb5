#include "CodeBase/Game/Infrastructure/Installers/SettingsInstaller.h"

#include "Engine/Core/Errors.h"
#include "Engine/Di/Container.h"

namespace Game::Infrastructure::Installers
{

void SettingsInstaller::InstallBindings(Engine::Di::Container& container)
{
    if (!_gameSettings)
        throw Engine::InvalidOperationError("The settings installer has no configuration record");
    // The container serves std::shared_ptr<const GameSettings> requests from a binding of the plain
    // type; the record has only const accessors, so nothing can change it through the binding.
    container.BindInstance<Data::Settings::GameSettings>(
        std::const_pointer_cast<Data::Settings::GameSettings>(_gameSettings));
}

} // namespace Game::Infrastructure::Installers
