#pragma once

#include "Engine/Audio/IAudioBackend.h"
#include "Engine/Core/FrameSystem.h"

#include <memory>
#include <utility>

namespace Engine
{
class Runtime;
}

namespace Engine::Audio
{

// The runtime's audio: the back end that audio sources play through (runtime.System<AudioSystem>()).
// It starts with a NullAudioBackend; choose the real one at start-up, before any clip is loaded or
// played, since clips and voices belong to the back end that made them.
class AudioSystem final : public FrameSystem
{
public:
    explicit AudioSystem(Runtime& runtime);

    IAudioBackend& Backend() noexcept { return *_backend; }
    void SetBackend(std::unique_ptr<IAudioBackend> backend);

    template <class B, class... Args> B& UseBackend(Args&&... args)
    {
        auto backend = std::make_unique<B>(std::forward<Args>(args)...);
        B& result = *backend;
        SetBackend(std::move(backend));
        return result;
    }

    // Advances the back end by the frame's real time (sound does not follow the time scale).
    void Update(float deltaTime) override;

private:
    Runtime& _runtime;
    std::unique_ptr<IAudioBackend> _backend;
};

} // namespace Engine::Audio
