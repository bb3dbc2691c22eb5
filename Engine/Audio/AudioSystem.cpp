/*
 * Owns the back end that audio sources play through and passes it each frame's unscaled time,
 * ignoring the delta that Update receives.
 */
#include "Engine/Audio/AudioSystem.h"

#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/Errors.h"
#include "Engine/Core/Runtime.h"

namespace Engine::Audio
{

AudioSystem::AudioSystem(Runtime& runtime) : _runtime(runtime), _backend(std::make_unique<NullAudioBackend>())
{
}

void AudioSystem::SetBackend(std::unique_ptr<IAudioBackend> backend)
{
    // Backend() dereferences the pointer unchecked, so null is refused here.
    if (!backend)
        throw ArgumentError("AudioSystem::SetBackend needs a back end");
    _backend = std::move(backend);
}

void AudioSystem::Update(float)
{
    _backend->Update(_runtime.GetTime().UnscaledDeltaTime());
}

} // namespace Engine::Audio
