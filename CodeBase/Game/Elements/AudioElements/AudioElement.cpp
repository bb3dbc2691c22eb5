/*
 * Turns a tap on the object into two calls on the injected settings service, the click sound first
 * and the vibration second. Construct has to run before the first tap, because the service pointer
 * starts null and OnPointerClick throws on it.
 */
#include "CodeBase/Game/Elements/AudioElements/AudioElement.h"

#include "CodeBase/Core/Extensions/NullReferenceException.h"
#include "CodeBase/Game/MVP/Presentation/Services/SettingsService.h"
#include "Engine/Core/GameObject.h"

#include <utility>

namespace Game::Elements::AudioElements
{

void AudioElement::Construct(std::shared_ptr<MVP::Presentation::Services::SettingsService> settingsService)
{
    _settingsService = std::move(settingsService);
}

void AudioElement::OnPointerClick(const Engine::Ui::PointerEventData&)
{
    if (!_settingsService)
        throw Core::Extensions::NullReferenceException(
            "The click feedback on '" + GetGameObject().Name() +
            "' was tapped before injection; the scene's context must inject it");
    _settingsService->PlayOneShot();
    _settingsService->PlayVibration();
}

} // namespace Game::Elements::AudioElements
