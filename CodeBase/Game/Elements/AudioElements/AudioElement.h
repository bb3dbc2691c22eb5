#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Di/Inject.h"
#include "Engine/Ui/IPointerClickHandler.h"

#include <memory>

namespace Game::MVP::Presentation::Services
{
class SettingsService;
}

namespace Game::Elements::AudioElements
{

// The click feedback of a widget: every tap on its object plays the click sound, layered over any
// earlier one, then vibrates once when vibration is on. It acts besides whatever else the object
// does with the tap.
class AudioElement final : public Engine::Component, public Engine::Ui::IPointerClickHandler
{
public:
    using InjectConstruct = Engine::Di::Inject<std::shared_ptr<MVP::Presentation::Services::SettingsService>>;

    void Construct(std::shared_ptr<MVP::Presentation::Services::SettingsService> settingsService);

    // A tap before injection fails with Core::Extensions::NullReferenceException.
    void OnPointerClick(const Engine::Ui::PointerEventData& eventData) override;

private:
    std::shared_ptr<MVP::Presentation::Services::SettingsService> _settingsService;
};

} // namespace Game::Elements::AudioElements
