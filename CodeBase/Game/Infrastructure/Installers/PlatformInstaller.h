#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Di/IInstaller.h"

#include <memory>

namespace Engine::Ads
{
class IAdNetwork;
}
namespace Engine::Audio
{
class AudioRegistry;
}

namespace Game::Infrastructure::Installers
{

// Binds the platform objects the services need: the audio registry (mixers and clips) and the
// advertising network.
class PlatformInstaller final : public Engine::Component, public Engine::Di::IInstaller
{
public:
    // Authored by the start scene's builder.
    void Setup(std::shared_ptr<const Engine::Audio::AudioRegistry> audioRegistry,
               std::shared_ptr<Engine::Ads::IAdNetwork> adNetwork)
    {
        _audioRegistry = std::move(audioRegistry);
        _adNetwork = std::move(adNetwork);
    }

    // Fails with Engine::InvalidOperationError when either object is missing.
    void InstallBindings(Engine::Di::Container& container) override;

private:
    std::shared_ptr<const Engine::Audio::AudioRegistry> _audioRegistry;
    std::shared_ptr<Engine::Ads::IAdNetwork> _adNetwork;
};

} // namespace Game::Infrastructure::Installers
