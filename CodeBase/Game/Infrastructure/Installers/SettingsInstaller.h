#pragma once

#include "CodeBase/Game/Data/Settings/GameSettings.h"
#include "Engine/Core/Component.h"
#include "Engine/Di/IInstaller.h"

#include <memory>

namespace Game::Infrastructure::Installers
{

// Binds the configuration record as an instance.
class SettingsInstaller final : public Engine::Component, public Engine::Di::IInstaller
{
public:
    // Authored by the scene builder, from the validated configuration file.
    void SetGameSettings(std::shared_ptr<const Data::Settings::GameSettings> settings)
    {
        _gameSettings = std::move(settings);
    }

    // Fails with Engine::InvalidOperationError when no record was authored.
    void InstallBindings(Engine::Di::Container& container) override;

private:
    std::shared_ptr<const Data::Settings::GameSettings> _gameSettings;
};

} // namespace Game::Infrastructure::Installers
