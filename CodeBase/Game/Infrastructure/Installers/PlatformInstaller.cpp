#include "CodeBase/Game/Infrastructure/Installers/PlatformInstaller.h"

#include "Engine/Ads/IAdNetwork.h"
#include "Engine/Audio/AudioRegistry.h"
#include "Engine/Core/Errors.h"
#include "Engine/Di/Container.h"

namespace Game::Infrastructure::Installers
{

void PlatformInstaller::InstallBindings(Engine::Di::Container& container)
{
    if (!_audioRegistry || !_adNetwork)
        throw Engine::InvalidOperationError("The platform installer has no audio registry or advertising network");
    // Requests for std::shared_ptr<const AudioRegistry> are served from the plain type's binding; the
    // services only read the registry.
    container.BindInstance<Engine::Audio::AudioRegistry>(
        std::const_pointer_cast<Engine::Audio::AudioRegistry>(_audioRegistry));
    container.BindInstance<Engine::Ads::IAdNetwork>(_adNetwork);
}

} // namespace Game::Infrastructure::Installers
